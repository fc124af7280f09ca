#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkPartialObscuration(Groups, DecodedMetar&, int, int&) { return false; }

}  // namespace skyglean
