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
  // Less than a fraction (M1/4).
  if (const auto below = readBelowFraction(g[2], kFractionGroup)) {
    field = below->value;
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

// The lower bound written as a fraction before the V (1/2V2, the 1/2V2 of 1 1/2V2) or,
// in the remark's first group, as less than a fraction (M1/4V3). At most four
// characters, the mark aside, stand before the V.
constexpr std::size_t kVAtMost = 4;

std::optional<Fraction> fractionBeforeV(std::string_view g, bool mayBeBelow) {
  std::size_t mark = 0;
  std::optional<Fraction> lower = readFraction(g, kFractionBeforeV);
  if (!lower && mayBeBelow) {
    lower = readBelowFraction(g, kFractionBeforeV);
    mark = 1;
  }
  if (!lower || g.size() - lower->afterUnit.size() - 1 - mark > kVAtMost) return std::nullopt;
  return lower;
}

// The upper bound behind the V: whole miles, completed by an optional fraction group at
// g[next] (2, 2 1/2), or a fraction alone (3/4). Stores the range and moves the index
// only when the bound is one of these.
bool storeRange(float minimum, std::string_view upper, Groups g, int next, DecodedMetar& rec,
                int& index) {
  if (const std::optional<int> whole = readWholeMiles(upper, 0)) {
    if (!isMiles(upper)) return false;
    if (const auto fraction = fractionGroup(g[next])) {
      rec.maxVsbyVar = sum(*whole, *fraction);
      index += next + 1;
    } else {
      rec.maxVsbyVar = static_cast<float>(*whole);
      index += next;
    }
  } else if (const auto fraction = fractionGroup(upper)) {
    rec.maxVsbyVar = *fraction;
    index += next;
  } else {
    return false;
  }
  rec.minVsbyVar = minimum;
  return true;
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

  // 1 1/2V2 [1/2], 1 1/2V3/4
  if (whole) {
    const std::optional<Fraction> lower = fractionBeforeV(g[2], false);
    if (!lower || !isMiles(first)) return false;
    return storeRange(sum(*whole, lower->value), lower->afterUnit, g, 3, m, index);
  }

  // 1V2 [1/2], 2V3/4
  const std::string_view before = first.substr(0, v);
  if (const std::optional<int> low = readWholeMiles(before, 0)) {
    if (!isMiles(before)) return false;
    return storeRange(static_cast<float>(*low), first.substr(v + 1), g, 2, m, index);
  }

  // 1/2V2 [1/2], 1/2V3/4, M1/4V3
  const std::optional<Fraction> lower = fractionBeforeV(first, true);
  if (!lower) return false;
  return storeRange(lower->value, lower->afterUnit, g, 2, m, index);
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
