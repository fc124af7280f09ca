// Sky condition (CLR, SKC or a run of layer groups such as BKN020CB), the vertical
// visibility (VVhhh) and the partial-obscuration groups (FEW000, BKN///, ...) that may
// stand before them.
#include "body/decoders.h"
#include "lex/numeric.h"
#include "lex/report_code.h"

namespace skyglean {

namespace {

// Coded 999 stands for "999 and above", which is reported as 30000 metres.
constexpr int kTopCodedHeight = 999;
constexpr int kTopHeightMeters = 30000;
constexpr int kMetersPerHundredFeet = 30;

// A height in hundreds of feet in metres. A long digit run clamps in the conversion;
// the product is kept in range as well.
int hundredsToMeters(int hundreds) {
  if (hundreds == kTopCodedHeight) return kTopHeightMeters;
  return scaledValue(hundreds, kMetersPerHundredFeet);
}

}  // namespace

int cloudHeightMeters(std::string_view text) { return hundredsToMeters(decimalValue(text)); }

namespace {

// The cover is compared in place, character by character, with each entry of the
// table: three characters do not need the library's comparison call.
bool isLayerCover(std::string_view g) {
  for (const std::string_view cover : kCloudCovers) {
    if (g[0] == cover[0] && g[1] == cover[1] && g[2] == cover[2]) return true;
  }
  return isDigit(g[0]) && ((g[1] == 'C' && g[2] == 'U') || (g[1] == 'S' && g[2] == 'C'));
}

// The height of a layer whose three height digits stand alone is read in place; any
// other text goes through the decimal conversion.
int layerHeightMeters(std::string_view group) {
  const bool alone = isDigit(group[3]) && isDigit(group[4]) && isDigit(group[5]) &&
                     (group.size() == kLayerLength || !isDigit(group[kLayerLength]));
  return hundredsToMeters(alone ? threeFigures(group.substr(3)) : decimalValue(group.substr(3)));
}

}  // namespace

bool isCloudLayer(std::string_view group) {
  if (group.size() < kLayerLength) return false;
  return isLayerCover(group) && allDigits(group.substr(3), 3);
}

void storeCloudLayer(std::string_view group, DecodedMetar& m, int k) {
  if (k < 0 || k >= kCloudLayers || group.size() < kLayerLength) return;
  CloudLayer& layer = m.cloudGroup[k];
  // A suffix longer than the field is cut rather than the layer dropped: the cover
  // and height stay right, and the suffix keeps its leading cloud type (a group
  // such as FEW040TCUBKN070, two layers run together, still gives FEW040 TCU).
  // Every text of the entry is written whole, so nothing of what it held shows.
  setTextCut(layer.otherCldPhenom, group.substr(kLayerLength));
  setText(layer.cloudType, group.substr(0, 3));
  setText(layer.cloudHgtChar, group.substr(3, 3));
  layer.cloudHgtMeters = layerHeightMeters(group);
}

bool parseVerticalVisibility(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() != kVerticalVisibilityLength || !group.starts_with(kVerticalVisibility) ||
      !allDigits(group.substr(kVerticalVisibility.size()), 3))
    return false;
  m.vertVsby = cloudHeightMeters(group.substr(kVerticalVisibility.size()));
  ++index;
  return true;
}

bool parseSkyCondition(Groups groups, DecodedMetar& m, int& index, int& layers) {
  const std::string_view g = groups[0];
  if (g.empty() || layers < 0 || layers >= kCloudLayers) return false;
  if (g == kClearSky[0] || g == kClearSky[1]) {
    // A clear sky is the whole sky condition: a layer stored before it contradicts it,
    // and it leaves no entry for a layer after it.
    if (layers != 0) return false;
    setText(m.cloudGroup[0].cloudType, g);
    layers = kCloudLayers;
    ++index;
    return true;
  }
  if (!isCloudLayer(g)) return false;

  storeCloudLayer(g, m, layers);
  int n = 1;
  while (layers + n < kCloudLayers && isCloudLayer(groups[n])) {
    storeCloudLayer(groups[n], m, layers + n);
    ++n;
  }
  layers += n;
  index += n;
  return true;
}

// One amount into partialObscurationAmt[entry]; the walk offers the next group.
bool parsePartialObscuration(Groups groups, DecodedMetar& m, int& index, int& entry) {
  if (!isPartialObscurationLayer(groups[0]) || entry < 0 || entry >= kPartialObscurationEntries)
    return false;
  setText(m.partialObscurationAmt[entry], groups[0]);
  ++index;
  ++entry;
  return true;
}

namespace {

// A part of three characters: the text itself, or /// where it was not observed.
bool isCoverOrNotObserved(std::string_view part) {
  if (part == kNotObserved) return true;
  for (const std::string_view cover : kCloudCovers) {
    if (part == cover) return true;
  }
  return false;
}

bool isCloudTypeOrNotObserved(std::string_view part) {
  return part.empty() || part == kNotObserved || part == kConvectiveClouds[0] ||
         part == kConvectiveClouds[1];
}

}  // namespace

// One layer into cloudNotObserved[entry]. A layer observed whole is the sky
// condition's, and is refused here.
bool parseCloudNotObserved(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view g = groups[0];
  if (g.size() < kLayerLength || g.size() > kMaxCloudNotObservedLength || entry < 0 ||
      entry >= kCloudNotObservedEntries)
    return false;
  const std::string_view cover = g.substr(0, 3);
  const std::string_view height = g.substr(3, 3);
  const std::string_view type = g.substr(kLayerLength);
  const bool heightObserved = allDigits(height, 3);
  if (!isCoverOrNotObserved(cover) || (!heightObserved && height != kNotObserved) ||
      !isCloudTypeOrNotObserved(type))
    return false;
  if (cover != kNotObserved && heightObserved && type != kNotObserved) return false;
  CloudLayer& layer = m.cloudNotObserved[entry];
  setText(layer.cloudType, cover);
  setText(layer.cloudHgtChar, height);
  setText(layer.otherCldPhenom, type);
  layer.cloudHgtMeters = heightObserved ? hundredsToMeters(threeFigures(height)) : MAXINT;
  ++index;
  ++entry;
  return true;
}

}  // namespace skyglean
