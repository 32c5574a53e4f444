// The daily reminders: at every start the series of eight local notifications is
// cancelled and scheduled again from today, at 18:00 on days 1 to 7 and 14, calling
// the player back for the daily box or an award. Nothing is stored.
#pragma once

#include <array>
#include <string_view>

#include "engine/controller.hpp"
#include "platform/language.hpp"

namespace arena {

class Notification : public Controller {
 public:
  struct Message {
    std::string_view title, text;
  };
  struct Reminder {
    int id;
    int days_after_today;
    bool box_in_english, box_in_russian;  // false: the award message
  };

  static inline constexpr std::string_view channel_id = "77847";
  static inline constexpr int fire_hour = 18;
  static inline constexpr Message box_english{"Wow!", "The ultimate box is ready! Come back and get it!"};
  static inline constexpr Message award_english{"Oh yo!", "I think you forgot to pick up the award today!"};
  static inline constexpr Message box_russian{"Ого!", "Ультимативный ящик уже готов! Вернись и забери его!"};
  static inline constexpr Message award_russian{"Ой йой!", "Мне кажется, ты сегодня забыл забрать награду!"};
  // Reminder 7 is the award in Russian and the box in English.
  static inline constexpr std::array<Reminder, 8> series{{
      {1, 1, true, true},
      {2, 2, false, false},
      {3, 3, true, true},
      {4, 4, false, false},
      {5, 5, true, true},
      {6, 6, false, false},
      {7, 7, true, false},
      {8, 14, true, true},
  }};

  // Russian and Ukrainian read the Russian texts, every other language the English ones.
  static bool russian_texts(SystemLanguage language);

  using Controller::Controller;

  // Registers the channel, then replaces the series.
  void start() override;
  // Cancels every notification of the game and schedules the eight reminders from today.
  void SetNotification();
};

}  // namespace arena
