// Automated station type and rapid pressure change.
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

bool parseFlagWord(std::string_view group, std::string_view word, short& flag, int& index) {
  if (group != word) return false;
  flag = 1;
  index += 1;
  return true;
}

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

bool parseRmkPresfr(std::string_view group, DecodedMetar& m, int& index) {
  return parseFlagWord(group, kPresfrKeyword, m.presfr, index);
}

bool parseRmkPresrr(std::string_view group, DecodedMetar& m, int& index) {
  return parseFlagWord(group, kPresrrKeyword, m.presrr, index);
}

}  // namespace skyglean
