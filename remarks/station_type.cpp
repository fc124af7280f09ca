#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkAutoStationType(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkPresfr(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkPresrr(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
