// The command-line program's run, in memory: the same steps as main/main.cpp, with
// standard output collected into a string. Shared by the command-line fuzz target
// and the extreme-input tests, and judged by `entryFault`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/printout_check.h"
#include "main/command_tail.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace skyglean::check {

struct EntryRun {
  std::string tail;
  int decodeStatus = -1;  // DcdMETAR's number; -1 when it was not called
  std::string out;        // standard output
  int exitStatus = -1;
};

inline EntryRun runEntry(int argc, const char* const* argv) {
  EntryRun run;
  run.tail = commandTail(argc, argv);
  if (run.tail.empty()) {
    run.out = kUsageLine;
    run.exitStatus = 1;
    return run;
  }
  DecodedMetar m;
  run.decodeStatus = DcdMETAR(std::string_view(run.tail), m);
  if (run.decodeStatus != kDecodeOk) {
    char line[kMaxErrorLine];
    run.out.assign(line, formatErrorLine(run.decodeStatus, line, sizeof line));
    run.exitStatus = 1;
    return run;
  }
  run.out = formatDcdMETAR(m);
  run.exitStatus = 0;
  return run;
}

// The program's arguments after its name.
inline EntryRun runEntry(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"skyglean"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return runEntry(static_cast<int>(argv.size() - 1), argv.data());
}

// Empty when the run ended the way the program may end: the usage line for an
// empty tail, the error line for a report without a station, or a well-formed
// print-out with status 0.
inline std::string entryFault(const EntryRun& run) {
  if (run.tail.empty()) return run.out == kUsageLine && run.exitStatus == 1 ? "" : "bad usage run";
  if (run.decodeStatus == kNoStation)
    return run.out == kErrorLine12 && run.exitStatus == 1 ? "" : "bad error run";
  if (run.decodeStatus != kDecodeOk) return "DcdMETAR returned " + std::to_string(run.decodeStatus);
  if (run.exitStatus != 0) return "exit status not 0 after a decode";
  return printoutFault(run.out);
}

}  // namespace skyglean::check
