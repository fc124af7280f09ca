// Temperature and dew point (12/08, M05/M10 and partial forms such as 12/ or MM/12)
// and the altimeter setting (A2992 in hundredths of an inch, Q1013 in hectopascals).
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr double kInchesPerCodedUnit = 0.01;  // A2992 is 29.92 inches
constexpr std::size_t kExactDigits = 15;      // below 2^53

// Values come from digit runs, so they are never below 0; the guard keeps the
// negation defined for any input all the same.
int negated(int v) { return v == INT_MIN ? INT_MAX : -v; }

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
    // Both values, the common case (12/08, M05/M10, M05/02 and the like).
    const int tv = decimalValue(tDigits);
    const int dv = decimalValue(dDigits);
    m.temp = tMinus ? negated(tv) : tv;
    m.dewPtTemp = dMinus ? negated(dv) : dv;
  } else if (tNumber && !tDigits.empty() && group.size() <= (tMinus ? 4 : 3)) {
    // The temperature alone, in a group of at most 3 characters, 4 with the M (12/,
    // M12/, 1/X). It needs a digit: the missing-data groups // and /// are no
    // temperature of 0.
    const int tv = decimalValue(tDigits);
    m.temp = tMinus ? negated(tv) : tv;
  } else {
    switch (letterForm(group)) {
      case LetterForm::None: return false;
      // Two letters stand for a value that was not measured (MM/12, 12/MM).
      case LetterForm::MissingTemp: m.dewPtTemp = decimalValue(d); break;
      case LetterForm::MissingTempMinusDew: m.dewPtTemp = negated(decimalValue(dDigits)); break;
      case LetterForm::MissingDew: m.temp = decimalValue(t); break;
      case LetterForm::MinusTempMissingDew: m.temp = negated(decimalValue(tDigits)); break;
    }
  }
  ++index;
  return true;
}

bool parseAltimeter(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() < kMinAltimeterLength) return false;
  const char kind = group[0];
  if (kind != kInchesLead && kind != kHectopascalsLead) return false;
  const std::string_view value = group.substr(1);
  // The value is digits, but its last two characters may be anything (Q1013.2 is
  // read as 1013). A run of at most 15 digits is counted on the way: an integer that a
  // double holds exactly, so the text-to-double conversion would give this very value.
  std::uint64_t whole = 0;
  std::size_t digits = 0;
  while (digits < value.size() && isDigit(value[digits])) {
    whole = whole * 10 + static_cast<std::uint64_t>(value[digits] - '0');
    ++digits;
  }
  if (digits + 2 < value.size()) return false;
  const bool allDigitsValue = digits == value.size();

  if (kind == kInchesLead) {
    double inches = static_cast<double>(whole);
    if (!allDigitsValue || digits > kExactDigits) {
      // The value begins with at least two digits, so this reads exactly what the C
      // text-to-double conversion reads: digits, a decimal point, an exponent.
      const std::from_chars_result read = std::from_chars(value.data(), value.data() + value.size(),
                                                          inches, std::chars_format::general);
      // A digit run beyond the double range has no value to store.
      if (read.ec != std::errc{}) return false;
    }
    // Only an accepted group replaces the setting: a later group that merely looks
    // like one must not erase it.
    m.altInHgPresent = 1;
    m.altMetricPresent = 0;
    m.altInHg = inches * kInchesPerCodedUnit;
  } else {
    m.altInHgPresent = 0;
    m.altMetricPresent = 1;
    // A decimal point can stand only among the last two characters.
    const bool point = findChar(value.substr(digits), '.') != std::string_view::npos;
    m.altMetric = point ? charsToInt(value, 4) : decimalValue(value);
  }
  ++index;
  return true;
}

}  // namespace skyglean
