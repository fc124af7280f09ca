// A line of an archive as the report it holds: how the batch decoder and the Python
// module read a line, so that both give the same decode of it.
#pragma once

#include <cstddef>
#include <string_view>

namespace skyglean {

// The text the decoder sees for one line of an archive, cleaned in place: the line up
// to its first NUL byte, each tab made a blank (archives separate groups with tabs),
// leading blanks removed, and trailing blanks, carriage returns and the `=` that ends
// a report in an archive removed together. The line has no line feed of its own.
std::string_view archiveReport(char* line, std::size_t length);

}  // namespace skyglean
