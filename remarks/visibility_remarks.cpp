// Visibility remarks: tower and surface visibility, variable prevailing visibility and
// visibility at a second site. Values are written as a whole number, a fraction, or a
// whole number with a fraction in the next group (2, 3/4, 1 1/2).
#include <optional>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A group of digits only.
bool isWholeGroup(std::string_view g) { return !g.empty() && allDigits(g, -1); }

int wholeValue(std::string_view g) { return decimalValue(g); }

// A fraction group: digits before the first '/', digits after it, and a denominator
// that is not zero (1/0 is no visibility and must not turn into an infinity).
std::optional<float> fractionGroup(std::string_view g) {
  const std::size_t slash = g.find('/');
  if (slash == npos) return std::nullopt;
  if (!allDigits(g.substr(0, slash), -1) || !allDigits(g.substr(slash + 1), -1)) {
    return std::nullopt;
  }
  return fractionValue(g);
}

// A whole number and a fraction as one value: summed exactly, rounded once on storing.
float sum(int whole, float fraction) {
  return static_cast<float>(static_cast<double>(whole) + static_cast<double>(fraction));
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
  if (isWholeGroup(g[2])) {
    const int whole = wholeValue(g[2]);
    if (const auto fraction = fractionGroup(g[3])) {
      field = sum(whole, *fraction);
      index += 4;
    } else {
      field = static_cast<float>(whole);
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

std::optional<FractionToWhole> fractionToWhole(std::string_view g) {
  const std::size_t v = g.find('V');
  const std::size_t slash = g.find('/');
  if (v == npos || slash == npos || slash > v || v > 4) return std::nullopt;
  const std::string_view before = g.substr(0, slash);
  const std::string_view between = g.substr(slash + 1, v - slash - 1);
  const std::string_view after = g.substr(v + 1);
  if (!allDigits(before, -1) || !allDigits(between, -1) || !allDigits(after, -1) ||
      !isMiles(after)) {
    return std::nullopt;
  }
  const auto minimum = fractionValue(g.substr(0, v));
  if (!minimum) return std::nullopt;
  return FractionToWhole{*minimum, wholeValue(after)};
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

// A runway group of a second site: "RY" then letters and digits. A name too long for
// the field is refused rather than cut, since a cut runway name names another runway.
bool isSecondSite(std::string_view g, const DecodedMetar& m) {
  return g.substr(0, 2) == "RY" && allAlnum(g, -1) && g.size() < sizeof m.vsby2ndSiteLoc;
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
  const bool whole = isWholeGroup(first);
  const std::size_t v = first.find('V');
  if (v == npos && !whole) return false;

  // 1 1/2V2 [1/2]
  if (whole) {
    const auto range = fractionToWhole(g[2]);
    if (!range || !isMiles(first)) return false;
    m.minVsbyVar = sum(wholeValue(first), range->minimum);
    storeMaximum(g, 3, range->maximum, m, index);
    return true;
  }

  // 1V2 [1/2]
  const std::string_view before = first.substr(0, v);
  const std::string_view after = first.substr(v + 1);
  if (allDigits(before, -1) && allDigits(after, -1)) {
    if (!isMiles(before) || !isMiles(after)) return false;
    m.minVsbyVar = static_cast<float>(wholeValue(before));
    storeMaximum(g, 2, wholeValue(after), m, index);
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

  if (isWholeGroup(g[1])) {
    const int whole = wholeValue(g[1]);
    if (g[2].empty()) return false;
    if (g[2].find('/') != npos) {
      const auto fraction = fractionGroup(g[2]);
      if (!fraction || !isSecondSite(g[3], m)) return false;
      m.vsby2ndSite = sum(whole, *fraction);
      setText(m.vsby2ndSiteLoc, g[3]);
      index += 4;
      return true;
    }
    if (!isSecondSite(g[2], m)) return false;
    m.vsby2ndSite = static_cast<float>(whole);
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
