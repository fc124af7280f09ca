#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkTempTenths(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkMaxTemp6Hr(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkMinTemp6Hr(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkMaxMinTemp24Hr(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
