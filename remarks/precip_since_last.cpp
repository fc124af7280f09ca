// Precipitation since the last report (PP000, PP015, PP///).
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkPrecipSinceLast(std::string_view group, DecodedMetar& m, int& index) {
  if (!group.starts_with(kPrecipSinceLastLead)) return false;
  const std::string_view amount = group.substr(kPrecipSinceLastLead.size());
  if (amount == "///") {
    m.precipSinceLastIndeterminate = 1;
  } else if (isFigures(amount, 3)) {
    // Tenths of a millimetre.
    m.precipSinceLast = static_cast<float>(threeFigures(amount) / 10.0);
  } else {
    return false;
  }
  ++index;
  return true;
}

}  // namespace skyglean
