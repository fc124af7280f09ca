// Small pieces shared by several remark decoders.
#pragma once

#include <string_view>

#include "lex/numeric.h"
#include "record/text_fields.h"
#include "record/value_ranges.h"
#include "remarks/decoders.h"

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

// Whether the group names the runway of a second site: "RY" and whatever follows it,
// as it has always been read, or "RWY" and at least one character more (RWY alone
// names no runway: in VIS 2 RWY 08 the runway stands apart).
inline bool beginsWithRunway(std::string_view g) noexcept {
  return g.starts_with(kRunwayLead) ||
         (g.size() > kRunwayWordLead.size() && g.starts_with(kRunwayWordLead));
}

}  // namespace skyglean
