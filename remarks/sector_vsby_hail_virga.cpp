// Sector visibility (VIS dir[whole] [fraction], VIS dir whole|fraction|whole fraction),
// hail (GR [size], GS) and virga (VIRGA [dir]).
#include <optional>
#include <string_view>

#include "lex/numeric.h"
#include "lex/report_code.h"
#include "lex/statute_miles.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Less than a quarter of an inch.
constexpr float kHailBelowQuarterInch = 0.125f;

// A whole number and a fraction group (2 1/2): added in single precision. A fraction
// with a zero denominator is no fraction: the group is refused wherever it would be read
// as one.
float sum(int whole, float fraction) {
  return wholeAndFraction(whole, fraction, Summing::InSinglePrecision);
}

}  // namespace

bool parseRmkSectorVsby(Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != kVisibilityKeyword) return false;
  const std::string_view sector = groups[1];
  if (sector.empty()) return false;

  // NE1 reads as NE and not as N.
  const std::string_view dir = leadingCompassWord(sector);
  if (dir.empty()) return false;
  // Anything but digits after the octant (N1/2, NNE2) gives no whole number to read.
  const std::string_view rest = sector.substr(dir.size());
  const std::optional<int> joined = readWholeMiles(rest, 0);
  if (!joined) return false;

  // The octant alone (VIS NE 1 1/2, the usual way of writing it): the value stands in
  // the groups after it, a whole number, a fraction, or both; without one there is no
  // sector visibility.
  if (rest.empty()) {
    const std::string_view value = groups[2];
    if (const std::optional<int> whole = readWholeMiles(value)) {
      const std::optional<float> fraction = fractionGroup(groups[3]);
      setText(m.sectorVsbyDir, dir);
      m.sectorVsby = fraction ? sum(*whole, *fraction) : static_cast<float>(*whole);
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
  const std::string_view next = groups[2];
  if (next.empty()) return false;
  if (next.find('/') == std::string_view::npos) {
    setText(m.sectorVsbyDir, dir);
    m.sectorVsby = static_cast<float>(*joined);
    index += 2;
    return true;
  }
  const std::optional<float> fraction = fractionGroup(next);
  if (!fraction) return false;
  setText(m.sectorVsbyDir, dir);
  m.sectorVsby = sum(*joined, *fraction);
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
  const std::optional<int> whole = readWholeMiles(size);
  if (!whole) {
    // GR alone; the group after it is left to the other decoders.
    index += 1;
    return true;
  }
  m.hailSize = static_cast<float>(*whole);
  const std::string_view next = groups[2];
  if (!next.empty()) {
    if (const std::optional<float> fraction = fractionGroup(next)) {
      m.hailSize = sum(*whole, *fraction);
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
