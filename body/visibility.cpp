// Prevailing visibility: CAVOK, statute miles (whole, fraction, or a whole number and
// a fraction in two groups), kilometres, or metres with an optional compass octant.
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

static_assert(!isDigit(kBelowQuarterMile[0][0]) && !isDigit(kBelowQuarterMile[1][0]));

constexpr std::size_t npos = std::string_view::npos;

// The first place of the two characters a, b in the text, as string_view::find gives
// it. Groups are a few characters long: a scan in place is cheaper than the library's
// search and comparison calls.
[[gnu::always_inline]] inline std::size_t findPair(std::string_view text, char a, char b) {
  if (text.size() > kInPlaceScan) {
    const char pair[] = {a, b};
    return text.find(std::string_view(pair, sizeof pair));
  }
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == a && text[i + 1] == b) return i;
  }
  return npos;
}

// A run of at least one character, every one a digit.
bool isDigitRun(std::string_view text) { return !text.empty() && allDigits(text, -1); }

// The values a visibility in metres may take: steps of the scale, bounds inclusive.
// Two scales are in use and a station may report on either, so a value on any step
// is taken. 9999 stands for 10 km or more.
struct MetricStep {
  int from;
  int to;
  int step;
};
constexpr MetricStep kMetricScale[] = {
    // The steps this decoder has always taken.
    {50, 500, 50},
    {500, 3000, 100},
    {3000, 5000, 500},
    {5000, 9999, 500},
    {9999, 9999, 1},
    // The WMO scale: nil, then steps of 50, 100 and 1000 metres.
    {0, 0, 1},
    {50, 800, 50},
    {800, 5000, 100},
    {5000, 9000, 1000},
};

bool onMetricScale(int v) {
  for (const MetricStep& s : kMetricScale) {
    if (v >= s.from && v <= s.to && v % s.step == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<float> visibilityValue(std::string_view group) {
  std::size_t unit = findPair(group, 'S', 'M');
  if (unit == npos) unit = findPair(group, 'K', 'M');
  if (unit == npos) unit = group.size();

  const std::size_t slash = findChar(group, '/');
  if (slash == npos) return static_cast<float>(decimalValue(group.substr(0, unit)));

  // A slash behind the unit leaves nothing for the denominator: no value.
  const std::string_view denominatorText =
      slash < unit ? group.substr(slash + 1, unit - slash - 1) : std::string_view{};
  const int denominator = decimalValue(denominatorText);
  if (denominator == 0) return std::nullopt;
  const int numerator = decimalValue(group.substr(0, slash));
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}

namespace {

// n/dSM, digits before the slash and digits between the slash and the unit: its
// value, as visibilityValue gives it. No value for any other group, nor for a zero
// denominator.
std::optional<float> milesFraction(std::string_view group) {
  const std::size_t slash = findChar(group, '/');
  if (slash == npos || !isDigitRun(group.substr(0, slash))) return std::nullopt;
  const std::size_t sm = findPair(group, 'S', 'M');
  if (sm == npos || sm <= slash) return std::nullopt;
  const std::string_view denominatorText = group.substr(slash + 1, sm - slash - 1);
  if (!isDigitRun(denominatorText)) return std::nullopt;
  const int denominator = decimalValue(denominatorText);
  if (denominator == 0) return std::nullopt;
  return static_cast<float>(decimalValue(group.substr(0, slash))) / static_cast<float>(denominator);
}

// Metres are four digits, alone or followed by a compass octant or NDV; fewer digits
// alone are the whole miles of a visibility whose fraction follows in the next group
// (1 1/2SM).
constexpr std::size_t kMetresDigits = 4;

// The group begins with exactly kMetresDigits digits.
bool storeMetres(std::string_view group, DecodedMetar& m, int& index) {
  const std::string_view after = group.substr(kMetresDigits);
  const bool octant = isCompassDirection(after);
  if (!after.empty() && !octant && after != kNoDirectionalVariation) return false;
  const int v =
      (group[0] - '0') * 1000 + (group[1] - '0') * 100 + (group[2] - '0') * 10 + (group[3] - '0');
  if (!onMetricScale(v)) return false;
  if (octant) setText(m.vsbyDir, after);
  m.prevailVsbyM = static_cast<float>(v);
  ++index;
  return true;
}

bool storeValue(std::optional<float> value, float& field, int& index) {
  if (!value) return false;
  field = *value;
  ++index;
  return true;
}

}  // namespace

// The group's leading digits decide most of it at once: fewer than four digits alone
// are whole miles, and in any other group a unit must follow the digits directly or
// the digits must be four, metres.
// KM is looked for before SM, each in the whole group.
bool parseVisibility(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;
  std::size_t digits = 0;
  while (digits < group.size() && isDigit(group[digits])) ++digits;

  if (digits == group.size() && digits < kMetresDigits) {
    const std::optional<float> fraction = milesFraction(groups[1]);
    if (!fraction) return false;
    m.prevailVsbySM = static_cast<float>(decimalValue(group)) + *fraction;
    index += 2;
    return true;
  }

  // Neither word begins with a digit.
  if (digits == 0 && (group == kBelowQuarterMile[0] || group == kBelowQuarterMile[1])) {
    m.prevailVsbySM = 0.0f;
    ++index;
    return true;
  }

  // The digits cannot hold a unit or a slash: the searches start behind them.
  const std::string_view rest = group.substr(digits);
  if (const std::size_t km = findPair(rest, 'K', 'M'); km != npos) {
    if (km != 0 || digits == 0) return false;
    // A slash behind the unit may still make a fraction of an SM further on.
    if (findChar(rest, '/') != npos)
      return storeValue(visibilityValue(group), m.prevailVsbyKM, index);
    m.prevailVsbyKM = static_cast<float>(decimalValue(group.substr(0, digits)));
    ++index;
    return true;
  }

  if (const std::size_t sm = findPair(rest, 'S', 'M'); sm != npos) {
    // With a slash it must be a fraction; without one, a whole number of miles.
    if (findChar(rest, '/') != npos)
      return storeValue(milesFraction(group), m.prevailVsbySM, index);
    if (sm != 0 || digits == 0) return false;
    m.prevailVsbySM = static_cast<float>(decimalValue(group.substr(0, digits)));
    ++index;
    return true;
  }

  if (digits == kMetresDigits) return storeMetres(group, m, index);
  return false;
}

}  // namespace skyglean
