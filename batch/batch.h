// The batch decoder: many reports, one per line, through the decoder and out as
// print-outs or JSON Lines, in the order of the input, on several threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyglean::batch {

struct Options {
  bool json = false;
  bool source = false;     // with json: "file", "line" and "report" in every object
  unsigned jobs = 1;       // worker threads; 1 decodes on the calling thread
  bool jobsGiven = false;  // jobs was asked for with -j, not the machine's cores
  // The year and month of reports whose line gives no date of its own; 0: not known.
  int year = 0;
  int month = 0;
  std::vector<std::string> inputs;  // file names; "-" is standard input
};

// Exit statuses.
inline constexpr int kAllRead = 0;
inline constexpr int kReadFailed = 1;
inline constexpr int kUsage = 2;

// Decodes every line of every input in turn and writes the results to standard
// output. A file that cannot be read is named on standard error and the run goes on
// with the next one. Returns kAllRead, or kReadFailed when any input (or the output)
// failed.
int run(const Options& options);

// Memory that runs out (a line of gigabytes under a memory cap, or a cap too tight to
// start in) ends the program with what was written so far, a word on standard error
// and kReadFailed, never with an abort.
[[noreturn]] void outOfMemory();

// Writes `text` to standard output and closes it (--help, --version, --schema).
// Returns kAllRead, or kReadFailed, said on standard error, when it could not be written.
int printAndClose(std::string_view text);

}  // namespace skyglean::batch
