// The corpus digest: one line per real report, in corpus order, holding the 64-bit
// FNV-1a hash of what the program prints for it (the whole print-out, or the error
// line when the report does not decode) and of its JSON object (or error object), as
// 16 lower-case hex digits each, separated by one blank. Hashes rather than the output
// itself: the corpus stays outside the project, and a change of any byte of any
// report's output still shows, on the line of that report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skyglean::corpusdigest {

struct ReportDigest {
  std::uint64_t printout = 0;
  std::uint64_t json = 0;
  bool operator==(const ReportDigest&) const = default;
};

std::uint64_t fnv1a64(std::string_view bytes);

// `lineNumber` counts from 1; it is part of the JSON error object.
ReportDigest digestReport(std::string_view report, long long lineNumber);

std::string formatDigestLine(const ReportDigest& d);
bool parseDigestLine(std::string_view line, ReportDigest& d);

// The lines of a file, a trailing CR removed from each; false when it cannot be read.
bool readLines(const char* path, std::vector<std::string>& lines);

}  // namespace skyglean::corpusdigest
