// Prefix match of a group against a pattern of class letters and quoted characters.
#pragma once

#include <string_view>

namespace skyglean {

// Pattern elements: 'x' a literal x; a letter, c letter or digit, d digit, g visible,
// i lower case, u upper case, n control, p printable, t punctuation, w white space,
// s the blank, m a run of one or more white-space characters. Any other element
// fails the match. True when the text begins with what the pattern describes.
bool matchPattern(std::string_view text, std::string_view pattern) noexcept;

}  // namespace skyglean
