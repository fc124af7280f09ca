#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkSeaLevelPressure(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkPressureTendency(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
