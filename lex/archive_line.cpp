#include "lex/archive_line.h"

#include <cstring>

namespace skyglean {

std::string_view archiveReport(char* line, std::size_t length) {
  // The decoder reads up to the first NUL byte: so does the report it is shown as.
  if (const void* nul = std::memchr(line, '\0', length))
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - line);
  // Tabs are rare: finding them costs less than testing every byte.
  const char* const end = line + length;
  for (char* tab = line; (tab = static_cast<char*>(std::memchr(
                              tab, '\t', static_cast<std::size_t>(end - tab)))) != nullptr;)
    *tab++ = ' ';
  std::string_view text(line, length);
  const std::size_t last = text.find_last_not_of(" \r=");
  if (last == std::string_view::npos) return text.substr(0, 0);
  text = text.substr(0, last + 1);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace skyglean
