// Visibility remarks: tower and surface visibility, variable prevailing visibility and
// visibility at a second site. Values are written as a whole number, a fraction, or a
// whole number with a fraction in the next group (2, 3/4, 1 1/2).
#include <optional>
#include <string_view>

#include "lex/numeric.h"
#include "lex/statute_miles.h"
#include "remarks/common.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A whole number and a fraction as one value: summed exactly, rounded once on storing.
float sum(int whole, float fraction) {
  return wholeAndFraction(whole, fraction, Summing::RoundedOnce);
}

// "TWR VIS v" and "SFC VIS v": the keyword and "VIS" are passed over even when the
// value does not fit, so the decoders after this one see the group behind them.
bool parseKeywordVsby(Groups g, std::string_view keyword, float& field, int& index) {
  if (g[0] != keyword) return false;
  if (g[1].empty()) return false;
  if (g[1] != kVisibilityKeyword) {
    index += 1;
    return false;
  }
  if (g[2].empty()) return false;
  if (const std::optional<int> whole = readWholeMiles(g[2])) {
    if (const auto fraction = fractionGroup(g[3])) {
      field = sum(*whole, *fraction);
      index += 4;
    } else {
      field = static_cast<float>(*whole);
      index += 3;
    }
    return true;
  }
  if (const auto fraction = fractionGroup(g[2])) {
    field = *fraction;
    index += 3;
    return true;
  }
  index += 2;
  return false;
}

// A bound of the variable visibility is written in statute miles, which take at most
// three figures; four or more (VIS 1400V9999) are metres, and the remark is refused
// rather than read as miles.
constexpr std::size_t kMilesFiguresAtMost = 3;
bool isMiles(std::string_view digits) { return digits.size() <= kMilesFiguresAtMost; }

// The n/dVm form: a fraction minimum, then a whole maximum, in one group. The 'V' may
// have at most four characters before it and the '/' must stand before the 'V'.
struct FractionToWhole {
  float minimum;
  int maximum;
};

constexpr std::size_t kVAtMost = 4;  // characters before the 'V'

std::optional<FractionToWhole> fractionToWhole(std::string_view g) {
  const std::optional<Fraction> minimum = readFraction(g, kFractionBeforeV);
  if (!minimum || g.size() - minimum->afterUnit.size() - 1 > kVAtMost) return std::nullopt;
  const std::optional<int> maximum = readWholeMiles(minimum->afterUnit, 0);
  if (!maximum || !isMiles(minimum->afterUnit)) return std::nullopt;
  return FractionToWhole{minimum->value, *maximum};
}

// The maximum's whole part m, completed by an optional fraction group at g[next].
void storeMaximum(Groups g, int next, int m, DecodedMetar& rec, int& index) {
  if (const auto fraction = fractionGroup(g[next])) {
    rec.maxVsbyVar = sum(m, *fraction);
    index += next + 1;
  } else {
    rec.maxVsbyVar = static_cast<float>(m);
    index += next;
  }
}

// A runway group of a second site: "RY" or "RWY", then letters and digits. A name too
// long for the field is refused rather than cut, since a cut runway name names another
// runway.
bool isSecondSite(std::string_view g, const DecodedMetar& m) {
  return beginsWithRunway(g) && allAlnum(g, -1) && g.size() < sizeof m.vsby2ndSiteLoc;
}

}  // namespace

bool parseRmkTowerVsby(Groups groups, DecodedMetar& m, int& index) {
  return parseKeywordVsby(groups, kTowerKeyword, m.towerVsby, index);
}

bool parseRmkSurfaceVsby(Groups groups, DecodedMetar& m, int& index) {
  return parseKeywordVsby(groups, kSurfaceKeyword, m.surfaceVsby, index);
}

bool parseRmkVariableVsby(Groups g, DecodedMetar& m, int& index) {
  if (g[0] != kVisibilityKeyword || g[1].empty()) return false;
  const std::string_view first = g[1];
  const std::optional<int> whole = readWholeMiles(first);
  const std::size_t v = first.find('V');
  if (v == npos && !whole) return false;

  // 1 1/2V2 [1/2]
  if (whole) {
    const auto range = fractionToWhole(g[2]);
    if (!range || !isMiles(first)) return false;
    m.minVsbyVar = sum(*whole, range->minimum);
    storeMaximum(g, 3, range->maximum, m, index);
    return true;
  }

  // 1V2 [1/2]
  const std::string_view before = first.substr(0, v);
  const std::string_view after = first.substr(v + 1);
  const std::optional<int> low = readWholeMiles(before, 0);
  const std::optional<int> high = readWholeMiles(after, 0);
  if (low && high) {
    if (!isMiles(before) || !isMiles(after)) return false;
    m.minVsbyVar = static_cast<float>(*low);
    storeMaximum(g, 2, *high, m, index);
    return true;
  }

  // 1/2V2 [1/2]
  const auto range = fractionToWhole(first);
  if (!range) return false;
  m.minVsbyVar = range->minimum;
  storeMaximum(g, 2, range->maximum, m, index);
  return true;
}

bool parseRmkVsby2ndSite(Groups g, DecodedMetar& m, int& index) {
  if (g[0] != kVisibilityKeyword || g[1].empty()) return false;

  if (const std::optional<int> whole = readWholeMiles(g[1])) {
    if (g[2].empty()) return false;
    if (g[2].find('/') != npos) {
      const auto fraction = fractionGroup(g[2]);
      if (!fraction || !isSecondSite(g[3], m)) return false;
      m.vsby2ndSite = sum(*whole, *fraction);
      setText(m.vsby2ndSiteLoc, g[3]);
      index += 4;
      return true;
    }
    if (!isSecondSite(g[2], m)) return false;
    m.vsby2ndSite = static_cast<float>(*whole);
    setText(m.vsby2ndSiteLoc, g[2]);
    index += 3;
    return true;
  }

  const auto fraction = fractionGroup(g[1]);
  if (!fraction || !isSecondSite(g[2], m)) return false;
  m.vsby2ndSite = *fraction;
  setText(m.vsby2ndSiteLoc, g[2]);
  index += 3;
  return true;
}

}  // namespace skyglean
