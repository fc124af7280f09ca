// The command tail: the program's arguments as the one report line they spell.
#pragma once

#include <string>

namespace skyglean {

// Joins argv[1..argc-1] with single blanks and removes leading blanks and tabs.
// Nothing else changes: tabs and quotes inside the text stay where they are.
std::string commandTail(int argc, const char* const* argv);

}  // namespace skyglean
