// Colour states after the altimeter (BLU, GRN, AMB, ...), perhaps after BLACK when the
// aerodrome is closed for another reason than the weather (BLACKBLU).
#include "body/decoders.h"

namespace skyglean {

// One state into colourStates[entry].
bool parseColourState(Groups groups, DecodedMetar& m, int& index, int& entry) {
  std::string_view group = groups[0];
  if (entry < 0 || entry >= kColourStateEntries) return false;
  const bool black = group.starts_with(kBlackWord);
  if (black) group.remove_prefix(kBlackWord.size());
  for (const std::string_view state : kColourStates) {
    if (group != state) continue;
    setText(m.colourStates[entry], state);
    if (black) m.colourBlack = 1;
    ++index;
    ++entry;
    return true;
  }
  return false;
}

}  // namespace skyglean
