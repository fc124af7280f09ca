#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkTsLocation(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
