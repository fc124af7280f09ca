// The batch decoder: many reports, one per line, through the decoder and out as
// print-outs or JSON Lines, in the order of the input, on several threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyglean::batch {

struct Options {
  bool json = false;
  unsigned jobs = 1;                // worker threads; 1 decodes on the calling thread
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

// The text the decoder sees for one line: a trailing carriage return and leading
// blanks and tabs removed, as the single-report program takes its command tail.
std::string_view reportOf(std::string_view line);

}  // namespace skyglean::batch
