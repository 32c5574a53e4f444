/*
 * Turns presses on the settings screen into changes of the shared preferences. bind keeps pointers
 * to the screen's elements, register_operations ties named operations to the methods, and start
 * applies the loaded volumes and motion; bind has to run first, because show writes through those
 * pointers. A setter edits ctx_.preferences, applies what is particular to it, such as the window
 * mode, and ends in changed, which saves, sets the volumes and redraws. The texts come from the
 * preferences, so the screen keeps no copy of a setting.
 */
#include "features/SettingsMenu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "features/Leaderboard.hpp"
#include "features/Notification.hpp"
#include "l10n/language_tables.hpp"

namespace arena {

namespace {

constexpr int volume_steps = 10;
constexpr Color on_colour{1, 0.82f, 0.25f, 1};
constexpr Color off_colour{1, 1, 1, 1};

// A volume as a whole number of tenths, so repeated steps land on 0 and 1 exactly.
float stepped(float v, int step) {
  // Rounding comes before the step, so a float slightly off its tenth does not drift: 0.7 becomes
  // 7, a step up makes 8, and the result is 0.8. At 1 a step up makes 11, which the clamp brings
  // back to 10.
  const int tenths = static_cast<int>(std::lround(v * volume_steps)) + step;
  return static_cast<float>(std::clamp(tenths, 0, volume_steps)) / volume_steps;
}

std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

}  // namespace

const std::vector<std::string>& SettingsMenu::languages() {
  // Built on the first call and kept for the run, so the returned reference stays valid. The order
  // matters: language steps through it by index, and index 0 is also its fallback.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v{"system", "English"};
    for (const LanguageTable* t : all_tables()) v.emplace_back(t->name);
    return v;
  }();
  return all;
}

void SettingsMenu::bind() {
  root_ = &element("settings_scene");
  Element& card = root_->at("card");
  sound_down_ = &card.at("sound/down");
  sound_up_ = &card.at("sound/up");
  sound_value_ = &card.at("sound/value");
  mute_label_ = &card.at("sound/mute/label");
  music_down_ = &card.at("music/down");
  music_up_ = &card.at("music/up");
  music_value_ = &card.at("music/value");
  language_value_ = &card.at("language/value");
  fullscreen_row_ = &card.at("fullscreen");
  fullscreen_label_ = &card.at("fullscreen/toggle/label");
  reminders_label_ = &card.at("reminders/toggle/label");
  motion_label_ = &card.at("reduce_motion/toggle/label");
  // Nothing here writes to these two rows, so no pointer is kept; the look-ups only make a design
  // without them fail at bind.
  card.at("profile");
  card.at("quit");
}

void SettingsMenu::register_operations(Registry& registry) {
  // Only the sign of the argument counts: -3 steps down by one, while 0 and anything above step up
  // by one. The handlers capture this helper by copy because they outlive the call.
  auto step = [](const OperationArg& a) { return arg_number(a) < 0 ? -1 : 1; };
  registry.add("SettingsMenu.open", [this](const OperationArg&) { open(); });
  registry.add("SettingsMenu.back", [this](const OperationArg&) { back(); });
  registry.add("SettingsMenu.sound", [this, step](const OperationArg& a) { sound(step(a)); });
  registry.add("SettingsMenu.music", [this, step](const OperationArg& a) { music(step(a)); });
  registry.add("SettingsMenu.mute", [this](const OperationArg&) { mute(); });
  registry.add("SettingsMenu.language", [this, step](const OperationArg& a) { language(step(a)); });
  registry.add("SettingsMenu.fullscreen", [this](const OperationArg&) { fullscreen(); });
  registry.add("SettingsMenu.reminders", [this](const OperationArg&) { reminders(); });
  registry.add("SettingsMenu.reduce_motion", [this](const OperationArg&) { reduce_motion(); });
  registry.add("SettingsMenu.profile", [this](const OperationArg&) { profile(); });
  registry.add("SettingsMenu.quit", [this](const OperationArg&) { quit(); });
}

// Applies without saving, as nothing has changed yet. The full screen row is shown only where the
// window supports that mode.
void SettingsMenu::start() {
  ctx_.platform.audio.set_volumes(ctx_.preferences.volumes);
  ctx_.tree.set_still(ctx_.preferences.reduce_motion);
  fullscreen_row_->set_active(ctx_.platform.window.can_be_fullscreen());
  show();
}

void SettingsMenu::open() {
  // The window's own key may have switched full screen since.
  if (ctx_.platform.window.can_be_fullscreen()) ctx_.preferences.fullscreen = ctx_.platform.window.fullscreen();
  // Written before the screen becomes active, so it opens with the current values. The refreshed
  // full screen flag is saved only with the next change.
  show();
  root_->set_distance(95);
  root_->set_active(true);
}

void SettingsMenu::back() { root_->set_active(false); }

void SettingsMenu::sound(int step) {
  Volumes& v = ctx_.preferences.volumes;
  v.sound = stepped(v.sound, step);
  changed();
}

void SettingsMenu::music(int step) {
  Volumes& v = ctx_.preferences.volumes;
  v.music = stepped(v.music, step);
  changed();
}

void SettingsMenu::mute() {
  ctx_.preferences.volumes.muted = !ctx_.preferences.volumes.muted;
  changed();
}

void SettingsMenu::language(int step) {
  const auto& all = languages();
  const auto n = static_cast<int>(all.size());
  // A kept name that is no longer in the list counts as index 0, so the first step goes from
  // "system" to one of its neighbours.
  const auto at = std::find(all.begin(), all.end(), ctx_.preferences.language);
  const int i = at == all.end() ? 0 : static_cast<int>(at - all.begin());
  // Adding n before the second remainder keeps the index from going negative, since -1 % n is -1
  // in C++. With 4 choices, a step down from 0 gives (-1 + 4) % 4 = 3, and a step up from 3 gives
  // 0.
  ctx_.preferences.language = all[static_cast<std::size_t>(((i + step) % n + n) % n)];
  changed();
}

void SettingsMenu::fullscreen() {
  Window& w = ctx_.platform.window;
  if (!w.can_be_fullscreen()) return refuse();
  // The window's real state is flipped, not the kept flag, which may be out of date after a switch
  // by the window's own key.
  ctx_.preferences.fullscreen = !w.fullscreen();
  w.set_fullscreen(ctx_.preferences.fullscreen);
  changed();
}

void SettingsMenu::reminders() {
  // Flipped before the calls below, so code that reads the preference while they run sees the new
  // value. Without a wired notification controller the choice is still saved.
  ctx_.preferences.reminders = !ctx_.preferences.reminders;
  if (ctx_.preferences.reminders) {
    if (notification != nullptr) notification->SetNotification();
  } else {
    ctx_.platform.notifications.cancel_all();
  }
  changed();
}

void SettingsMenu::reduce_motion() {
  ctx_.preferences.reduce_motion = !ctx_.preferences.reduce_motion;
  ctx_.tree.set_still(ctx_.preferences.reduce_motion);
  changed();
}

void SettingsMenu::profile() {
  if (leaderboard != nullptr) leaderboard->change_gdpr();
}

void SettingsMenu::quit() { ctx_.platform.window.quit(); }

// The common end of the setters that change a preference. Motion and full screen are applied by
// their own setters before this; the volumes are set here even when something else changed, which
// repeats the same values.
void SettingsMenu::changed() {
  ctx_.platform.preferences.save(ctx_.preferences);
  ctx_.platform.audio.set_volumes(ctx_.preferences.volumes);
  show();
}

void SettingsMenu::show() {
  const Preferences& p = ctx_.preferences;
  sound_value_->set_text(percent(p.volumes.sound));
  music_value_->set_text(percent(p.volumes.music));
  // Each end of a volume shows that it can go no further.
  sound_down_->set_enabled(p.volumes.sound > 0);
  sound_up_->set_enabled(p.volumes.sound < 1);
  music_down_->set_enabled(p.volumes.music > 0);
  music_up_->set_enabled(p.volumes.music < 1);
  mute_label_->set_text(p.volumes.muted ? muted_word : mute_word);
  mute_label_->set_text_color(p.volumes.muted ? on_colour : off_colour);
  std::string name = p.language;
  // The parameter is unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char can hold in non-ASCII text. Only the copy is changed; the test for
  // "system" below needs the original spelling.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  language_value_->set_text(p.language == "system" ? system_word : name);
  auto show_switch = [this](Element& label, bool on) {
    label.set_text(on ? on_word : off_word);
    label.set_text_color(on ? on_colour : off_colour);
  };
  show_switch(*fullscreen_label_, p.fullscreen);
  show_switch(*reminders_label_, p.reminders);
  show_switch(*motion_label_, p.reduce_motion);
}

}  // namespace arena
