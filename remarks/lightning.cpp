#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkLightning(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
