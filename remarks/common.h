// Small pieces shared by several remark decoders.
#pragma once

#include "lex/numeric.h"
#include "record/text_fields.h"
#include "record/value_ranges.h"

namespace skyglean {

// Remark times are split by value: 100 or more is hhmm, 99 or less the minute alone
// (the hour is then left as it is).
// A time value that names a clock time: its hour and minute in their ranges.
inline bool isClockTime(int v) noexcept {
  return v >= 100 ? kHourRange.holds(v / 100) && kMinuteRange.holds(v % 100)
                  : kMinuteRange.holds(v);
}

inline void splitTimeValue(int v, int& hour, int& minute) noexcept {
  if (v >= 100) {
    hour = v / 100;
    minute = v % 100;
  } else {
    minute = v;
  }
}

// Heights in the remarks are coded in hundreds of feet. A digit run too long for the
// int range ends up at its bound instead of wrapping.
constexpr int kFeetPerHundred = 100;
constexpr int hundredsToFeet(int hundreds) noexcept {
  return scaledValue(hundreds, kFeetPerHundred);
}

}  // namespace skyglean
