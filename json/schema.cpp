#include "json/schema.h"

namespace skyglean {

// Every line the batch decoder writes is an object; its keys are described beside the
// writer in json.h.
std::string_view jsonSchemaDocument() { return R"({"type":"object"})"; }

}  // namespace skyglean
