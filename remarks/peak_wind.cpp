// Peak wind (PK WND dddff/hhmm) and wind shift (WSHFT hhmm [FROPA]).
#include <string_view>

#include "lex/numeric.h"
#include "remarks/common.h"
#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkPeakWind(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kPeakWindKeyword) return false;
  const std::string_view wnd = groups[1];
  if (wnd.empty()) return false;
  if (wnd != "WND") {
    index += 1;
    return false;
  }
  const std::string_view g = groups[2];
  if (g.empty()) return false;
  const std::size_t slash = findChar(g, '/');
  if (slash == std::string_view::npos) {
    index += 2;
    return false;
  }

  const std::string_view wind = g.substr(0, slash);
  const std::string_view time = g.substr(slash + 1);
  if (g.size() < 8 || g.size() > 11) return false;
  if (!allDigits(time, -1) || !allDigits(wind, -1)) return false;
  // Three direction digits come first: a shorter wind part holds no direction.
  if (wind.size() > 6 || wind.size() < 3) return false;

  // A time no clock shows is no peak wind time (31076/2547, 31076/1560).
  const int at = decimalValue(time);
  if (!isClockTime(at)) return false;

  m.pkWndDir = charsToInt(wind, 3);
  m.pkWndSpeed = decimalValue(wind.substr(3));
  splitTimeValue(at, m.pkWndHour, m.pkWndMinute);
  index += 3;
  return true;
}

bool parseRmkWindShift(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kWindShiftKeyword) return false;
  const std::string_view time = groups[1];
  if (time.empty()) return false;
  if (!allDigits(time, -1) || time.size() > 4 || !isClockTime(decimalValue(time))) {
    index += 1;
    return false;
  }

  splitTimeValue(decimalValue(time), m.wshftHour, m.wshftMinute);
  if (groups[2] == "FROPA") {
    m.wshftFropa = 1;
    index += 3;
  } else {
    index += 2;
  }
  return true;
}

}  // namespace skyglean
