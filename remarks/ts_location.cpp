// Thunderstorm location and movement: "TS" direction, optionally "MOV" direction.
#include "lex/numeric.h"
#include "lex/report_code.h"
#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkTsLocation(Groups g, DecodedMetar& m, int& index) {
  if (g[0] != kThunderstormKeyword || g[1].empty()) return false;
  if (!isCompassDirection(g[1])) {
    // Pass over "TS" so the later decoders see the group behind it.
    index += 1;
    return false;
  }
  setText(m.tsLoc, g[1]);
  index += 2;
  if (g[2] != "MOV") return true;
  if (g[3].empty()) {
    index += 1;
    return true;
  }
  if (isCompassDirection(g[3])) {
    setText(m.tsMove, g[3]);
    index += 2;
  }
  // A "MOV" without a direction behind it is left to the decoders after this one.
  return true;
}

}  // namespace skyglean
