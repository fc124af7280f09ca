// Temperature and dew point (12/08, M05/M10 and partial forms such as 12/ or MM/12)
// and the altimeter setting (A2992 in hundredths of an inch, Q1013 in hectopascals).
#include <optional>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr double kInchesPerCodedUnit = 0.01;  // A2992 is 29.92 inches

// A temperature or dew point is whole degrees: at most two digits (M05, 12). A longer
// run is no temperature (201/16).
constexpr std::size_t kMaxTemperatureDigits = 2;
// A dew point not reported, after the temperature's slash (23///).
constexpr std::string_view kDewPointNotReported = "//";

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

// The value of a run of at most two digits (the caller has checked the count).
int twoDigitValue(const char* p, std::size_t n) {
  return n == 0 ? 0 : n == 1 ? p[0] - '0' : (p[0] - '0') * 10 + (p[1] - '0');
}

}  // namespace

bool parseTemperature(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() < kMinTemperatureLength) return false;
  // One pass from the left: the temperature T, digits with an optional M in front,
  // then the slash, then the dew point D of the same shape (an empty run counts as
  // digits). Where the group leaves that shape, the forms with letters are tried.
  const char* const g = group.data();
  const std::size_t n = group.size();
  std::size_t i = 0;
  const bool tMinus = g[0] == 'M';
  i += tMinus ? 1 : 0;
  const std::size_t tFrom = i;
  while (i < n && isDigit(g[i])) ++i;
  const std::size_t tCount = i - tFrom;
  const bool tNumber = i < n && g[i] == kTemperatureSlash;  // T ends at the first slash
  std::size_t dCount = 0;
  bool dNumber = false;  // D runs to the end of the group and is not empty
  const bool dMinus = tNumber && i + 1 < n && g[i + 1] == 'M';
  std::size_t dFrom = 0;
  if (tNumber) {
    dFrom = i + 1 + (dMinus ? 1 : 0);
    std::size_t j = dFrom;
    while (j < n && isDigit(g[j])) ++j;
    dCount = j - dFrom;
    dNumber = j == n && i + 1 < n;
  }
  if (tNumber && dNumber) {
    // Both values, the common case (12/08, M05/M10, M05/02 and the like). A side
    // without a digit is not measured and stores nothing (/12, 12/M); a group with a
    // digit on neither side is missing data (/M, M/M).
    if (tCount > kMaxTemperatureDigits || dCount > kMaxTemperatureDigits) return false;
    if (tCount == 0 && dCount == 0) return false;
    if (tCount != 0) {
      const int tv = twoDigitValue(g + tFrom, tCount);
      m.temp = tMinus ? -tv : tv;
    }
    if (dCount != 0) {
      const int dv = twoDigitValue(g + dFrom, dCount);
      m.dewPtTemp = dMinus ? -dv : dv;
    }
  } else if (tNumber && tCount != 0 &&
             (n <= (tMinus ? 4u : 3u) ||
              (tCount <= kMaxTemperatureDigits && group.substr(i + 1) == kDewPointNotReported))) {
    // The temperature alone, in a group of at most 3 characters, 4 with the M (12/,
    // M12/, 1/X), or with the dew point's two digits coded as slashes (23///,
    // M05///). It needs a digit: the missing-data groups // and /// are no
    // temperature of 0.
    const int tv = twoDigitValue(g + tFrom, tCount);
    m.temp = tMinus ? -tv : tv;
  } else {
    // Two letters stand for a value that was not measured (MM/12, 12/MM). The measured
    // one is two digits; a dew point may have more behind it, which must not be digits.
    // The slash of each form is the group's first.
    switch (letterForm(group)) {
      case LetterForm::None: return false;
      case LetterForm::MissingTemp:  // aa/dd
        if (!shortRun(group.substr(3))) return false;
        m.dewPtTemp = twoDigitValue(g + 3, 2);
        break;
      case LetterForm::MissingTempMinusDew:  // aa/Mdd
        if (!shortRun(group.substr(4))) return false;
        m.dewPtTemp = -twoDigitValue(g + 4, 2);
        break;
      case LetterForm::MissingDew: m.temp = twoDigitValue(g, 2); break;                // dd/aa
      case LetterForm::MinusTempMissingDew: m.temp = -twoDigitValue(g + 1, 2); break;  // Mdd/aa
    }
  }
  ++index;
  return true;
}

namespace {

// The setting of an altimeter group, exactly four digits after the letter, perhaps
// followed by up to two characters of anything (Q1013.2 and Q1013= are 1013, A2992E1
// is 29.92 inches): a run of more or fewer digits is no setting (A30332, A299).
std::optional<int> altimeterValue(std::string_view group) {
  if (group.size() < kMinAltimeterLength || group.size() > kMaxAltimeterLength) return std::nullopt;
  int value = 0;
  for (std::size_t i = 1; i <= kAltimeterDigits; ++i) {
    if (!isDigit(group[i])) return std::nullopt;
    value = value * 10 + (group[i] - '0');
  }
  if (group.size() > kMinAltimeterLength && isDigit(group[kMinAltimeterLength]))
    return std::nullopt;
  return value;
}

void storeAltimeter(char kind, int value, DecodedMetar& m) {
  if (kind == kInchesLead) {
    m.altInHgPresent = 1;
    m.altInHg = static_cast<double>(value) * kInchesPerCodedUnit;
  } else {
    m.altMetricPresent = 1;
    m.altMetric = value;
  }
}

}  // namespace

bool parseAltimeter(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;
  const char kind = group[0];
  if (kind != kInchesLead && kind != kHectopascalsLead) return false;
  const std::optional<int> value = altimeterValue(group);
  if (!value) return false;

  // Only an accepted group sets the setting, so a later group that merely looks like
  // one must not erase it. A report may give the setting in both units, one group
  // after the other (Q1013 A2991): each is kept in its own field.
  storeAltimeter(kind, *value, m);
  ++index;
  const std::string_view next = groups[1];
  const char other = kind == kInchesLead ? kHectopascalsLead : kInchesLead;
  if (!next.empty() && next[0] == other) {
    if (const std::optional<int> second = altimeterValue(next)) {
      storeAltimeter(other, *second, m);
      ++index;
    }
  }
  return true;
}

}  // namespace skyglean
