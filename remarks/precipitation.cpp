// Precipitation amounts (Prrrr, 6RRRR, 7RRRR), snow remarks (SNINCR i/t, 4/sss,
// 933RRR) and the duration of sunshine (98mmm).
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Hourly amounts are coded in hundredths of an inch.
float hundredths(int v) noexcept { return static_cast<float>(v * 0.01); }

// 6RRRR and 7RRRR: exactly four figures after the lead digit, or "////" for an
// amount that could not be measured. Any other length is not this group: numbers that
// stand in other remarks (VIS MIN 6000, SOG 62) must not turn into an amount.
enum class Amount { NotThisGroup, Measured, Indeterminate };

Amount periodAmount(std::string_view group, char lead, double divisor, float& value) {
  if (group.size() != 1 + kIndeterminateAmount.size() || group[0] != lead) {
    return Amount::NotThisGroup;
  }
  const std::string_view rest = group.substr(1);
  if (rest == kIndeterminateAmount) return Amount::Indeterminate;
  if (!allDigits(rest, 4)) return Amount::NotThisGroup;
  value = static_cast<float>(decimalValue(rest) / divisor);
  return Amount::Measured;
}

// Prrrr or Prrr at the start of the group: the four-figure form begins with the
// three-figure one, so testing the shorter is enough.
bool beginsWithPAndThreeFigures(std::string_view group) noexcept {
  return group.size() >= 4 && group.starts_with(kHourlyPrecipLead) &&
         allDigits(group.substr(kHourlyPrecipLead.size()), 3);
}

}  // namespace

bool parseRmkHourlyPrecip(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view group = groups[0];
  if (group != kHourlyPrecipLead) {
    if (!beginsWithPAndThreeFigures(group)) return false;
    // P and three figures with something else behind them is passed over undecoded.
    const std::string_view rest = group.substr(kHourlyPrecipLead.size());
    const bool decoded = allDigits(rest, -1);
    if (decoded) m.hourlyPrecip = hundredths(decimalValue(rest));
    index += 1;
    return decoded;
  }

  const std::string_view next = groups[1];
  if (next.empty()) return false;
  if (!allDigits(next, -1)) {
    index += 1;
    return false;
  }
  m.hourlyPrecip = hundredths(decimalValue(next));
  index += 2;
  return true;
}

bool parseRmkPrecip3or6Hr(std::string_view group, DecodedMetar& m, int& index) {
  float value = 0.0f;
  // This group's divisor is a single-precision 100; the division is still done in
  // double and rounded once into the field.
  switch (periodAmount(group, kPrecip3or6HrLead, static_cast<double>(100.0f), value)) {
    case Amount::NotThisGroup: return false;
    case Amount::Measured: m.precip3or6Hr = value; break;
    case Amount::Indeterminate:
      m.precip3or6Hr = MISSING_FLOAT;
      m.indeterminate3or6HrPrecip = 1;
      break;
  }
  index += 1;
  return true;
}

bool parseRmkPrecip24Hr(std::string_view group, DecodedMetar& m, int& index) {
  float value = 0.0f;
  switch (periodAmount(group, kPrecip24HrLead, 100.0, value)) {
    case Amount::NotThisGroup: return false;
    case Amount::Measured: m.precip24Hr = value; break;
    case Amount::Indeterminate: m.precip24Hr = MISSING_FLOAT; break;
  }
  index += 1;
  return true;
}

bool parseRmkSnowIncrease(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kSnowIncreaseKeyword) return false;
  const std::string_view next = groups[1];
  if (next.empty()) return false;

  // The keyword is consumed even when the group behind it is not increase/total.
  const std::size_t slash = next.find('/');
  if (slash == std::string_view::npos) {
    index += 1;
    return false;
  }
  const std::string_view increase = next.substr(0, slash);
  const std::string_view total = next.substr(slash + 1);
  if (!allDigits(increase, -1) || !allDigits(total, -1)) {
    index += 1;
    return false;
  }
  m.snowIncr = charsToInt(increase, static_cast<int>(increase.size()));
  m.snowIncrTotal = charsToInt(total, static_cast<int>(total.size()));
  index += 2;
  return true;
}

bool parseRmkSnowDepth(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 5 || !group.starts_with(kSnowDepthLead)) return false;
  const std::string_view depth = group.substr(kSnowDepthLead.size());
  if (!allDigits(depth, 3)) return false;
  setText(m.snowDepthGroup, group);
  m.snowDepth = charsToInt(depth, 3);
  index += 1;
  return true;
}

bool parseRmkWaterEquivSnow(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 6 || !allDigits(group, 6) || !group.starts_with(kWaterEquivSnowLead)) {
    return false;
  }
  m.waterEquivSnow =
      static_cast<float>(decimalValue(group.substr(kWaterEquivSnowLead.size())) / 10.0);
  index += 1;
  return true;
}

bool parseRmkSunshine(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 5 || !group.starts_with(kSunshineLead)) return false;
  const std::string_view minutes = group.substr(kSunshineLead.size());
  if (allDigits(minutes, 3)) {
    m.sunshineDur = decimalValue(minutes);
  } else if (minutes == "///") {
    m.sunSensorOut = 1;
  } else {
    return false;
  }
  index += 1;
  return true;
}

}  // namespace skyglean
