#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkDvr(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
