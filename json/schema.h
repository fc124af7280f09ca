// The JSON Schema document of the batch decoder's JSON Lines objects.
#pragma once

#include <string_view>

namespace skyglean {

// The whole document, as `skyglean-batch --schema` prints it (without a newline).
std::string_view jsonSchemaDocument();

}  // namespace skyglean
