#include "body/decoders.h"

namespace skyglean {

bool parseCavok(std::string_view, DecodedMetar&, int&) { return false; }

bool parseVisibility(Groups, DecodedMetar&, int&) { return false; }

std::optional<float> visibilityValue(std::string_view) { return std::nullopt; }

}  // namespace skyglean
