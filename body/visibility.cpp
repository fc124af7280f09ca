// Prevailing visibility: CAVOK, statute miles (whole, fraction, or a whole number and
// a fraction in two groups), kilometres, or metres with an optional compass octant.
#include "body/decoders.h"
#include "lex/numeric.h"
#include "lex/report_code.h"
#include "lex/statute_miles.h"

namespace skyglean {

namespace {

static_assert(!isDigit(kBelowMarks[0]) && !isDigit(kBelowMarks[1]));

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

// Kilometres with a bar behind the unit (10KM/2SM): the kilometres over what stands
// between the bar and the first SM after it. That text is read by the decimal
// conversion, not as figures alone, as this form has always been read (10KM/+2SM is 5);
// no value without an SM after the bar, nor for a zero denominator.
std::optional<float> kilometresOverBar(std::string_view group, std::size_t digits) {
  const std::size_t bar = findChar(group, '/');
  const std::size_t sm = findPair(group, 'S', 'M');
  if (sm == npos || sm < bar) return std::nullopt;
  return ratioOf(group.substr(0, digits), group.substr(bar + 1, sm - bar - 1));
}

// Metres are four digits, alone or followed by a compass octant or NDV; fewer digits
// alone are the whole miles of a visibility whose fraction follows in the next group
// (1 1/2SM).
constexpr std::size_t kMetresDigits = 4;

// The value of the group's first kMetresDigits characters, digits.
int metres(std::string_view group) {
  return (group[0] - '0') * 1000 + (group[1] - '0') * 100 + (group[2] - '0') * 10 +
         (group[3] - '0');
}

// The group begins with exactly kMetresDigits digits.
bool storeMetres(std::string_view group, DecodedMetar& m, int& index) {
  const std::string_view after = group.substr(kMetresDigits);
  const bool octant = isCompassDirection(after);
  if (!after.empty() && !octant && after != kNoDirectionalVariation) return false;
  const int v = metres(group);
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
    const std::optional<Fraction> fraction = readFraction(groups[1], kMilesWithUnit);
    if (!fraction) return false;
    m.prevailVsbySM =
        wholeAndFraction(decimalValue(group), fraction->value, Summing::InSinglePrecision);
    index += 2;
    return true;
  }

  // Less than a fraction of a mile (M1/4SM, M1/8SM): the mark is no digit, and nothing
  // may follow the unit.
  if (digits == 0) {
    if (const std::optional<Fraction> below = readBelowFraction(group, kMilesWithUnit);
        below && below->afterUnit.empty()) {
      m.prevailVsbySM = below->value;
      ++index;
      return true;
    }
  }

  // The digits cannot hold a unit or a slash: the searches start behind them.
  const std::string_view rest = group.substr(digits);
  if (const std::size_t km = findPair(rest, 'K', 'M'); km != npos) {
    if (km != 0 || digits == 0) return false;
    // A slash behind the unit may still make a fraction of an SM further on.
    if (findChar(rest, '/') != npos)
      return storeValue(kilometresOverBar(group, digits), m.prevailVsbyKM, index);
    m.prevailVsbyKM = static_cast<float>(decimalValue(group.substr(0, digits)));
    ++index;
    return true;
  }

  if (const std::size_t sm = findPair(rest, 'S', 'M'); sm != npos) {
    // With a slash it must be a fraction; without one, a whole number of miles.
    if (findChar(rest, '/') != npos)
      return storeValue(fractionValue(group, kMilesWithUnit), m.prevailVsbySM, index);
    if (sm != 0 || digits == 0) return false;
    m.prevailVsbySM = static_cast<float>(decimalValue(group.substr(0, digits)));
    ++index;
    return true;
  }

  if (digits == kMetresDigits) return storeMetres(group, m, index);
  return false;
}

// The minimum visibility, metres on the same scale as the prevailing one, and the octant
// it lies in, which it always has: four digits alone are no minimum.
bool parseMinimumVisibility(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() < kMinVsbyMinLength || group.size() > kMinVsbyMaxLength ||
      !allDigits(group, static_cast<int>(kMetresDigits)))
    return false;
  const std::string_view octant = group.substr(kMetresDigits);
  const int v = metres(group);
  if (!isCompassDirection(octant) || !onMetricScale(v)) return false;
  m.minVsbyM = v;
  setText(m.minVsbyDir, octant);
  ++index;
  return true;
}

}  // namespace skyglean
