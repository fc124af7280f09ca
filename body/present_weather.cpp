#include "body/decoders.h"

namespace skyglean {

bool parsePresentWeather(std::string_view, DecodedMetar&, int&, int&) { return false; }

}  // namespace skyglean
