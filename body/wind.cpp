// The surface wind group (dddff[f][Gff[f]] with a unit, or VRB for the direction)
// and the group giving the bounds of a varying direction (dddVddd).
#include <optional>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// Searched in this order: KMH before KT, so that neither hides the other.
constexpr std::string_view kWindUnits[] = {"KMH", "KT", "MPS"};

constexpr std::string_view kVariable = "VRB";

bool startsWithVrb(std::string_view group) {
  return group.substr(0, kVariable.size()) == kVariable;
}

struct UnitAt {
  std::string_view unit;
  std::size_t at = std::string_view::npos;
};

// The first KMH anywhere in the group, else the first KT, else the first MPS: the
// order of kWindUnits, found in one pass over the group's few characters instead of
// one library search per unit.
UnitAt findUnit(std::string_view g) {
  const std::size_t n = g.size();
  if (n > kInPlaceScan) {
    // A long text is searched with the library's vector searches, unit by unit.
    for (const std::string_view candidate : kWindUnits) {
      const std::size_t at = g.find(candidate);
      if (at != std::string_view::npos) return {candidate, at};
    }
    return {};
  }
  std::size_t kt = std::string_view::npos;
  std::size_t mps = std::string_view::npos;
  for (std::size_t i = 0; i < n; ++i) {
    if (g[i] == 'K') {
      if (i + 3 <= n && g[i + 1] == 'M' && g[i + 2] == 'H') return {kWindUnits[0], i};
      if (kt == std::string_view::npos && i + 2 <= n && g[i + 1] == 'T') kt = i;
    } else if (g[i] == 'M') {
      if (mps == std::string_view::npos && i + 3 <= n && g[i + 1] == 'P' && g[i + 2] == 'S')
        mps = i;
    }
  }
  if (kt != std::string_view::npos) return {kWindUnits[1], kt};
  if (mps != std::string_view::npos) return {kWindUnits[2], mps};
  return {};
}

// dddff or VRBff with a speed of 2 or 3 digits: the part before a gust.
bool isSpeedPart(std::string_view part) {
  if (part.size() != 5 && part.size() != 6) return false;
  if (allDigits(part, -1)) return true;
  return startsWithVrb(part) && allDigits(part.substr(kVariable.size()), -1);
}

// The unit when `rest` is exactly one of the units, else an empty view.
std::string_view wholeUnit(std::string_view rest) {
  if (rest.size() == 2)
    return rest[0] == 'K' && rest[1] == 'T' ? kWindUnits[1] : std::string_view{};
  if (rest.size() != 3) return {};
  if (rest[0] == 'K' && rest[1] == 'M' && rest[2] == 'H') return kWindUnits[0];
  if (rest[0] == 'M' && rest[1] == 'P' && rest[2] == 'S') return kWindUnits[2];
  return {};
}

// Two or three digits at `at` and no digit after them: their value, and `at` moved
// past them. No value for any other run.
std::optional<int> speedDigits(std::string_view g, std::size_t& at) {
  std::size_t k = at;
  int v = 0;
  while (k < g.size() && k - at < 4 && isDigit(g[k])) v = v * 10 + (g[k++] - '0');
  if (k - at != 2 && k - at != 3) return std::nullopt;
  at = k;
  return v;
}

struct Wind {
  bool vrb = false;
  int dir = MAXINT;
  int speed = 0;
  int gust = MAXINT;
  std::string_view unit;
};

// The shapes nearly every report uses, dddff[f][Gff[f]] or VRBff[f][Gff[f]] followed
// by the unit and nothing else, read in one pass. Each is a group the general
// reading accepts with these same values; any other group has no value here.
std::optional<Wind> commonWind(std::string_view g) {
  if (g.size() < 7) return std::nullopt;
  Wind w;
  if (g[0] == 'V' && g[1] == 'R' && g[2] == 'B') {
    w.vrb = true;
  } else if (isDigit(g[0]) && isDigit(g[1]) && isDigit(g[2])) {
    w.dir = threeFigures(g);
  } else {
    return std::nullopt;
  }
  std::size_t at = 3;
  const std::optional<int> speed = speedDigits(g, at);
  if (!speed) return std::nullopt;
  w.speed = *speed;
  if (g[at] == 'G') {  // the unit is still to come, so `at` is inside the group
    ++at;
    const std::optional<int> gust = speedDigits(g, at);
    if (!gust) return std::nullopt;
    w.gust = *gust;
  }
  w.unit = wholeUnit(g.substr(at));
  if (w.unit.empty()) return std::nullopt;
  return w;
}

// Any other group, read step by step as the report code gives it.
std::optional<Wind> anyWind(std::string_view group) {
  if (group.size() < 7) return std::nullopt;

  const UnitAt found = findUnit(group);
  const std::string_view unit = found.unit;
  const std::size_t u = found.at;
  if (unit.empty()) return std::nullopt;
  // The direction takes the first three characters; a unit among them leaves no room
  // for a speed.
  if (u < 3) return std::nullopt;

  const bool vrb = startsWithVrb(group);
  int speed = 0;
  std::optional<int> gust;
  const std::size_t g = findChar(group, 'G');
  if (g != std::string_view::npos) {
    // A G behind the unit also lands here and fails the gust digits.
    if (g > u || !isSpeedPart(group.substr(0, g))) return std::nullopt;
    const std::size_t n = u - g - 1;
    if ((n != 2 && n != 3) || !allDigits(group.substr(g + 1), static_cast<int>(n)))
      return std::nullopt;
    speed = charsToInt(group.substr(3), static_cast<int>(g - 3));
    gust = charsToInt(group.substr(g + 1), static_cast<int>(n));
  } else {
    const std::string_view before = group.substr(0, u);
    if (!allDigits(before, -1)) {
      if (!vrb || (u != 5 && u != 6) || !allDigits(before.substr(kVariable.size()), -1)) {
        return std::nullopt;
      }
    }
    speed = charsToInt(group.substr(3), static_cast<int>(u - 3));
  }

  Wind w;
  w.vrb = vrb;
  w.dir = vrb ? MAXINT : charsToInt(group, 3);
  w.speed = speed;
  w.gust = gust.value_or(MAXINT);
  w.unit = unit;
  return w;
}

bool storeWind(const std::optional<Wind>& w, DecodedMetar& m, int& index) {
  if (!w || !setText(m.windUnits, w->unit)) return false;
  // The walk may offer a later wind group again after one it could not place: the
  // accepted group replaces the whole wind, so no gust or direction of the earlier
  // group shows under it.
  m.windVrb = w->vrb ? 1 : 0;
  m.windDir = w->dir;
  m.windSpeed = w->speed;
  m.windGust = w->gust;
  ++index;
  return true;
}

}  // namespace

bool parseWind(std::string_view group, DecodedMetar& m, int& index) {
  std::optional<Wind> w = commonWind(group);
  if (!w) w = anyWind(group);
  return storeWind(w, m, index);
}

bool parseWindStepByStep(std::string_view group, DecodedMetar& m, int& index) {
  return storeWind(anyWind(group), m, index);
}

bool parseVariableWindDir(std::string_view group, DecodedMetar& m, int& index) {
  const std::size_t v = findChar(group, 'V');
  if (v == std::string_view::npos) return false;
  const std::string_view before = group.substr(0, v);
  const std::string_view after = group.substr(v + 1);
  if (!allDigits(before, -1) || !allDigits(after, 3)) return false;
  m.minWindDir = decimalValue(before);
  m.maxWindDir = decimalValue(after);
  ++index;
  return true;
}

}  // namespace skyglean
