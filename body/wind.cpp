// The surface wind group (dddff[f][Gff[f]] with a unit, or VRB for the direction)
// and the group giving the bounds of a varying direction (dddVddd).
#include <optional>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// The units a wind group may carry. A group holding several is read with the first of
// this list that occurs in it anywhere, so KMH is looked for before KT.
constexpr std::string_view kWindUnits[] = {"KMH", "KT", "MPS"};

constexpr std::size_t kDirectionDigits = 3;  // ddd, or the VRB in its place
static_assert(kVariableWind.size() == kDirectionDigits, "the speed begins at the same place");
constexpr char kGustMark = 'G';

// A part of the group that was not reported is coded as slashes in its place: three
// for the direction, two for the speed or the gust (///05KT, 280//KT, 09010G//KT).
constexpr char kNotReported = kWindNotReported;
constexpr std::size_t kNotReportedSpeed = 2;

bool notReported(std::string_view g, std::size_t at, std::size_t n) {
  if (g.size() < at + n) return false;
  for (std::size_t i = at; i < at + n; ++i) {
    if (g[i] != kNotReported) return false;
  }
  return true;
}

// The lengths a speed may have before a gust, and a gust itself.
bool isShortRun(std::size_t n) { return n == 2 || n == 3; }
bool isSpeedPartLength(std::size_t n) { return n == 5 || n == 6; }

// The unit that begins exactly at `at`, or an empty view.
std::string_view unitAt(std::string_view g, std::size_t at) {
  for (const std::string_view unit : kWindUnits) {
    if (g.substr(at, unit.size()) == unit) return unit;
  }
  return {};
}

struct Wind {
  bool vrb = false;
  int dir = MAXINT;
  int speed = 0;
  int gust = MAXINT;
  std::string_view unit;
};

// The group is read in one pass from its start: the direction (three digits or VRB),
// the speed digits, a G and the gust digits, then the unit. The unit a group counts
// with is the first of kWindUnits found anywhere in it, and nothing before the unit
// is allowed but those digits and the G: so the unit must stand right there, no unit
// earlier in kWindUnits may occur behind it, and without a gust no G may either.
std::optional<Wind> readWind(std::string_view g) {
  if (g.size() < kMinWindLength) return std::nullopt;
  Wind w;
  w.vrb = g.starts_with(kVariableWind);
  // The direction takes the first three characters: a unit among them leaves no room
  // for a speed.
  const bool noDirection = !w.vrb && notReported(g, 0, kDirectionDigits);
  if (!w.vrb && !noDirection && !allDigits(g, static_cast<int>(kDirectionDigits)))
    return std::nullopt;
  // A speed not reported stands as two slashes; a group with neither a direction nor
  // a speed reports no wind (/////KT).
  const bool noSpeed = notReported(g, kDirectionDigits, kNotReportedSpeed);
  if (noSpeed && (noDirection || w.vrb)) return std::nullopt;
  const DigitRun speed = noSpeed ? DigitRun{kDirectionDigits + kNotReportedSpeed, MAXINT}
                                 : digitRunAt(g, kDirectionDigits);
  const std::size_t speedEnd = speed.end;
  if (speedEnd == g.size() || (noDirection && speedEnd == kDirectionDigits)) return std::nullopt;
  std::size_t unitStart = speedEnd;
  const bool gusty = g[speedEnd] == kGustMark;
  if (gusty) {
    // A gust not reported leaves the gust missing, as a group without one does.
    const DigitRun gust = notReported(g, speedEnd + 1, kNotReportedSpeed)
                              ? DigitRun{speedEnd + 1 + kNotReportedSpeed, MAXINT}
                              : digitRunAt(g, speedEnd + 1);
    if (!isSpeedPartLength(speedEnd) || !isShortRun(gust.end - speedEnd - 1)) return std::nullopt;
    w.gust = gust.clamped();
    unitStart = gust.end;
  } else if ((w.vrb || noSpeed) && !isSpeedPartLength(speedEnd)) {
    // Only an all-digit run before the unit may be of any length.
    return std::nullopt;
  }
  w.unit = unitAt(g, unitStart);
  if (w.unit.empty()) return std::nullopt;

  const std::string_view behind = g.substr(unitStart + w.unit.size());
  if (!behind.empty()) {
    if (!gusty && findChar(behind, kGustMark) != std::string_view::npos) return std::nullopt;
    for (const std::string_view earlier : kWindUnits) {
      if (earlier == w.unit) break;
      if (behind.find(earlier) != std::string_view::npos) return std::nullopt;
    }
  }
  if (!w.vrb && !noDirection) {
    // A direction past 360 degrees is none the group can hold (37005KT).
    w.dir = threeFigures(g);
    if (!kWindDirectionRange.holds(w.dir)) return std::nullopt;
  }
  w.speed = speed.clamped();
  return w;
}

bool storeWind(const std::optional<Wind>& w, DecodedMetar& m, int& index) {
  if (!w || !setText(m.windUnits, w->unit)) return false;
  // The group writes the whole wind, so that no field shows what it held before.
  m.windVrb = w->vrb ? 1 : 0;
  m.windDir = w->dir;
  m.windSpeed = w->speed;
  m.windGust = w->gust;
  ++index;
  return true;
}

}  // namespace

bool parseWind(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  return storeWind(readWind(group), m, index);
}

bool parseVariableWindDir(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  const std::size_t v = findChar(group, kDirectionRangeMark);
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
