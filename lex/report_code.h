// The fixed tables of the report code that the body and the remarks both read: each is
// written here once, and the decoders of either section, their filters and their
// searches are derived from it.
#pragma once

#include <array>
#include <string_view>

namespace skyglean {

// The covers of a cloud layer (FEW020, BKN///, the remarks' BKN V OVC and the layer of
// an obscuration aloft). Three letters each; none is a prefix of another.
inline constexpr std::array<std::string_view, 4> kCloudCovers = {"FEW", "SCT", "BKN", "OVC"};

// The layer groups that stand for a partial obscuration: in the body after the present
// weather, and repeated in the remarks after the weather code that causes it.
inline constexpr std::array<std::string_view, 6> kPartialObscurationLayers = {
    "FEW///", "SCT///", "BKN///", "FEW000", "SCT000", "BKN000",
};

// One of the partial-obscuration layer groups (whole text, exact).
constexpr bool isPartialObscurationLayer(std::string_view group) noexcept {
  for (const std::string_view layer : kPartialObscurationLayers) {
    if (group == layer) return true;
  }
  return false;
}

// The eight compass words.
inline constexpr std::array<std::string_view, 8> kCompassWords = {
    "N", "NE", "E", "SE", "S", "SW", "W", "NW",
};

// One of the compass words (whole text, exact).
constexpr bool isCompassDirection(std::string_view text) noexcept {
  for (const std::string_view w : kCompassWords) {
    if (text == w) return true;
  }
  return false;
}

// The longest compass word the text begins with (NE1 begins with NE, not with N); empty
// when it begins with none.
constexpr std::string_view leadingCompassWord(std::string_view text) noexcept {
  std::string_view found;
  for (const std::string_view w : kCompassWords) {
    if (w.size() > found.size() && text.starts_with(w)) found = w;
  }
  return found;
}

}  // namespace skyglean
