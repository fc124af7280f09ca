#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkSfcObscuration(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkCeiling(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkVrbSkyCond(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkObscurAloft(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkSynopticCloud(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
