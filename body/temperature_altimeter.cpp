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

constexpr std::size_t kMinAltimeterLength = 5;
constexpr double kInchesPerCodedUnit = 0.01;  // A2992 is 29.92 inches
constexpr std::size_t kExactDigits = 15;      // below 2^53

// Values come from digit runs, so they are never below 0; the guard keeps the
// negation defined for any input all the same.
int negated(int v) { return v == INT_MIN ? INT_MAX : -v; }

// A temperature part such as 05 or M05. An empty digit run passes both tests.
bool isPlain(std::string_view part) { return allDigits(part, -1); }
bool isMinus(std::string_view part) {
  return !part.empty() && part[0] == 'M' && allDigits(part.substr(1), -1);
}
int digitsValue(std::string_view digits) {
  return charsToInt(digits, static_cast<int>(digits.size()));
}

// The forms where two letters stand in for a value that was not measured, told from
// the group's first characters (what follows them is not looked at): aa/dd, aa/Mdd,
// dd/aa and Mdd/aa, tried in that order.
enum class LetterForm { None, MissingTemp, MissingTempMinusDew, MissingDew, MinusTempMissingDew };

LetterForm letterForm(std::string_view g) {
  if (g.size() < 5) return LetterForm::None;
  if (isAlpha(g[0])) {
    if (isAlpha(g[1]) && g[2] == '/') {
      if (isDigit(g[3]) && isDigit(g[4])) return LetterForm::MissingTemp;
      if (g[3] == 'M' && g.size() >= 6 && isDigit(g[4]) && isDigit(g[5]))
        return LetterForm::MissingTempMinusDew;
      return LetterForm::None;
    }
    if (g[0] == 'M' && g.size() >= 6 && isDigit(g[1]) && isDigit(g[2]) && g[3] == '/' &&
        isAlpha(g[4]) && isAlpha(g[5]))
      return LetterForm::MinusTempMissingDew;
    return LetterForm::None;
  }
  if (isDigit(g[0]) && isDigit(g[1]) && g[2] == '/' && isAlpha(g[3]) && isAlpha(g[4]))
    return LetterForm::MissingDew;
  return LetterForm::None;
}

// The shape nearly every report uses, [M]dd/[M]dd and nothing else, read in place:
// the step-by-step reading accepts it too, through one of its complete forms, with
// these values.
bool commonTemperature(std::string_view g, DecodedMetar& m) {
  const std::size_t n = g.size();
  if (n < 5 || n > 7) return false;
  const bool tempMinus = g[0] == 'M';
  const std::size_t slash = tempMinus ? 3 : 2;
  if (g[slash] != '/') return false;
  const bool dewMinus = g[slash + 1] == 'M';
  const std::size_t dew = slash + (dewMinus ? 2 : 1);
  if (n != dew + 2) return false;
  if (!isDigit(g[slash - 2]) || !isDigit(g[slash - 1]) || !isDigit(g[dew]) || !isDigit(g[dew + 1]))
    return false;
  const int t = (g[slash - 2] - '0') * 10 + (g[slash - 1] - '0');
  const int d = (g[dew] - '0') * 10 + (g[dew + 1] - '0');
  m.temp = tempMinus ? -t : t;
  m.dewPtTemp = dewMinus ? -d : d;
  return true;
}

}  // namespace

bool parseTemperature(std::string_view group, DecodedMetar& m, int& index) {
  if (commonTemperature(group, m)) {
    ++index;
    return true;
  }
  return parseTemperatureStepByStep(group, m, index);
}

bool parseTemperatureStepByStep(std::string_view group, DecodedMetar& m, int& index) {
  const std::size_t slash = findChar(group, '/');
  if (group.empty() || slash == std::string_view::npos) return false;
  const std::string_view t = group.substr(0, slash);
  const std::string_view d = group.substr(slash + 1);
  const bool dMinus = !d.empty() && d[0] == 'M';
  const std::string_view dAfterM = dMinus ? d.substr(1) : std::string_view{};

  const LetterForm form = letterForm(group);
  if (form == LetterForm::MissingTemp) {
    // Two letters stand for a temperature that was not measured (MM/12).
    m.dewPtTemp = decimalValue(d);
  } else if (form == LetterForm::MissingTempMinusDew) {
    m.dewPtTemp = negated(decimalValue(dAfterM));
  } else if (form == LetterForm::MissingDew) {
    m.temp = digitsValue(t);
  } else if (form == LetterForm::MinusTempMissingDew) {
    m.temp = negated(digitsValue(t.substr(1)));
  } else if (isPlain(t) && !d.empty() && isPlain(d)) {
    m.temp = digitsValue(t);
    m.dewPtTemp = decimalValue(d);
  } else if (isMinus(t) && dMinus && isPlain(dAfterM)) {
    m.temp = negated(digitsValue(t.substr(1)));
    m.dewPtTemp = negated(decimalValue(dAfterM));
  } else if (isMinus(t) && !d.empty() && isPlain(d)) {
    m.temp = negated(digitsValue(t.substr(1)));
    m.dewPtTemp = decimalValue(d);
  } else if (isPlain(t) && dMinus && isPlain(dAfterM)) {
    m.temp = digitsValue(t);
    m.dewPtTemp = negated(decimalValue(dAfterM));
  } else if (isPlain(t) && !t.empty() && group.size() <= 3) {
    // A temperature alone needs a digit: the missing-data groups // and /// are no
    // temperature of 0.
    m.temp = digitsValue(t);
  } else if (isMinus(t) && t.size() > 1 && group.size() <= 4) {
    m.temp = negated(digitsValue(t.substr(1)));
  } else {
    return false;
  }
  ++index;
  return true;
}

bool parseAltimeter(std::string_view group, DecodedMetar& m, int& index) {
  // A plain A or Q and four digits, which the step-by-step reading takes with the same
  // values, read in place.
  if (group.size() == 5 && isDigit(group[1]) && isDigit(group[2]) && isDigit(group[3]) &&
      isDigit(group[4])) {
    const int v =
        (group[1] - '0') * 1000 + (group[2] - '0') * 100 + (group[3] - '0') * 10 + (group[4] - '0');
    if (group[0] == 'A') {
      m.altInHgPresent = 1;
      m.altMetricPresent = 0;
      m.altInHg = static_cast<double>(v) * kInchesPerCodedUnit;
      ++index;
      return true;
    }
    if (group[0] == 'Q') {
      m.altInHgPresent = 0;
      m.altMetricPresent = 1;
      m.altMetric = v;
      ++index;
      return true;
    }
  }
  return parseAltimeterStepByStep(group, m, index);
}

bool parseAltimeterStepByStep(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() < kMinAltimeterLength) return false;
  const char kind = group[0];
  if (kind != 'A' && kind != 'Q') return false;
  const std::string_view value = group.substr(1);
  // The last two characters may be anything (Q1013.2 is read as 1013).
  if (!allDigits(value, -1) && !allDigits(value.substr(0, value.size() - 2), -1)) return false;

  if (kind == 'A') {
    // The value begins with at least two digits, so this reads exactly what the C
    // text-to-double conversion reads: digits, a decimal point, an exponent.
    double inches = 0.0;
    if (value.size() <= kExactDigits && allDigits(value, -1)) {
      // A run of at most 15 digits is an integer that a double holds exactly: the
      // conversion below would give this very value.
      std::uint64_t whole = 0;
      for (const char c : value) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      inches = static_cast<double>(whole);
    } else {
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
    m.altMetric =
        group.find('.') != std::string_view::npos ? charsToInt(value, 4) : decimalValue(value);
  }
  ++index;
  return true;
}

}  // namespace skyglean
