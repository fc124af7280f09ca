// The first groups of a report: its type, the station and the observation time (the
// NIL, AUTO and COR markers are one-word flags, in body/decoders.h).
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// The value of two characters already known to be digits: what the decimal conversion
// of the two gives, without its white-space, sign and range handling.
int twoDigits(std::string_view digits) { return (digits[0] - '0') * 10 + (digits[1] - '0'); }

}  // namespace

bool parseReportType(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group != kReportTypes[0] && group != kReportTypes[1]) return false;
  if (!setText(m.codeName, group)) return false;
  ++index;
  return true;
}

bool parseStationId(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() != 4) return false;
  if (!allAlpha(group, 1) || !allAlnum(group.substr(1), 3)) return false;
  if (!setText(m.stationId, group)) return false;
  ++index;
  return true;
}

// COR, or the numbered CCA to CCG, whose last letter says which correction it is.
bool parseCorrection(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  for (const std::string_view word : kCorrectionWords) {
    if (group != word) continue;
    m.corReport = 1;
    if (word != kCorWord) m.corLetter = word.back();
    ++index;
    return true;
  }
  return false;
}

// hhmm, hhmmZ, ddhhmm or ddhhmmZ, with a day of the month, an hour and a minute that a
// clock can show: 9999 or 999999Z is no time, and goes on to the later states.
bool parseObsTime(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  const std::size_t len = group.size();
  if (len < kObsTimeMinLength || len > kObsTimeMaxLength) return false;
  const bool zulu = len == 5 || len == 7;
  const std::size_t digits = zulu ? len - 1 : len;
  if (zulu && group[digits] != 'Z') return false;
  if (!allDigits(group, static_cast<int>(digits))) return false;

  const bool withDay = digits == 6;
  const std::string_view hhmm = withDay ? group.substr(2) : group;
  const int day = withDay ? twoDigits(group) : kFirstDay;
  const int hour = twoDigits(hhmm);
  const int minute = twoDigits(hhmm.substr(2));
  if (day < kFirstDay || day > kLastDay || hour > kLastHour || minute > kLastMinute) return false;

  if (withDay) m.obDay = day;
  m.obHour = hour;
  m.obMinute = minute;
  ++index;
  return true;
}

}  // namespace skyglean
