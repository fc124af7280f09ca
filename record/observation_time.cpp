#include "skyglean/observation_time.h"

#include <cstdint>
#include <cstdlib>

#include "record/value_ranges.h"

namespace skyglean {

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (the usual
// era-based count: whole 400-year eras, then the day of the era).
std::int64_t daysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

std::int64_t minutesOf(int year, int month, int day, int hour, int minute) {
  return (daysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
}

void place(DecodedMetar& m, int year, int month) {
  m.obYear = year;
  m.obMonth = month;
}

}  // namespace

int daysInMonth(int year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!kMonthRange.holds(month)) return 0;
  return kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
}

bool setObservationMonth(DecodedMetar& m, int year, int month) noexcept {
  if (!kYearRange.holds(year) || !kMonthRange.holds(month)) return false;
  if (!isMissing(m.obDay) && m.obDay > daysInMonth(year, month)) return false;
  place(m, year, month);
  return true;
}

bool setObservationNear(DecodedMetar& m, int year, int month, int day, int hour,
                        int minute) noexcept {
  if (!kYearRange.holds(year) || !kMonthRange.holds(month) || day < 1 ||
      day > daysInMonth(year, month) || !kHourRange.holds(hour) || !kMinuteRange.holds(minute))
    return false;
  if (isMissing(m.obDay)) {
    place(m, year, month);
    return true;
  }
  // The report's hour and minute count when it has them; a report of a day alone is
  // taken at its start.
  const int obHour = kHourRange.holds(m.obHour) ? m.obHour : 0;
  const int obMinute = kMinuteRange.holds(m.obMinute) ? m.obMinute : 0;
  const std::int64_t filed = minutesOf(year, month, day, hour, minute);
  bool found = false;
  std::int64_t nearest = 0;
  int bestYear = 0, bestMonth = 0;
  // The month before the date's, its own and the one after.
  for (int step = -1; step <= 1; ++step) {
    int y = year, mo = month + step;
    if (mo < 1) mo = 12, --y;
    if (mo > 12) mo = 1, ++y;
    if (!kYearRange.holds(y) || m.obDay > daysInMonth(y, mo)) continue;
    const std::int64_t distance = std::llabs(minutesOf(y, mo, m.obDay, obHour, obMinute) - filed);
    if (!found || distance < nearest)
      found = true, nearest = distance, bestYear = y, bestMonth = mo;
  }
  if (found) place(m, bestYear, bestMonth);
  return found;
}

}  // namespace skyglean
