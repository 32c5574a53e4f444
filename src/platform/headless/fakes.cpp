/*
 * Works out a fixed clock's later dates, carrying hours past 23 into days: 1 day and 30 hours
 * gives 06:00 two days on.
 */
#include "platform/headless/fakes.hpp"

namespace arena {

LocalDateTime FixedDate::after_midnight(int days, int hours) const {
  LocalDateTime t = add_days({value.year, value.month, value.day, 0, 0, 0}, days + hours / 24);
  t.hour = hours % 24;
  return t;
}

}  // namespace arena
