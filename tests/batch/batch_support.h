// What the batch tests share: running a program on a file and reading the corpus; the
// print-out's labels with the JSON key each one stands for come from the field table.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/printout_fields.h"

namespace skyglean::batchtest {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;        // the exit status, or -1 when the program did not exit
  int signal = 0;         // the signal that ended it, or 0
  bool timedOut = false;  // killed after a minute without an end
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
  // Standard input a pipe whose other end this is handed, on a thread of its own, and
  // closed after; with nonBlockingIn the program's end is non-blocking.
  std::function<void(int fd)> feedIn;
  bool nonBlockingIn = false;
  // Standard output a pipe: once this many bytes of it have come, it is left unread
  // for a moment (so that the program is in the middle of a write), the signal is
  // sent, and the rest is read.
  int stopSignal = 0;
  std::size_t signalAfterBytes = 0;
};
Outcome runProgram(const std::vector<std::string>& args, const RunSetup& setup);

// The sanitizers' shadow memory does not fit under a cap on the address space.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Writes `content` to a new file in the test's temporary folder and returns its path.
std::string writeTempFile(std::string_view content);

std::string readFile(const std::string& path);
std::vector<std::string> splitLines(std::string_view text);

// The lines of the corpus, or an empty list when it is not beside the checkout.
std::vector<std::string> corpusLines();
std::string corpusPath();

using test::derivedKeys;
using test::fieldLines;
using test::LabelKey;
using test::printoutLabels;

}  // namespace skyglean::batchtest
