// Sector visibility (VIS dir[whole] [fraction], VIS dir whole|fraction|whole fraction),
// hail (GR [size], GS) and virga (VIRGA [dir]).
#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Two-letter octants are tried first, so NE1 reads as NE and not as N.
constexpr std::array<std::string_view, 8> kSectorDirections = {
    "NE", "SE", "NW", "SW", "N", "E", "S", "W",
};

// Less than a quarter of an inch.
constexpr float kHailBelowQuarterInch = 0.125f;

// A fraction group: digits, '/', digits (either side may be empty). A zero denominator
// is no fraction: the group is then refused wherever it would be read as one.
std::optional<float> fractionGroup(std::string_view group) {
  const std::size_t slash = group.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  if (!allDigits(group.substr(0, slash), -1) || !allDigits(group.substr(slash + 1), -1)) {
    return std::nullopt;
  }
  return fractionValue(group);
}

int wholeValue(std::string_view digits) {
  const std::size_t n = std::min<std::size_t>(digits.size(), INT_MAX);
  return charsToInt(digits, static_cast<int>(n));
}

}  // namespace

bool parseRmkSectorVsby(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kVisibilityKeyword) return false;
  const std::string_view sector = groups[1];
  if (sector.empty()) return false;

  std::string_view dir;
  for (const std::string_view d : kSectorDirections) {
    if (sector.starts_with(d)) {
      dir = d;
      break;
    }
  }
  if (dir.empty()) return false;
  // Anything but digits after the octant (N1/2, NNE2) gives no whole number to read.
  const std::string_view rest = sector.substr(dir.size());
  if (!allDigits(rest, -1)) return false;

  // The octant alone (VIS NE 1 1/2, the usual way of writing it): the value stands in
  // the groups after it, a whole number, a fraction, or both; without one there is no
  // sector visibility.
  if (rest.empty()) {
    const std::string_view value = groups[2];
    if (!value.empty() && allDigits(value, -1)) {
      const int whole = wholeValue(value);
      const std::optional<float> fraction = fractionGroup(groups[3]);
      setText(m.sectorVsbyDir, dir);
      m.sectorVsby = fraction ? *fraction + static_cast<float>(whole) : static_cast<float>(whole);
      index += fraction ? 4 : 3;
      return true;
    }
    const std::optional<float> fraction = fractionGroup(value);
    if (!fraction) return false;
    setText(m.sectorVsbyDir, dir);
    m.sectorVsby = *fraction;
    index += 3;
    return true;
  }

  // The whole miles joined to the octant (VIS NE2 1/2), with an optional fraction.
  const float whole = static_cast<float>(decimalValue(rest));
  const std::string_view next = groups[2];
  if (next.empty()) return false;
  if (next.find('/') == std::string_view::npos) {
    setText(m.sectorVsbyDir, dir);
    m.sectorVsby = whole;
    index += 2;
    return true;
  }
  const std::optional<float> fraction = fractionGroup(next);
  if (!fraction) return false;
  setText(m.sectorVsbyDir, dir);
  m.sectorVsby = *fraction + whole;
  index += 3;
  return true;
}

bool parseRmkHail(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] == kSmallHailKeyword) {
    m.hail = 1;
    index += 1;
    return true;
  }
  if (groups[0] != kHailKeyword) return false;
  const std::string_view size = groups[1];
  if (size.empty()) return false;

  if (size.find('/') != std::string_view::npos) {
    m.hail = 1;
    if (size == "M1/4") {
      m.hailSize = kHailBelowQuarterInch;
      index += 2;
      return true;
    }
    if (const std::optional<float> fraction = fractionGroup(size)) {
      m.hailSize = *fraction;
      index += 2;
      return true;
    }
    index += 1;
    return true;
  }

  m.hail = 1;
  if (!allDigits(size, -1)) {
    // GR alone; the group after it is left to the other decoders.
    index += 1;
    return true;
  }
  m.hailSize = static_cast<float>(wholeValue(size));
  const std::string_view next = groups[2];
  if (!next.empty()) {
    if (const std::optional<float> fraction = fractionGroup(next)) {
      m.hailSize = m.hailSize + *fraction;
      index += 3;
      return true;
    }
  }
  index += 2;
  return true;
}

bool parseRmkVirga(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kVirgaKeyword) return false;
  m.virga = 1;
  index += 1;
  const std::string_view dir = groups[1];
  if (dir.empty()) return true;
  if (isCompassDirection(dir)) {
    setText(m.virgaDir, dir);
    index += 1;
  }
  return true;
}

}  // namespace skyglean
