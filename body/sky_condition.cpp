// Sky condition (CLR, SKC, VVhhh or a run of layer groups such as BKN020CB) and the
// partial-obscuration groups (FEW000, BKN///, ...) that may stand before it.
#include <algorithm>
#include <climits>
#include <iterator>
#include <type_traits>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr int kLayers = static_cast<int>(std::extent_v<decltype(DecodedMetar::cloudGroup)>);

// Coded 999 stands for "999 and above", which is reported as 30000 metres.
constexpr int kTopCodedHeight = 999;
constexpr int kTopHeightMeters = 30000;
constexpr long long kMetersPerHundredFeet = 30;

bool isPartialObscuration(std::string_view group) {
  return std::find(std::begin(kPartialObscurations), std::end(kPartialObscurations), group) !=
         std::end(kPartialObscurations);
}

}  // namespace

int cloudHeightMeters(std::string_view text) {
  const int hundreds = decimalValue(text);
  if (hundreds == kTopCodedHeight) return kTopHeightMeters;
  // A long digit run clamps in the conversion; the product is kept in range as well.
  return static_cast<int>(
      std::clamp<long long>(hundreds * kMetersPerHundredFeet, INT_MIN, INT_MAX));
}

namespace {

// The cover is compared in place, character by character, with each entry of the
// table: three characters do not need the library's comparison call.
bool isLayerCover(std::string_view g) {
  for (const std::string_view cover : kLayerCovers) {
    if (g[0] == cover[0] && g[1] == cover[1] && g[2] == cover[2]) return true;
  }
  return isDigit(g[0]) && ((g[1] == 'C' && g[2] == 'U') || (g[1] == 'S' && g[2] == 'C'));
}

// The height of a layer whose three height digits stand alone, read in place; any
// other text goes through the decimal conversion.
int layerHeightMeters(std::string_view group) {
  if (isDigit(group[3]) && isDigit(group[4]) && isDigit(group[5]) &&
      (group.size() == kLayerLength || !isDigit(group[kLayerLength]))) {
    const int hundreds = threeFigures(group.substr(3));
    return hundreds == kTopCodedHeight ? kTopHeightMeters
                                       : hundreds * static_cast<int>(kMetersPerHundredFeet);
  }
  return cloudHeightMeters(group.substr(3));
}

}  // namespace

bool isCloudLayer(std::string_view group) {
  if (group.size() < kLayerLength) return false;
  return isLayerCover(group) && allDigits(group.substr(3), 3);
}

void storeCloudLayer(std::string_view group, DecodedMetar& m, int k) {
  if (k < 0 || k >= kLayers || group.size() < kLayerLength) return;
  CloudLayer& layer = m.cloudGroup[k];
  // A suffix longer than the field is cut rather than the layer dropped: the cover
  // and height stay right, and the suffix keeps its leading cloud type (a group
  // such as FEW040TCUBKN070, two layers run together, still gives FEW040 TCU).
  // A layer without a suffix has no cloud type: an entry reused after the driver
  // started over must not keep the type of the layer it held before.
  setTextCut(layer.otherCldPhenom, group.substr(kLayerLength));
  setText(layer.cloudType, group.substr(0, 3));
  setText(layer.cloudHgtChar, group.substr(3, 3));
  layer.cloudHgtMeters = layerHeightMeters(group);
}

bool parseSkyCondition(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view g = groups[0];
  if (g.empty()) return false;
  if (g == kClearSky[0] || g == kClearSky[1]) {
    // A clear sky has no layer height or type: nothing of an earlier layer stays.
    CloudLayer& clear = m.cloudGroup[0];
    clear = CloudLayer{};
    clear.cloudHgtMeters = MAXINT;
    setText(clear.cloudType, g);
    ++index;
    return true;
  }
  if (g.size() == kVerticalVisibilityLength && g.starts_with(kVerticalVisibility) &&
      allDigits(g.substr(kVerticalVisibility.size()), 3)) {
    m.vertVsby = cloudHeightMeters(g.substr(kVerticalVisibility.size()));
    ++index;
    return true;
  }
  if (!isCloudLayer(g)) return false;

  storeCloudLayer(g, m, 0);
  int n = 1;
  while (n < kLayers && isCloudLayer(groups[n])) {
    storeCloudLayer(groups[n], m, n);
    ++n;
  }
  index += n;
  return true;
}

bool parsePartialObscuration(Groups groups, DecodedMetar& m, int& index) {
  if (!isPartialObscuration(groups[0])) return false;
  setText(m.partialObscurationAmt[0], groups[0]);
  ++index;
  if (isPartialObscuration(groups[1])) {
    setText(m.partialObscurationAmt[1], groups[1]);
    ++index;
  }
  return true;
}

}  // namespace skyglean
