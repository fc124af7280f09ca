#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkPeakWind(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkWindShift(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
