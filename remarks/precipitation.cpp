#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkSnowIncrease(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkSnowDepth(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkWaterEquivSnow(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkSunshine(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkHourlyPrecip(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkPrecip3or6Hr(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkPrecip24Hr(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
