// Wind shear after the altimeter: WS and the runway it was met on (WS R17, WS RWY17,
// WS R05R), or WS ALL RWY.
#include "body/decoders.h"
#include "body/runway_groups.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// The designator of R17, RWY05R and the like: two digits and perhaps L, C or R;
// empty when the group is no runway.
std::string_view runwayOf(std::string_view group) {
  std::string_view rwy;
  if (group.starts_with(kRunwayWord)) {
    rwy = group.substr(kRunwayWord.size());
  } else if (group.starts_with(kRunwayWord[0])) {
    rwy = group.substr(1);
  } else {
    return {};
  }
  constexpr std::size_t kDigits = runway::kRunwayDigits;
  if (rwy.size() < kDigits || rwy.size() > kDigits + 1 ||
      !allDigits(rwy, static_cast<int>(kDigits)))
    return {};
  if (rwy.size() > kDigits && runway::kSides.find(rwy[kDigits]) == std::string_view::npos)
    return {};
  return rwy;
}

}  // namespace

// WS and the group or two after it; a runway fills windShearRwy[entry].
bool parseWindShear(Groups groups, DecodedMetar& m, int& index, int& entry) {
  if (groups[0] != kWindShearWord) return false;
  if (groups[1] == kAllWord && groups[2] == kRunwayWord) {
    m.windShearAllRwy = 1;
    index += 3;
    return true;
  }
  const std::string_view rwy = runwayOf(groups[1]);
  if (rwy.empty() || entry < 0 || entry >= kWindShearEntries) return false;
  setText(m.windShearRwy[entry], rwy);
  index += 2;
  ++entry;
  return true;
}

}  // namespace skyglean
