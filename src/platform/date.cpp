/*
 * Moves a calendar date by whole days: the date becomes a day count from 1970-01-01, the days are
 * added, and the sum is turned back, so month ends and leap years need no special case.
 */
#include "platform/date.hpp"

namespace arena {

namespace {
// Days from 1970-01-01 to y-m-d, and back (Howard Hinnant's civil-date algorithms).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last: 2024-02-29 is day 365, counted from
  // 0, of year 2023.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Division truncates towards zero, so a negative count is shifted first to round down: -1 gives
  // era -1, not 0.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

LocalDateTime add_days(LocalDateTime date, int days) {
  const auto n = days_from_civil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
  // Negative days go back; the time of day stays as it was.
  civil_from_days(n + days, date.year, date.month, date.day);
  return date;
}

}  // namespace arena
