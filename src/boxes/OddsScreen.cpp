/*
 * Explains the next box of a chosen kind and compares past boxes with their odds. show_kind() is
 * the centre: it asks box_opening for the situation of the next box, derives the odds from it, and
 * hands the same pair to the counter and contents parts, so the two cannot disagree. The luck part
 * instead reads the stored history. open() remembers the screen it came from for back(), and the
 * history screen returns here through its own back(). The `boxes` and `history` pointers must be
 * set before use.
 */
#include "boxes/OddsScreen.hpp"

#include <algorithm>
#include <cmath>

#include "boxes/HistoryScreen.hpp"
#include "boxes/box_opening.hpp"

namespace arena {

namespace {
constexpr int kinds = 5;
// The kind comes from an operation's argument and later indexes the box pictures and tab labels,
// so any number is pulled into 0 to 4.
int clamp_kind(int kind) { return std::clamp(kind, 0, kinds - 1); }
}  // namespace

void OddsScreen::bind() {
  root_ = &element("odds_scene");
  main_scene_ = &element("main_scene");
  shop_scene_ = &element("ShopScene");
  words_.bind(root_->at("words"));
  // Tabs are numbered from 0, matching the kind they stand for.
  for (std::size_t i = 0; i < tabs_selected_.size(); ++i) {
    tabs_selected_[i] = &root_->at("tab_" + std::to_string(i) + "/selected");
    tab_labels_[i] = &root_->at("tab_" + std::to_string(i) + "/label");
  }
  Element& counter = root_->at("counter");
  picture_ = &counter.at("picture");
  box_number_ = &counter.at("box_number");
  forced_ = &counter.at("forced");
  roll_ = &counter.at("roll");
  Element& c = root_->at("contents");
  coins_ = &c.at("coins/value");
  points_ = &c.at("points/value");
  points_detail_ = &c.at("points_detail");
  character_ = &c.at("character/value");
  for (std::size_t i = 0; i < rarity_values_.size(); ++i) rarity_values_[i] = &c.at("rarity_" + std::to_string(i) + "/value");
  forced_name_ = &c.at("forced");
  gems_label_ = &c.at("gems/label");
  gems_ = &c.at("gems/value");
  nothing_ = &c.at("nothing/value");
  Element& luck = root_->at("luck");
  luck_all_ = &luck.at("all");
  luck_expected_ = &luck.at("expected");
  luck_kind_ = &luck.at("kind");
  luck_verdict_ = &luck.at("verdict");
}

void OddsScreen::register_operations(Registry& registry) {
  registry.add("OddsScreen.open", [this](const OperationArg& a) { open(static_cast<int>(arg_number(a))); });
  registry.add("OddsScreen.show_kind", [this](const OperationArg& a) { show_kind(static_cast<int>(arg_number(a))); });
  registry.add("OddsScreen.back", [this](const OperationArg&) { back(); });
  registry.add("OddsScreen.open_history", [this](const OperationArg&) { open_history(); });
}

void OddsScreen::open(int kind) {
  // The shop must be tested before anything is hidden. If it is not active, the main menu is taken
  // as the origin.
  origin_ = shop_scene_->active() ? shop_scene_ : main_scene_;
  origin_->set_active(false);
  root_->set_active(true);
  show_kind(kind);
}

void OddsScreen::back() {
  root_->set_active(false);
  (origin_ != nullptr ? origin_ : main_scene_)->set_active(true);
}

// Hides this screen first, since the history screen does not hide its caller. Coming back just
// switches root_ on again, with the texts last set and origin_ still in place.
void OddsScreen::open_history() {
  root_->set_active(false);
  history->open(*root_);
}

void OddsScreen::show_kind(int kind) {
  // Set before the rest because show_luck() reads kind_ rather than taking an argument.
  kind_ = clamp_kind(kind);
  for (std::size_t i = 0; i < tabs_selected_.size(); ++i) tabs_selected_[i]->set_active(static_cast<int>(i) == kind_);
  picture_->set_picture(boxes->box_sprites[static_cast<std::size_t>(kind_)]);
  const DropSituation s = boxes->next_box(kind_);
  const DropOdds odds = odds_of_next_box(s);
  show_counter(s, odds);
  show_contents(s, odds);
  show_luck();
}

void OddsScreen::show_counter(const DropSituation& s, const DropOdds& odds) {
  box_number_->set_text(words_("box_number", {{"n", std::to_string(s.box_number)}}));
  const CounterOutlook outlook = counter_outlook(s);
  // A forcing rule counts only with a character named; with an empty id the text falls through to
  // the coming boxes. The order is a priority: forced now, then a legendary ahead, then a
  // chromatic ahead, then none.
  const bool forced_now = odds.rule == ExtraRule::forced_chromatic || odds.rule == ExtraRule::forced_legendary;
  if (forced_now && !odds.forced.empty()) {
    forced_->set_text(words_("forced_now", {{"name", shown_name(odds.forced)}}));
  } else if (outlook.forced_legendary > s.box_number) {
    forced_->set_text(words_("legendary_coming", {{"n", std::to_string(outlook.forced_legendary)}, {"name", shown_name(outlook.forced_legendary_id)}}));
  } else if (outlook.forced_chromatic > s.box_number) {
    forced_->set_text(words_("forced_coming", {{"n", std::to_string(outlook.forced_chromatic)}, {"name", shown_name(outlook.forced_chromatic_id)}}));
  } else {
    forced_->set_text(words_("forced_none"));
  }
  // The ultimate kind has its own wording and ignores the next roll. For the others, a roll due at
  // box 40 while the next box is 37 reads as 3 boxes away.
  if (s.kind == box_kind::ultimate) {
    roll_->set_text(words_("roll_ultimate"));
  } else if (outlook.next_roll == s.box_number) {
    roll_->set_text(words_("roll_now"));
  } else {
    roll_->set_text(words_("roll_in", {{"in", std::to_string(outlook.next_roll - s.box_number)},
                                        {"n", std::to_string(outlook.next_roll)}}));
  }
}

void OddsScreen::show_contents(const DropSituation& s, const DropOdds& odds) {
  const auto range = [&](std::int32_t lo, std::int32_t hi) {
    return words_("range", {{"lo", std::to_string(lo)}, {"hi", std::to_string(hi)}});
  };
  coins_->set_text(range(odds.coins_lo, odds.coins_hi));
  points_->set_text(words_("points_value", {{"lo", std::to_string(odds.points_lo)}, {"hi", std::to_string(odds.points_hi)}}));
  points_detail_->set_text(words_("points_detail", {{"k", std::to_string(odds.points_drawn)},
                                                     {"n", std::to_string(s.owned)},
                                                     {"p", percent_text(odds.points_each)}}));
  character_->set_text(percent_text(odds.character_chance()));
  // Each rarity shows its total chance. A lone character is named beside it, and several with
  // equal chances add the share of one. Several with unequal chances show the total alone, since
  // no single share would be true of them all.
  for (int r = 0; r < static_cast<int>(rarity_values_.size()); ++r) {
    const Chance total = odds.rarity_chance(r);
    // Points into odds.characters, which stays unchanged for the whole call.
    std::vector<const CharacterChance*> of;
    for (const auto& c : odds.characters)
      if (c.rarity == r) of.push_back(&c);
    std::string text = percent_text(total);
    if (of.size() == 1) {
      text = words_("only", {{"p", text}, {"name", shown_name(of[0]->id)}});
    } else if (of.size() > 1 && std::all_of(of.begin(), of.end(), [&](const auto* c) { return c->chance == of[0]->chance; })) {
      text = words_("each", {{"p", text}, {"each", percent_text(of[0]->chance)}});
    }
    rarity_values_[static_cast<std::size_t>(r)]->set_text(text);
  }
  const bool forced = (odds.rule == ExtraRule::forced_chromatic || odds.rule == ExtraRule::forced_legendary) && !odds.forced.empty();
  forced_name_->set_active(forced);
  if (forced) forced_name_->set_text(words_("forced_name", {{"name", shown_name(odds.forced)}}));
  // The first entry can be read only when the list has one, so an empty list is written out as 0
  // to 0.
  if (odds.gems.empty()) {
    gems_label_->set_text(words_("gems_range", {{"lo", "0"}, {"hi", "0"}}));
  } else {
    gems_label_->set_text(words_("gems_range", {{"lo", std::to_string(odds.gems[0].lo)}, {"hi", std::to_string(odds.gems[0].hi)}}));
  }
  gems_->set_text(percent_text(odds.gem_chance()));
  nothing_->set_text(percent_text(odds.nothing));
}

// Treats each box as one yes or no draw with the chance stored when it was opened, so later
// changes to the profile do not alter the past. Sums run over all kinds for the verdict and over
// kind_ for its own line.
void OddsScreen::show_luck() {
  const auto& records = ctx_.platform.history.records();
  if (records.empty()) {
    luck_all_->set_text(words_("luck_none"));
    for (Element* e : {luck_expected_, luck_kind_, luck_verdict_}) e->set_text("");
    return;
  }
  // Each box kept its own chance of a character: their sum is what the odds expected.
  double expected = 0, variance = 0, kind_expected = 0;
  long found = 0, kind_boxes = 0, kind_found = 0;
  for (const auto& r : records) {
    // A record without a valid denominator adds nothing to the expected number, which also avoids
    // dividing by zero.
    const double p = r.chance_den > 0 ? static_cast<double>(r.chance_num) / static_cast<double>(r.chance_den) : 0;
    // A box counts once as found, however many new characters it held, to match its single chance.
    const bool got = std::any_of(r.items.begin(), r.items.end(), [](const BoxItem& i) { return i.count == -1; });
    expected += p;
    // The variance of one yes or no draw; for independent boxes these add up. A hundred boxes at
    // 0.1 expect 10 with variance 9, a spread of 3, so 14 found is more luck and 12 is even.
    variance += p * (1 - p);
    found += got;
    if (r.kind == kind_) {
      ++kind_boxes;
      kind_expected += p;
      kind_found += got;
    }
  }
  luck_all_->set_text(words_("luck_all", {{"n", std::to_string(records.size())}, {"found", std::to_string(found)}}));
  luck_expected_->set_text(words_("luck_expected", {{"expected", tenths_text(expected)}}));
  // Taken from the tab's label, so the line names the kind just as the tab does.
  const std::string& kind_name = tab_labels_[static_cast<std::size_t>(kind_)]->text();
  luck_kind_->set_text(words_("luck_kind", {{"kind", kind_name},
                                            {"n", std::to_string(kind_boxes)},
                                            {"found", std::to_string(kind_found)},
                                            {"expected", tenths_text(kind_expected)}}));
  // Within one standard deviation is no luck either way.
  const double gap = static_cast<double>(found) - expected;
  // The floor of 0.5 steadies short histories: one box at 0.1 has a deviation of 0.3, raised to
  // 0.5. Finding nothing leaves a gap of -0.1, still even; finding one gives 0.9, more luck.
  const double spread = std::max(std::sqrt(variance), 0.5);
  // Both tests are strict, so a gap exactly as wide as the spread counts as even.
  luck_verdict_->set_text(words_(gap > spread ? "luck_more" : gap < -spread ? "luck_less" : "luck_even"));
}

}  // namespace arena
