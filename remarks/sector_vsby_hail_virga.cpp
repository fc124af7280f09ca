#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkSectorVsby(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkHail(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkVirga(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
