// Ceilings written with "CIG" as a group of its own: the variable ceiling hhhVhhh and
// the ceiling at a second site, hhh followed by a runway group (RY11, RWY32).
#include <string_view>

#include "lex/numeric.h"
#include "remarks/common.h"
#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkVariableCeiling(Groups g, DecodedMetar& m, int& index) {
  if (g[0] != kCeilingKeyword || g[1].empty()) return false;
  const std::string_view range = g[1];
  const std::size_t v = range.find('V');
  if (v == std::string_view::npos) return false;
  const std::string_view low = range.substr(0, v);
  const std::string_view high = range.substr(v + 1);
  if (!allDigits(low, -1) || !allDigits(high, -1)) return false;
  m.minCeilVar = hundredsToFeet(decimalValue(low));
  m.maxCeilVar = hundredsToFeet(decimalValue(high));
  index += 2;
  return true;
}

bool parseRmkCig2ndSite(Groups g, DecodedMetar& m, int& index) {
  if (g[0] != kCeilingKeyword) return false;
  const std::string_view height = g[1];
  if (height.size() != 3 || !allDigits(height, -1)) return false;
  // The runway group is refused, not cut, when it does not fit: a cut name would
  // name another runway.
  if (!beginsWithRunway(g[2]) || g[2].size() >= sizeof m.cig2ndSiteLoc) return false;
  m.cig2ndSiteHgt = hundredsToFeet(decimalValue(height));
  setText(m.cig2ndSiteLoc, g[2]);
  index += 3;
  return true;
}

}  // namespace skyglean
