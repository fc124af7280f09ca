/*
 * Spells the program's arguments as one string, trimmed at the front only.
 */
#include "main/command_tail.h"

namespace skyglean {

std::string commandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  const std::size_t start = tail.find_first_not_of(" \t");
  // Two empty arguments join to a single blank, which ends here.
  if (start == std::string::npos) return {};
  tail.erase(0, start);
  return tail;
}

}  // namespace skyglean
