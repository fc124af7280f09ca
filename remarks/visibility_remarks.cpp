#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkTowerVsby(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkSurfaceVsby(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkVariableVsby(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkVsby2ndSite(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
