// The state of a runway: R26/710145 (deposit 7, extent 1, depth 01, braking 45),
// R17/2///95 with figures not reported, R30/CLRD70 (cleared, braking 70), the older
// form 24290055 without R and slash, and R/SNOCLO for an aerodrome closed by snow.
#include "body/decoders.h"
#include "body/runway_groups.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr std::size_t kStateFigures = 6;  // deposit, extent, depth, braking
constexpr std::size_t kDesignatorDigits = kRunwayStateFigures - kStateFigures;

constexpr bool figureOrSlash(char c) { return isDigit(c) || c == '/'; }

// A deposit or extent figure: missing (0) when not reported.
constexpr char figure(char c) { return c == '/' ? '\0' : c; }

}  // namespace

bool parseRunwayState(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (group == kSnowClosed) {
    m.runwaysSnowClosed = 1;
    ++index;
    return true;
  }
  std::string_view designator;
  std::string_view figures;
  if (group.size() == kRunwayStateFigures &&
      allDigits(group, static_cast<int>(kDesignatorDigits))) {
    designator = group.substr(0, kDesignatorDigits);
    figures = group.substr(kDesignatorDigits);
  } else if (!group.empty() && group[0] == kRunwayStateLead) {
    const std::size_t slash = runway::slashAfterRunway(group);
    if (slash == std::string_view::npos) return false;
    designator = group.substr(1, slash - 1);
    figures = group.substr(slash + 1);
  } else {
    return false;
  }

  RunwayState s{};
  s.depth = MAXINT;
  s.braking = MAXINT;
  if (figures.size() == kRunwayCleared.size() + 2 && figures.starts_with(kRunwayCleared)) {
    s.cleared = 1;
    if (!runway::codePair(figures.substr(kRunwayCleared.size()), s.braking)) return false;
  } else {
    if (figures.size() != kStateFigures || !figureOrSlash(figures[0]) || !figureOrSlash(figures[1]))
      return false;
    if (!runway::codePair(figures.substr(2, 2), s.depth) ||
        !runway::codePair(figures.substr(4, 2), s.braking))
      return false;
    s.deposit = figure(figures[0]);
    s.extent = figure(figures[1]);
  }
  if (entry < 0 || entry >= kRunwayStates) return false;
  setText(s.runwayDesignator, designator);
  m.runwayState[entry] = s;
  ++index;
  ++entry;
  return true;
}

}  // namespace skyglean
