// Cloud, ceiling and obscuration remarks: the surface-based obscuration (-X...), the
// ceiling (CIGNO, CIGhhh, CIGEhhh), the variable sky condition (cover V cover), the
// obscuration aloft (phenomena followed by cover and height) and the synoptic cloud
// types (8/LMH).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "lex/code_index.h"
#include "lex/numeric.h"
#include "remarks/common.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

// A surface-based obscuration group is read through a scan of at most this many
// characters after "-X" (the phenomena and the eighths digit).
constexpr std::size_t kSfcObscurScanMax = 11;

bool threeDigits(std::string_view text) { return text.size() == 3 && allDigits(text, 3); }

}  // namespace

bool parseRmkSfcObscuration(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() < 4 || !group.starts_with(kSfcObscurationLead) || !isDigit(group.back())) {
    return false;
  }
  const std::string_view w = group.substr(kSfcObscurationLead.size());
  // Longer than the scan can hold: refused whole rather than read in part.
  if (w.size() > kSfcObscurScanMax) return false;

  const std::string_view phenomena = w.substr(0, w.size() - 1);
  std::size_t pos = 0;
  std::size_t stored = 0;
  while (pos < phenomena.size() && stored < std::size(m.sfcObscuration)) {
    const std::string_view code = leadingCode<obscurationPhenomena>(phenomena.substr(pos));
    if (code.empty()) {
      // The phenomena read so far stay; the eighths are not set.
      index += 1;
      return false;
    }
    setText(m.sfcObscuration[stored], code);
    ++stored;
    pos += code.size();
  }
  m.sfcObscurOktas = group.back() - '0';
  index += 1;
  return true;
}

bool parseRmkCeiling(std::string_view group, DecodedMetar& m, int& index) {
  if (!group.starts_with(kCeilingKeyword) || group.size() < 5) return false;
  if (group == "CIGNO") {
    m.cigNo = 1;
    index += 1;
    return true;
  }
  const std::string_view r = group.substr(kCeilingKeyword.size());
  if (r.size() == 3) {
    if (!threeDigits(r)) return false;
    m.ceiling = hundredsToFeet(decimalValue(r));
    index += 1;
    return true;
  }
  if (r.size() == 4 && r[0] == 'E' && threeDigits(r.substr(1))) {
    m.estimatedCeiling = hundredsToFeet(charsToInt(r.substr(1), 3));
    index += 1;
    return true;
  }
  return false;
}

bool parseRmkVrbSkyCond(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view lower = groups[0];
  const std::string_view c1 = leadingCode<kCloudCovers>(lower);
  if (c1.empty()) return false;
  if (groups[1] != "V") return false;
  const std::string_view upper = groups[2];
  if (upper.empty()) return false;
  const std::string_view c2 = leadingCode<kCloudCovers>(upper);
  if (c2.empty()) {
    index += 2;
    return false;
  }

  if (lower.size() == 6) {
    // A layer with a height: stored only when the height is three digits.
    const std::string_view height = lower.substr(3);
    if (threeDigits(height)) {
      setText(m.vrbSkyBelow, c1);
      setText(m.vrbSkyAbove, c2);
      m.vrbSkyLayerHgt = hundredsToFeet(charsToInt(height, 3));
    }
  } else {
    setText(m.vrbSkyBelow, c1);
    setText(m.vrbSkyAbove, c2);
  }
  index += 3;
  return true;
}

bool parseRmkObscurAloft(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view phenomena = groups[0];
  if (phenomena.empty()) return false;
  for (std::size_t pos = 0; pos < phenomena.size();) {
    const std::string_view code = leadingCode<obscurationPhenomena>(phenomena.substr(pos));
    if (code.empty()) return false;
    pos += code.size();
  }

  const std::string_view layer = groups[1];
  if (layer.size() != 6) return false;
  const std::string_view height = layer.substr(3);
  if (leadingCode<kCloudCovers>(layer).empty() || !threeDigits(height) || height == "000") {
    // Not a layer aloft. A surface layer (000) is the partial-obscuration remark, whose
    // decoder takes it in the next pass together with this phenomenon: step past the
    // phenomenon only.
    index += 1;
    return true;
  }

  // Too long for the record: refused rather than stored cut.
  if (phenomena.size() >= sizeof m.obscurAloftPhenom) return false;
  setText(m.obscurAloftPhenom, phenomena);
  setText(m.obscurAloftSkyCond, layer.substr(0, 3));
  m.obscurAloftHgt = hundredsToFeet(charsToInt(height, 3));
  index += 2;
  return true;
}

bool parseRmkSynopticCloud(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() != 5 || !group.starts_with(kSynopticCloudLead)) return false;
  const auto cloudChar = [](char c) { return isDigit(c) || c == '/'; };
  if (!std::all_of(group.begin() + 2, group.end(), cloudChar)) return false;
  setText(m.synopticCloudGroup, group);
  m.cloudLow = group[2];
  m.cloudMedium = group[3];
  m.cloudHigh = group[4];
  index += 1;
  return true;
}

}  // namespace skyglean
