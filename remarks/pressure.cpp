// Sea-level pressure (SLPppp, SLP ppp, SLPNO) and the three-hourly pressure tendency
// (5appp).
#include <string_view>

#include "lex/numeric.h"
#include "record/value_ranges.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Only the last three figures of the pressure are coded: tenths of a hectopascal
// above 1000 below 55.0, above 900 from 55.0 on.
float seaLevelPressure(int v) noexcept {
  const double tenths = v / 10.0;
  return static_cast<float>(v < 550 ? tenths + 1000.0 : tenths + 900.0);
}

}  // namespace

bool parseRmkSeaLevelPressure(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;
  if (group == kSlpNoKeyword) {
    m.slpNo = 1;
    index += 1;
    return true;
  }
  if (!group.starts_with(kSlpLead)) return false;

  if (group.size() == kSlpLead.size()) {
    const std::string_view next = groups[1];
    if (next.empty() || !allDigits(next, 3)) return false;
    m.slp = seaLevelPressure(decimalValue(next));
    index += 2;
    return true;
  }

  // Only three figures are tested; the value is read from every leading digit.
  const std::string_view digits = group.substr(kSlpLead.size());
  if (!allDigits(digits, 3)) return false;
  m.slp = seaLevelPressure(digits.size() == 3 ? threeFigures(digits) : decimalValue(digits));
  index += 1;
  return true;
}

bool parseRmkPressureTendency(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 5 || group[0] != kPressureTendencyLead) return false;
  const std::string_view amount = group.substr(2, 3);
  const bool amountGiven = allDigits(amount, 3);
  if (!amountGiven && amount != "///") return false;

  // The characteristic is one code figure, 0 to 8 (59132 and 5A132 are no tendency);
  // a '/' is a characteristic not observed and stores none.
  const bool characteristicGiven = group[1] != kMissingCharacteristic;
  if (characteristicGiven &&
      (!isDigit(group[1]) || !kPressureCharacteristicRange.holds(group[1] - '0')))
    return false;
  if (characteristicGiven) m.charPressTend = group[1] - '0';
  // The amount carries no sign of its own; the characteristic tells rise from fall.
  if (amountGiven) m.pressTend = static_cast<float>(decimalValue(amount) * 0.1);
  index += 1;
  return true;
}

}  // namespace skyglean
