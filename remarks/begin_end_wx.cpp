#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkBeginEndWx(Groups, DecodedMetar&, int) { return false; }

}  // namespace skyglean
