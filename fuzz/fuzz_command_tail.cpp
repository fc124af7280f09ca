// The command line: the bytes are cut at NUL into arguments (as the system hands
// them over), joined into the command tail and run the way the program runs them.
// The tail must be the arguments joined by single blanks without leading blanks or
// tabs, and the output exactly one of: the usage line, the error line, a print-out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/entry_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skyglean;
  std::vector<std::string> args;
  if (size > 0) {
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0)
        args.emplace_back();
      else
        args.back() += static_cast<char>(data[i]);
    }
  }
  const check::EntryRun run = check::runEntry(args);

  std::string joined;
  for (std::size_t i = 0; i < args.size(); ++i) joined += (i > 0 ? " " : "") + args[i];
  const std::size_t start = joined.find_first_not_of(" \t");
  const std::string expected = start == std::string::npos ? std::string() : joined.substr(start);
  if (run.tail != expected) {
    std::fprintf(stderr, "finding: tail is not the joined arguments\n");
    std::abort();
  }
  const std::string fault = check::entryFault(run);
  if (!fault.empty()) {
    std::fprintf(stderr, "finding: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
