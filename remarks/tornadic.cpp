// Tornadic activity: a keyword followed by detail groups in any order (times,
// distance, location, direction, movement) until a group fits none of them.
#include <string_view>

#include "lex/numeric.h"
#include "lex/report_code.h"
#include "remarks/common.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Keywords stored as they stand; FUNNEL CLOUD(S) takes two groups and is handled apart.
bool isTornadicKeyword(std::string_view g) noexcept {
  for (std::string_view k : kTornadicKeywords) {
    if (g == k) return true;
  }
  return false;
}

// A group that begins with B or E (other than the direction E) is always a time
// group; one that does not fit stores nothing but is still consumed by the caller.
void decodeTimeGroup(std::string_view g, DecodedMetar& m) noexcept {
  const char lead = g[0];
  const char other = lead == 'B' ? 'E' : 'B';
  const std::size_t otherAt = g.find(other, 1);
  if (otherAt == std::string_view::npos) {
    const std::string_view digits = g.substr(1);
    if (!allDigits(digits, -1) || digits.size() > 4) return;
    const int v = decimalValue(digits);
    if (!isClockTime(v)) return;
    if (lead == 'B') {
      splitTimeValue(v, m.tornadicBegHour, m.tornadicBegMinute);
    } else {
      splitTimeValue(v, m.tornadicEndHour, m.tornadicEndMinute);
    }
    return;
  }
  int begin = 0;
  int end = 0;
  if (lead == 'B') {
    // Bhhmm then Ehhmm: the begin digits are checked, the end is read as it comes.
    const std::string_view beginDigits = g.substr(1, otherAt - 1);
    if (!allDigits(beginDigits, -1)) return;
    begin = decimalValue(beginDigits);
    end = decimalValue(g.substr(otherAt + 1));
  } else {
    // Ehhmm then Bhhmm: the end reading stops at the B.
    const std::string_view beginDigits = g.substr(otherAt + 1);
    if (!allDigits(beginDigits, -1)) return;
    begin = decimalValue(beginDigits);
    end = decimalValue(g.substr(1, otherAt - 1));
  }
  if (!isClockTime(begin) || !isClockTime(end)) return;
  splitTimeValue(begin, m.tornadicBegHour, m.tornadicBegMinute);
  splitTimeValue(end, m.tornadicEndHour, m.tornadicEndMinute);
}

}  // namespace

bool parseRmkTornadic(Groups groups, DecodedMetar& m, int& index) {
  const int start = index;
  const std::string_view keyword = groups[0];
  if (keyword.empty()) return false;

  // k is the position of the current detail group relative to the call; it moves in
  // step with the index.
  int k = 0;
  if (isTornadicKeyword(keyword)) {
    setText(m.tornadicType, keyword);
    k = 1;
  } else if (keyword == kFunnelKeyword) {
    const std::string_view next = groups[1];
    if (next.empty()) return false;
    if (next != "CLOUD" && next != "CLOUDS") {
      ++index;
      return false;
    }
    setText(m.tornadicType, "FUNNEL CLOUD");
    k = 2;
  } else {
    return false;
  }

  for (;;) {
    const std::string_view g = groups[k];
    if (g.empty()) break;
    const std::string_view next = groups[k + 1];

    if ((g[0] == 'B' || g[0] == 'E') && g != "E") {
      decodeTimeGroup(g, m);
      ++k;
    } else if (allDigits(g, -1)) {
      // A distance counts only when a direction follows it.
      if (!isCompassDirection(next)) break;
      m.tornadicDistance = decimalValue(g);
      ++k;
    } else if (g == "DSNT") {
      setText(m.tornadicLoc, "DSNT");
      ++k;
    } else if (g == "VC" || g == "VCY") {
      if (next.empty()) break;
      if (next == "STN") {
        setText(m.tornadicLoc, "VC STN");
        k += 2;
      } else {
        setText(m.tornadicLoc, "VC");
        ++k;
      }
    } else if (isCompassDirection(g)) {
      setText(m.tornadicDir, g);
      ++k;
    } else if (g == "MOV") {
      ++k;
      if (next.empty()) break;
      if (isCompassDirection(next)) {
        setText(m.tornadicMovDir, next);
        ++k;
      }
    } else {
      break;
    }
  }

  index = start + k;
  return index != start;
}

}  // namespace skyglean
