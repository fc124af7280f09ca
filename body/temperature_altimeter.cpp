// Temperature and dew point (12/08, M05/M10 and partial forms such as 12/ or MM/12)
// and the altimeter setting (A2992 in hundredths of an inch, Q1013 in hectopascals).
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr double kInchesPerCodedUnit = 0.01;  // A2992 is 29.92 inches

// A temperature or dew point is whole degrees: at most two digits (M05, 12). A longer
// run is no temperature (201/16).
constexpr std::size_t kMaxTemperatureDigits = 2;

// The run of digits at the start of the text is short enough for a temperature.
bool shortRun(std::string_view text) {
  return text.size() <= kMaxTemperatureDigits || !isDigit(text[kMaxTemperatureDigits]);
}

// The forms where two letters stand in for a value that was not measured, told from
// the group's first characters (what follows them is not looked at): aa/dd, aa/Mdd,
// dd/aa and Mdd/aa, tried in that order.
enum class LetterForm { None, MissingTemp, MissingTempMinusDew, MissingDew, MinusTempMissingDew };

LetterForm letterForm(std::string_view g) {
  if (g.size() < 5) return LetterForm::None;
  if (isAlpha(g[0])) {
    if (isAlpha(g[1]) && g[2] == kTemperatureSlash) {
      if (isDigit(g[3]) && isDigit(g[4])) return LetterForm::MissingTemp;
      if (g[3] == 'M' && g.size() >= 6 && isDigit(g[4]) && isDigit(g[5]))
        return LetterForm::MissingTempMinusDew;
      return LetterForm::None;
    }
    if (g[0] == 'M' && g.size() >= 6 && isDigit(g[1]) && isDigit(g[2]) &&
        g[3] == kTemperatureSlash && isAlpha(g[4]) && isAlpha(g[5]))
      return LetterForm::MinusTempMissingDew;
    return LetterForm::None;
  }
  if (isDigit(g[0]) && isDigit(g[1]) && g[2] == kTemperatureSlash && isAlpha(g[3]) && isAlpha(g[4]))
    return LetterForm::MissingDew;
  return LetterForm::None;
}

}  // namespace

bool parseTemperature(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() < kMinTemperatureLength) return false;
  const std::size_t slash = findChar(group, kTemperatureSlash);
  if (slash == std::string_view::npos) return false;
  // The temperature T before the slash and the dew point D after it, each digits
  // with an optional M in front (an empty run counts as digits).
  const std::string_view t = group.substr(0, slash);
  const std::string_view d = group.substr(slash + 1);
  const bool tMinus = !t.empty() && t[0] == 'M';
  const bool dMinus = !d.empty() && d[0] == 'M';
  const std::string_view tDigits = t.substr(tMinus ? 1 : 0);
  const std::string_view dDigits = d.substr(dMinus ? 1 : 0);
  const bool tNumber = allDigits(tDigits, -1);
  if (tNumber && !d.empty() && allDigits(dDigits, -1)) {
    // Both values, the common case (12/08, M05/M10, M05/02 and the like). A side
    // without a digit is not measured and stores nothing (/12, 12/M); a group with a
    // digit on neither side is missing data (/M, M/M).
    if (tDigits.size() > kMaxTemperatureDigits || dDigits.size() > kMaxTemperatureDigits)
      return false;
    if (tDigits.empty() && dDigits.empty()) return false;
    if (!tDigits.empty()) {
      const int tv = decimalValue(tDigits);
      m.temp = tMinus ? -tv : tv;
    }
    if (!dDigits.empty()) {
      const int dv = decimalValue(dDigits);
      m.dewPtTemp = dMinus ? -dv : dv;
    }
  } else if (tNumber && !tDigits.empty() && group.size() <= (tMinus ? 4 : 3)) {
    // The temperature alone, in a group of at most 3 characters, 4 with the M (12/,
    // M12/, 1/X). It needs a digit: the missing-data groups // and /// are no
    // temperature of 0.
    const int tv = decimalValue(tDigits);
    m.temp = tMinus ? -tv : tv;
  } else {
    // Two letters stand for a value that was not measured (MM/12, 12/MM). The measured
    // one is two digits; a dew point may have more behind it, which must not be digits.
    switch (letterForm(group)) {
      case LetterForm::None: return false;
      case LetterForm::MissingTemp:
        if (!shortRun(d)) return false;
        m.dewPtTemp = decimalValue(d);
        break;
      case LetterForm::MissingTempMinusDew:
        if (!shortRun(dDigits)) return false;
        m.dewPtTemp = -decimalValue(dDigits);
        break;
      case LetterForm::MissingDew: m.temp = decimalValue(t); break;
      case LetterForm::MinusTempMissingDew: m.temp = -decimalValue(tDigits); break;
    }
  }
  ++index;
  return true;
}

bool parseAltimeter(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() < kMinAltimeterLength || group.size() > kMaxAltimeterLength) return false;
  const char kind = group[0];
  if (kind != kInchesLead && kind != kHectopascalsLead) return false;
  // Exactly four digits after the letter, perhaps followed by up to two characters of
  // anything (Q1013.2 and Q1013= are 1013, A2992E1 is 29.92 inches): a run of more
  // or fewer digits is no setting (A30332, A299).
  int value = 0;
  for (std::size_t i = 1; i <= kAltimeterDigits; ++i) {
    if (!isDigit(group[i])) return false;
    value = value * 10 + (group[i] - '0');
  }
  if (group.size() > kMinAltimeterLength && isDigit(group[kMinAltimeterLength])) return false;

  // Only an accepted group replaces the setting: a later group that merely looks like
  // one must not erase it.
  if (kind == kInchesLead) {
    m.altInHgPresent = 1;
    m.altMetricPresent = 0;
    m.altInHg = static_cast<double>(value) * kInchesPerCodedUnit;
  } else {
    m.altInHgPresent = 0;
    m.altMetricPresent = 1;
    m.altMetric = value;
  }
  ++index;
  return true;
}

}  // namespace skyglean
