// Automated station type (the rapid pressure changes are one-word flags, in
// remarks/decoders.h).
#include <algorithm>
#include <iterator>
#include <string_view>

#include "remarks/decoders.h"

namespace skyglean {

namespace {

constexpr bool fitsIndicator() {
  for (std::string_view type : kStationTypes) {
    if (type.size() >= sizeof DecodedMetar{}.autoIndicator) return false;
  }
  return true;
}
static_assert(fitsIndicator(), "every station type fits autoIndicator");

}  // namespace

bool parseRmkAutoStationType(std::string_view group, DecodedMetar& m, int& index) {
  if (std::find(std::begin(kStationTypes), std::end(kStationTypes), group) ==
      std::end(kStationTypes)) {
    return false;
  }
  setText(m.autoIndicator, group);
  index += 1;
  return true;
}

}  // namespace skyglean
