// The description of the batch decoder's JSON lines, written from the field table
// (record/fields.h) so that it follows every field added or renamed there.
#pragma once

#include <string_view>

namespace skyglean {

// A JSON Schema document (draft 2020-12) that every line of `skyglean-batch --json`
// satisfies: a decoded object or an error object, each optionally with the keys of
// `--source`. Built on the first call; the text lives as long as the program.
std::string_view jsonSchemaDocument();

// The same as a Markdown page for people: every key with its type, unit and meaning,
// the rules the keys follow and the keys that appear together. docs/json.md is this
// text, written by the tool skyglean_json_doc.
std::string_view jsonFieldsDocument();

}  // namespace skyglean
