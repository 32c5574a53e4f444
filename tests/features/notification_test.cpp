// The daily reminders as the platform's notification service receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"

namespace {

using arena::LocalDateTime;
using arena::SystemLanguage;
using arena::testing::Harness;

// Checks what a boot hands to the notification service: one channel, one cancelling of earlier
// reminders, and a series of eight messages. The date and the language are read during the boot,
// so each test sets them first and then inspects what was recorded. The expected texts are written
// as title, bar, text, the form in which messages() returns the recorded ones, so one comparison
// covers wording, order and number.
const std::string box_en = "Wow!|The ultimate box is ready! Come back and get it!";
const std::string award_en = "Oh yo!|I think you forgot to pick up the award today!";
const std::string box_ru = "Ого!|Ультимативный ящик уже готов! Вернись и забери его!";
const std::string award_ru = "Ой йой!|Мне кажется, ты сегодня забыл забрать награду!";

std::vector<std::string> messages(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& s : h.notifications.scheduled) out.push_back(s.notification.title + "|" + s.notification.text);
  return out;
}

TEST(Reminders, AStartAtOneMinuteToMidnightOnAMondaySchedulesTheSeries) {
  Harness h;
  h.date.value = {2026, 12, 21, 23, 59, 0};  // a Monday
  h.boot();
  ASSERT_EQ(h.notifications.channels.size(), 1u);
  const auto& channel = h.notifications.channels[0];
  EXPECT_EQ(channel.id, "77847");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, 4);
  // Cancelling happens on every start, even on a first one that has nothing to cancel.
  EXPECT_EQ(h.notifications.cancels, 1);

  // Days are counted by the calendar, not in spans of 24 hours: a start at 23:59 on the 21st still
  // puts the first reminder at 18:00 on the 22nd. Seven follow day by day, and the eighth comes a
  // week after the seventh, across the turn of the year.
  const LocalDateTime fire[] = {{2026, 12, 22, 18, 0, 0}, {2026, 12, 23, 18, 0, 0}, {2026, 12, 24, 18, 0, 0},
                                {2026, 12, 25, 18, 0, 0}, {2026, 12, 26, 18, 0, 0}, {2026, 12, 27, 18, 0, 0},
                                {2026, 12, 28, 18, 0, 0}, {2027, 1, 4, 18, 0, 0}};
  const auto& sent = h.notifications.scheduled;
  // Asserted, because the loop below indexes eight entries.
  ASSERT_EQ(sent.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(sent[i].id, i + 1);
    EXPECT_EQ(sent[i].channel, "77847");
    EXPECT_EQ(sent[i].notification.fire_time, fire[i]);
  }
  EXPECT_EQ(messages(h), (std::vector<std::string>{box_en, award_en, box_en, award_en, box_en, award_en, box_en, box_en}));
}

TEST(Reminders, ASecondStartOnTheSameDayLeavesOneIdenticalSeries) {
  Harness h;
  h.date.value = {2026, 12, 21, 8, 0, 0};
  h.boot();
  // A copy, since the second boot replaces the recorded series.
  const auto first = h.notifications.scheduled;
  h.date.value = {2026, 12, 21, 22, 30, 0};
  h.boot();
  EXPECT_EQ(h.notifications.cancels, 2);
  // Eight rather than sixteen: the second start removes the first series before it schedules its
  // own.
  ASSERT_EQ(h.notifications.scheduled.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(h.notifications.scheduled[i].id, first[i].id);
    EXPECT_EQ(h.notifications.scheduled[i].notification.fire_time, first[i].notification.fire_time);
  }
  // A start the next day counts from that day.
  h.date.value = {2026, 12, 22, 7, 0, 0};
  h.boot();
  ASSERT_EQ(h.notifications.scheduled.size(), 8u);
  EXPECT_EQ(h.notifications.scheduled[0].notification.fire_time, (LocalDateTime{2026, 12, 23, 18, 0, 0}));
  EXPECT_EQ(h.notifications.scheduled[7].notification.fire_time, (LocalDateTime{2027, 1, 5, 18, 0, 0}));
}

TEST(Reminders, RussianAndUkrainianReadTheRussianTextsAndEveryOtherLanguageTheEnglish) {
  // The two series are not translations of each other entry by entry: the seventh message is the
  // award in Russian and the box in English.
  const std::vector<std::string> russian{box_ru, award_ru, box_ru, award_ru, box_ru, award_ru, award_ru, box_ru};
  const std::vector<std::string> english{box_en, award_en, box_en, award_en, box_en, award_en, box_en, box_en};
  struct Case {
    SystemLanguage language;
    const std::vector<std::string>* texts;
  };
  const Case cases[] = {
      {SystemLanguage::Russian, &russian},   {SystemLanguage::Ukrainian, &russian},
      {SystemLanguage::English, &english},   {SystemLanguage::German, &english},
      {SystemLanguage::Belarusian, &english}, {SystemLanguage::Other, &english},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    Harness h;
    h.language.value = c.language;
    h.boot();
    EXPECT_EQ(messages(h), *c.texts);
  }
}

}  // namespace
