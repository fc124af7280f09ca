// What the batch tests share: running a program on a file and reading the corpus; the
// print-out's labels with the JSON key each one stands for come from the field table.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/printout_fields.h"

namespace skyglean::batchtest {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the program did not exit
};

// Runs `args` (args[0] is the program's path) with standard input read from
// `stdinFile` (or /dev/null when it is empty) and collects both outputs.
Outcome runProgram(const std::vector<std::string>& args, const std::string& stdinFile = {});

// How a program is run beyond its arguments.
struct RunSetup {
  std::string stdinFile;            // empty: /dev/null
  std::string stdoutFile;           // empty: collected into Outcome::out
  std::size_t addressSpace = 0;     // bytes the program may map; 0: no limit
  std::size_t stackSize = 0;        // each thread's stack, the main one's limit; 0: as given
  bool slowNonBlockingOut = false;  // standard output a non-blocking pipe, read slowly
};
Outcome runProgram(const std::vector<std::string>& args, const RunSetup& setup);

// Writes `content` to a new file in the test's temporary folder and returns its path.
std::string writeTempFile(std::string_view content);

std::string readFile(const std::string& path);
std::vector<std::string> splitLines(std::string_view text);

// The lines of the corpus, or an empty list when it is not beside the checkout.
std::vector<std::string> corpusLines();
std::string corpusPath();

using test::fieldLines;
using test::LabelKey;
using test::printoutLabels;

}  // namespace skyglean::batchtest
