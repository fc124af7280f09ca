// Runway visual range: R, the runway, a slash, the range in feet and FT, e.g.
// R04L/1200FT, R22/M0600FT, R04/0600VP6000FT, perhaps with a tendency behind a slash
// (R26/P6000FT/D), which rvrTendency keeps beside the entry.
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// A range not reported is coded as slashes (R28L/////FT): it stays missing rather
// than reading as 0 feet.
int rangeValue(std::string_view digits) {
  if (findChar(digits, '/') != std::string_view::npos) return MAXINT;
  return charsToInt(digits, static_cast<int>(digits.size()));
}

// A bound of a variable range may carry its own M or P, which the flags already hold.
int boundValue(std::string_view bound) {
  if (!bound.empty() && (bound[0] == 'M' || bound[0] == 'P')) bound.remove_prefix(1);
  return rangeValue(bound);
}

// Where FT stands: at the end, or before a slash that ends the group alone or with a
// tendency letter (R04/1200FT/, R26/P6000FT/D); npos when the group has no such end.
std::size_t unitAt(std::string_view group) {
  std::string_view head = group;
  if (head.size() >= 2 && head[head.size() - 2] == '/' &&
      findChar(kRvrTendencies, head.back()) != std::string_view::npos)
    head.remove_suffix(2);
  else if (head.ends_with('/'))
    head.remove_suffix(1);
  if (!head.ends_with("FT")) return std::string_view::npos;
  return head.size() - 2;
}

}  // namespace

bool parseRvr(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (group.empty() || group[0] != kRvrLead) return false;
  if (group.size() < kMinRvrLength) return false;
  const std::size_t slash = group.find('/');
  if (slash == std::string_view::npos) return false;
  if (!allDigits(group.substr(1), 2)) return false;
  // The two digits passed, so the slash stands at position 3 or later.
  if (slash > 3 && !allAlpha(group.substr(3, slash - 3), static_cast<int>(slash - 3))) return false;
  const std::size_t ft = unitAt(group);
  // The slash before the range is the first one: a slash after FT is not it.
  if (ft == std::string_view::npos || ft <= slash) return false;

  if (entry < 0 || entry >= kRvrEntries) return false;
  // A designator that does not fit is refused rather than cut: a shortened runway
  // name would name another runway.
  const std::string_view designator = group.substr(1, slash - 1);
  if (designator.size() >= sizeof(RunwayVisRange::runwayDesignator)) return false;

  // The entry is written whole, flags and bounds included, so that what it shows
  // never depends on what it held before.
  RunwayVisRange& rvr = m.rvr[entry];
  rvr = RunwayVisRange{};
  rvr.visRange = MAXINT;
  rvr.minVisRange = MAXINT;
  rvr.maxVisRange = MAXINT;
  setText(rvr.runwayDesignator, designator);
  // The tendency, when a letter follows the unit's slash, stands beside the entry.
  const std::string_view afterUnit = group.substr(ft + 2);
  setText(m.rvrTendency[entry], afterUnit.size() == 2 ? afterUnit.substr(1) : std::string_view{});

  // FT holds neither letter, so a P, M or V found after the slash lies in the range.
  const std::string_view range = group.substr(slash + 1, ft - (slash + 1));
  const bool above = range.find('P') != std::string_view::npos;
  const bool below = range.find('M') != std::string_view::npos;
  if (above) rvr.aboveMaxRvr = 1;
  if (below) rvr.belowMinRvr = 1;

  const std::size_t v = range.find('V');
  if (v != std::string_view::npos) {
    rvr.vrblVisRange = 1;
    rvr.minVisRange = boundValue(range.substr(0, v));
    rvr.maxVisRange = boundValue(range.substr(v + 1));
  } else {
    // A marked single value has its M or P first; the digits follow it.
    const std::string_view digits = (above || below) ? range.substr(1) : range;
    rvr.visRange = rangeValue(digits);
  }

  ++index;
  ++entry;
  return true;
}

}  // namespace skyglean
