#include "body/decoders.h"

namespace skyglean {

bool parsePartialObscuration(Groups, DecodedMetar&, int&) { return false; }

bool parseSkyCondition(Groups, DecodedMetar&, int&) { return false; }

bool isCloudLayer(std::string_view) { return false; }

void storeCloudLayer(std::string_view, DecodedMetar&, int) {}

int cloudHeightMeters(std::string_view) { return 0; }

}  // namespace skyglean
