// Prevailing visibility: CAVOK, statute miles (whole, fraction, or a whole number and
// a fraction in two groups), kilometres, or metres with an optional compass octant.
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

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

// n/dSM: digits before the slash and digits between the slash and the unit.
bool isMilesFraction(std::string_view group) {
  const std::size_t slash = findChar(group, '/');
  const std::size_t sm = findPair(group, 'S', 'M');
  if (slash == npos || sm == npos || sm <= slash) return false;
  return isDigitRun(group.substr(0, slash)) && isDigitRun(group.substr(slash + 1, sm - slash - 1));
}

// The steps of the metric visibility scale, bounds inclusive; 9999 stands for 10 km
// or more and is a value of its own.
struct MetricStep {
  int from;
  int to;
  int step;
};
constexpr MetricStep kMetricScale[] = {
    {50, 500, 50},
    {500, 3000, 100},
    {3000, 5000, 500},
    {5000, 9999, 500},
};
constexpr int kTenKmOrMore = 9999;

bool onMetricScale(int v) {
  if (v == kTenKmOrMore) return true;
  for (const MetricStep& s : kMetricScale) {
    if (v >= s.from && v <= s.to && v % s.step == 0) return true;
  }
  return false;
}

}  // namespace

bool parseCavok(std::string_view group, DecodedMetar& m, int& index) {
  if (group != "CAVOK") return false;
  m.cavok = 1;
  ++index;
  return true;
}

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

// The shapes nearly every report uses, read in place: whole miles (10SM), a fraction
// of a mile of one digit over one or two (1/2SM, 3/16SM) and four digits on the
// metric scale (9999). The step-by-step reading accepts each with the same value;
// any other group is left to it.
bool commonVisibility(std::string_view g, DecodedMetar& m) {
  const std::size_t n = g.size();
  const auto digit = [&g](std::size_t i) { return g[i] - '0'; };
  if (n == 4 && isDigit(g[0]) && isDigit(g[1]) && isDigit(g[2]) && isDigit(g[3])) {
    const int v = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    if (!onMetricScale(v)) return false;
    m.prevailVsbyM = static_cast<float>(v);
    return true;
  }
  if (n < 3 || n > 6 || g[n - 2] != 'S' || g[n - 1] != 'M') return false;
  const std::size_t before = n - 2;  // 1 to 4 characters before SM
  if (allDigits(g, static_cast<int>(before))) {
    int miles = 0;
    for (std::size_t i = 0; i < before; ++i) miles = miles * 10 + digit(i);
    m.prevailVsbySM = static_cast<float>(miles);
    return true;
  }
  if (before >= 3 && isDigit(g[0]) && g[1] == '/' && isDigit(g[2]) &&
      (before == 3 || isDigit(g[3]))) {
    const int denominator = before == 3 ? digit(2) : digit(2) * 10 + digit(3);
    if (denominator == 0) return false;
    m.prevailVsbySM = static_cast<float>(digit(0)) / static_cast<float>(denominator);
    return true;
  }
  return false;
}

}  // namespace

bool parseVisibility(Groups groups, DecodedMetar& m, int& index) {
  if (commonVisibility(groups[0], m)) {
    ++index;
    return true;
  }
  return parseVisibilityStepByStep(groups, m, index);
}

bool parseVisibilityStepByStep(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;

  if (group == "M1/4SM" || group == "<1/4SM") {
    m.prevailVsbySM = 0.0f;
    ++index;
    return true;
  }

  if (const std::size_t km = findPair(group, 'K', 'M'); km != npos) {
    if (!isDigitRun(group.substr(0, km))) return false;
    const std::optional<float> value = visibilityValue(group);
    if (!value) return false;
    m.prevailVsbyKM = *value;
    ++index;
    return true;
  }

  const std::size_t sm = findPair(group, 'S', 'M');
  if (sm != npos) {
    // With a slash it must be a fraction; without one, a whole number of miles.
    const bool shaped =
        findChar(group, '/') != npos ? isMilesFraction(group) : isDigitRun(group.substr(0, sm));
    if (!shaped) return false;
    const std::optional<float> value = visibilityValue(group);
    if (!value) return false;
    m.prevailVsbySM = *value;
    ++index;
    return true;
  }

  if (group.size() <= 3 && allDigits(group, -1)) {
    // The whole miles of a visibility whose fraction follows in the next group.
    const std::string_view fraction = groups[1];
    if (!isMilesFraction(fraction)) return false;
    const std::optional<float> value = visibilityValue(fraction);
    if (!value) return false;
    m.prevailVsbySM = static_cast<float>(decimalValue(group)) + *value;
    index += 2;
    return true;
  }

  if (group.size() >= 4 && allDigits(group, 4)) {
    // The octant is kept even when the value is not on the scale.
    const std::string_view octant = group.substr(4);
    if (isCompassDirection(octant)) setText(m.vsbyDir, octant);
    const int v = decimalValue(group);
    if (!onMetricScale(v)) return false;
    m.prevailVsbyM = static_cast<float>(v);
    ++index;
    return true;
  }

  return false;
}

}  // namespace skyglean
