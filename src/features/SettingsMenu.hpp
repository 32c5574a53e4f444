// The settings screen, from the main menu's gear or Escape there: sound and music
// volume and mute, the language of the next start, full screen, the daily reminders,
// reduced motion, the profile card with the consent, and Quit. What it sets is kept
// by the platform's preference store, never in the profile, and is applied at once
// (the language alone waits for the next start, as the words are installed once).
#pragma once

#include <string>
#include <vector>

#include "engine/controller.hpp"

namespace arena {

class Notification;
class Leaderboard;

class SettingsMenu : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // applies the kept volumes and motion, and shows them

  void open();
  void back();
  void sound(int step);     // one tenth up (+1) or down (-1), within 0 and 1
  void music(int step);
  void mute();              // on or off, the volumes kept
  void language(int step);  // the next or the previous choice, round
  void fullscreen();
  void reminders();         // off cancels the scheduled ones; on schedules them again
  void reduce_motion();
  void profile();           // the profile card and its consent
  void quit();

  // "system", then English and every language table by name.
  static const std::vector<std::string>& languages();

  // The words the screen writes beside its design's own texts; a language table may replace them.
  std::string on_word{"ON"}, off_word{"OFF"}, mute_word{"MUTE"}, muted_word{"MUTED"}, system_word{"SYSTEM"};

  // Set by the game's wiring.
  arena::Notification* notification = nullptr;
  arena::Leaderboard* leaderboard = nullptr;

 private:
  void changed();  // keeps, applies and shows the settings
  void show();

  Element* root_ = nullptr;
  Element* sound_value_ = nullptr;
  Element* sound_down_ = nullptr;
  Element* sound_up_ = nullptr;
  Element* mute_label_ = nullptr;
  Element* music_value_ = nullptr;
  Element* music_down_ = nullptr;
  Element* music_up_ = nullptr;
  Element* language_value_ = nullptr;
  Element* fullscreen_row_ = nullptr;
  Element* fullscreen_label_ = nullptr;
  Element* reminders_label_ = nullptr;
  Element* motion_label_ = nullptr;
};

}  // namespace arena
