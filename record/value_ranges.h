// The values whose code bounds them, with their bounds. A decoder refuses a group
// holding a value outside its range, rather than storing a value the code cannot
// hold, and the JSON schema states the same ranges.
#pragma once

namespace skyglean {

struct ValueRange {
  int least;
  int most;
  constexpr bool holds(int v) const noexcept { return v >= least && v <= most; }
};

// Times: a day of the month, an hour of the day and a minute of the hour, in the body
// and in the remarks alike.
inline constexpr ValueRange kDayRange{1, 31};
// The year and month a caller puts a record in (the report itself has neither).
inline constexpr ValueRange kYearRange{1, 9999};
inline constexpr ValueRange kMonthRange{1, 12};
inline constexpr ValueRange kHourRange{0, 23};
inline constexpr ValueRange kMinuteRange{0, 59};
// The hour of a trend's change, which may last until the end of the day (TL2400).
inline constexpr ValueRange kChangeHourRange{kHourRange.least, kHourRange.most + 1};
// The direction of the wind group, in degrees (0 with a calm).
inline constexpr ValueRange kWindDirectionRange{0, 360};
// The characteristic of the three-hourly pressure tendency, a code figure.
inline constexpr ValueRange kPressureCharacteristicRange{0, 8};

}  // namespace skyglean
