#include "body/decoders.h"

namespace skyglean {

bool parseWind(std::string_view, DecodedMetar&, int&) { return false; }

bool parseVariableWindDir(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
