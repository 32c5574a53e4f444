// The local calendar date and time of the player's device.
#pragma once

#include <cstdint>

namespace arena {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Date {
 public:
  virtual ~Date() = default;
  virtual LocalDateTime now() const = 0;                                  // local date and time now
  virtual int day_of_month() const { return now().day; }                  // 1..31
  // Today's local midnight plus `days` days and `hours` hours, as a local date and time.
  virtual LocalDateTime after_midnight(int days, int hours) const = 0;
};

// Adds whole days to a calendar date (proleptic Gregorian), for implementations.
LocalDateTime add_days(LocalDateTime date, int days);

}  // namespace arena
