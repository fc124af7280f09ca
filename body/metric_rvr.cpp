// Runway visual range in metres: R17/P2000N, R08/0750U, R24/0600V1000D, R06/////.
// The print-out's runway lines are in feet, so these ranges have a list of their own.
#include "body/decoders.h"
#include "body/runway_groups.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr int kRangeDigits = 4;
constexpr std::string_view kNotReported = "////";

struct Bound {
  bool below = false;
  bool above = false;
  int value = MAXINT;
};

// One range at the front of `rest`, M or P and four digits, which it takes off.
bool takeBound(std::string_view& rest, Bound& b) {
  std::string_view r = rest;
  if (!r.empty() && (r[0] == 'M' || r[0] == 'P')) {
    (r[0] == 'M' ? b.below : b.above) = true;
    r.remove_prefix(1);
  }
  if (r.size() < std::size_t{kRangeDigits} || !allDigits(r, kRangeDigits)) return false;
  b.value = charsToInt(r, kRangeDigits);
  rest = r.substr(kRangeDigits);
  return true;
}

}  // namespace

bool parseMetricRvr(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (group.size() < kMinMetricRvrLength || group[0] != kRvrLead) return false;
  const std::size_t slash = runway::slashAfterRunway(group);
  if (slash == std::string_view::npos) return false;
  std::string_view rest = group.substr(slash + 1);

  Bound low;
  Bound high;
  bool variable = false;
  const bool notReported = rest.starts_with(kNotReported);
  if (notReported) {
    rest.remove_prefix(kNotReported.size());
  } else {
    if (!takeBound(rest, low)) return false;
    if (rest.starts_with('V')) {
      rest.remove_prefix(1);
      if (!takeBound(rest, high)) return false;
      variable = true;
    }
  }
  std::string_view tendency;
  if (rest.size() == 1 && !notReported &&
      findChar(kRvrTendencies, rest[0]) != std::string_view::npos) {
    tendency = rest;
    rest = {};
  }
  if (!rest.empty() || entry < 0 || entry >= kMetricRvrEntries) return false;

  MetricRunwayVisRange& r = m.rvrMetric[entry];
  r = MetricRunwayVisRange{};
  r.visRange = MAXINT;
  r.minVisRange = MAXINT;
  r.maxVisRange = MAXINT;
  setText(r.runwayDesignator, group.substr(1, slash - 1));
  setText(r.tendency, tendency);
  r.belowMinRvr = low.below || high.below;
  r.aboveMaxRvr = low.above || high.above;
  if (variable) {
    r.vrblVisRange = 1;
    r.minVisRange = low.value;
    r.maxVisRange = high.value;
  } else {
    r.visRange = low.value;
  }
  ++index;
  ++entry;
  return true;
}

}  // namespace skyglean
