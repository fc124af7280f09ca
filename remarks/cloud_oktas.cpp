// Cloud types and the eighths of the sky each covers: a group of layers (SC4AC2,
// FG2SC6, SC1AS0) or one layer with its height (1CU010).
#include <array>
#include <iterator>
#include <string_view>

#include "lex/code_index.h"
#include "lex/numeric.h"
#include "record/text_fields.h"
#include "remarks/common.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

constexpr int kEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::cloudOktas)>);

// A layer's type: a cloud type, or a weather code that hides part of the sky (FG, SN,
// BLSN); a code with an intensity sign names no layer.
std::string_view layerTypeAt(std::string_view text) {
  const std::string_view cloud = leadingCode<kCloudTypes>(text);
  if (!cloud.empty()) return cloud;
  const std::string_view code = leadingCode<recentWxCodes>(text);
  return code.empty() || !isAlpha(code[0]) ? std::string_view{} : code;
}

bool isOktas(char c) { return c >= '0' && c <= kMostLayerOktas; }

}  // namespace

bool parseRmkCloudOktas(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (group.empty() || entry < 0) return false;
  // Read through once to know that every layer is one and that all fit; then stored.
  int layers = 0;
  for (std::size_t pos = 0; pos < group.size(); ++layers) {
    const std::string_view type = layerTypeAt(group.substr(pos));
    pos += type.size();
    if (type.empty() || pos >= group.size() || !isOktas(group[pos])) return false;
    ++pos;
  }
  if (layers > kEntries - entry) return false;
  for (std::size_t pos = 0; pos < group.size(); ++entry) {
    const std::string_view type = layerTypeAt(group.substr(pos));
    CloudOktas& layer = m.cloudOktas[entry];
    setText(layer.cloudType, type);
    pos += type.size();
    layer.oktas = group[pos] - '0';
    ++pos;
  }
  ++index;
  return true;
}

bool parseRmkCloudLayerOktas(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (group.size() < kMinOktasLayerLength || group.size() > kMaxOktasLayerLength || entry < 0 ||
      entry >= kEntries)
    return false;
  if (group[0] < kFewestLayerOktas || group[0] > kMostLayerOktas) return false;
  const std::string_view type = leadingCode<kCloudTypes>(group.substr(1));
  const std::string_view height = group.substr(1 + type.size());
  if (type.empty() || !isFigures(height, 3)) return false;
  CloudOktas& layer = m.cloudOktas[entry];
  setText(layer.cloudType, type);
  layer.oktas = group[0] - '0';
  layer.cloudHgtFt = hundredsToFeet(threeFigures(height));
  ++entry;
  ++index;
  return true;
}

}  // namespace skyglean
