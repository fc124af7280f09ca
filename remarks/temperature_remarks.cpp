// Temperatures in tenths of a degree with a sign figure (0 above zero, 1 below):
// TsTTTsTTT, 1sTTT, 2sTTT and 4sTTTsTTT.
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Three figures, or "///" for a value the station did not have.
bool isValueOrMissing(std::string_view ttt) noexcept {
  return ttt.size() == 3 && (allDigits(ttt, 3) || ttt == "///");
}

// The hourly group scales with a single-precision tenth, signed by the sign figure.
float hourlyTenths(int v, char sign) noexcept {
  return static_cast<float>(v) * (sign == '0' ? 0.1f : -0.1f);
}

// The extremes groups divide by ten in double, store the quotient, and negate the
// stored value for a sign figure 1.
float extremeTenths(int v, char sign) noexcept {
  float value = static_cast<float>(v / 10.0);
  if (sign == '1') value = static_cast<float>(value * -1.0);
  return value;
}

// 1sTTT and 2sTTT. A sign '/' in front of three figures reads as positive.
bool sixHourExtreme(std::string_view group, char lead, float& field, int& index) {
  if (group.size() != 5 || group[0] != lead || !isSignOrMissing(group[1])) return false;
  const std::string_view ttt = group.substr(2);
  if (!isValueOrMissing(ttt)) return false;
  field = allDigits(ttt, 3) ? extremeTenths(decimalValue(ttt), group[1]) : MISSING_FLOAT;
  index += 1;
  return true;
}

// One half of 4sTTTsTTT: a value only with a real sign figure and three figures.
float dayExtreme(std::string_view sttt) noexcept {
  if (!allDigits(sttt, 4)) return MISSING_FLOAT;
  return extremeTenths(decimalValue(sttt.substr(1)), sttt[0]);
}

}  // namespace

bool parseRmkTempTenths(std::string_view group, DecodedMetar& m, int& index) {
  if (group.empty() || group[0] != kTempTenthsLead) return false;
  if (group.size() != 5 && group.size() != 9) return false;
  if (!isSignFigure(group[1]) || !allDigits(group.substr(2), 3)) return false;

  m.tempTenths = hourlyTenths(charsToInt(group.substr(2), 3), group[1]);
  // The dew point is optional, and an unreadable one leaves the temperature standing.
  if (group.size() == 9 && isSignFigure(group[5]) && allDigits(group.substr(6), 3)) {
    m.dewPtTenths = hourlyTenths(decimalValue(group.substr(6)), group[5]);
  }
  index += 1;
  return true;
}

bool parseRmkMaxTemp6Hr(std::string_view group, DecodedMetar& m, int& index) {
  return sixHourExtreme(group, kMaxTemp6HrLead, m.maxTemp, index);
}

bool parseRmkMinTemp6Hr(std::string_view group, DecodedMetar& m, int& index) {
  return sixHourExtreme(group, kMinTemp6HrLead, m.minTemp, index);
}

bool parseRmkMaxMinTemp24Hr(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 9 || group[0] != kMaxMinTemp24HrLead) return false;
  if (!isSignOrMissing(group[1]) || !isValueOrMissing(group.substr(2, 3))) return false;
  if (!isSignOrMissing(group[5]) || !isValueOrMissing(group.substr(6, 3))) return false;
  m.max24HrTemp = dayExtreme(group.substr(1, 4));
  m.min24HrTemp = dayExtreme(group.substr(5, 4));
  index += 1;
  return true;
}

}  // namespace skyglean
