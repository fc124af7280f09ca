#include "body/decoders.h"

namespace skyglean {

bool parseTemperature(std::string_view, DecodedMetar&, int&) { return false; }

bool parseAltimeter(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
