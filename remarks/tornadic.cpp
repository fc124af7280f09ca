#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkTornadic(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
