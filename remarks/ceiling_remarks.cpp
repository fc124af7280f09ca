#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkVariableCeiling(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkCig2ndSite(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
