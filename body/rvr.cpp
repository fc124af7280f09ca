#include "body/decoders.h"

namespace skyglean {

bool parseRvr(std::string_view, DecodedMetar&, int&, int) { return false; }

}  // namespace skyglean
