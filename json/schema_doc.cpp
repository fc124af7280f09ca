// Writes docs/json.md (skyglean_json_doc > docs/json.md), or with --schema the JSON
// Schema document. A test holds the committed page against this output.
#include <cstdio>
#include <string_view>

#include "json/schema.h"

int main(int argc, char** argv) {
  const bool schema = argc > 1 && std::string_view(argv[1]) == "--schema";
  const std::string_view text =
      schema ? skyglean::jsonSchemaDocument() : skyglean::jsonFieldsDocument();
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}
