// A decoded report as one JSON object: the objects skyglean-batch --json writes, one a
// line. Its own library: CMake skyglean::json, pkg-config skyglean-json (libskyglean_json.a,
// which needs nothing beyond the decoder's library at link time).
//
// The object holds what the print-out shows and the fields it has no line for (the
// rows of the field table without a label), keyed by the record's own field names,
// in the order of the field table:
// - a field appears when it holds a value by the print-out's test (an int that is not
//   MAXINT, a float whose bits are not the missing pattern, a non-empty text or
//   character, a set flag; altInHg and altMetric by their present flags, which are
//   not written themselves); but never a missing value itself, even where the
//   print-out shows one (a Q group whose digits clamp to MAXINT prints an altimeter
//   of 2147483647), nor a float that is not finite;
// - ints are numbers; floats (and altInHg) are numbers with the digits of their
//   print-out line ("%.2f" for altInHg, "%.1f" for slp, ...); flags are true; texts and
//   characters are strings;
// - the arrays and sub-records are one key each: wxObstruct, cloudGroup and recentWx
//   list their entries up to the first empty one, as the print-out does; rvr,
//   sfcObscuration, partialObscurationAmt and partialObscurationPhenom keep every
//   index up to their last entry that holds something, with null for an empty entry
//   before it; dvr is an object; an entry or sub-record is written with its own
//   fields that hold a value, and one that holds nothing is left out altogether.
// Text is written as UTF-8: a byte that is not part of a well-formed UTF-8 sequence
// is written as U+FFFD, so every line is valid JSON whatever bytes the report had.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "skyglean/decoded_metar.h"

namespace skyglean {

// No JSON object of a record is longer than this.
inline constexpr std::size_t kMaxJson = 65536;

// Formats the object (no newline) into buf, at most cap bytes, zero-terminated when
// cap > 0. Returns the length of the whole object, like snprintf. A buffer that holds
// the longest object (kMaxJson bytes do) is written in place, and its bytes past the
// terminator may then have been used as scratch.
std::size_t formatJson(const DecodedMetar& m, char* buf, std::size_t cap);
std::string formatJson(const DecodedMetar& m);

// The object that stands for a line that did not decode, for a caller that has no
// file to name: {"error":E,"line":N}.
std::size_t formatJsonError(int error, long long line, char* buf, std::size_t cap);

// Where an object's report came from, so that a decode can be joined with its input
// line, and with a date taken from the file's name (a report holds only the day).
struct JsonSource {
  std::string_view file;    // the input as named on the command line; "-" for standard input
  long long line = 0;       // the line's number in that input, from 1
  std::string_view report;  // the text that was decoded
  bool withReport = false;  // "file", "line" and "report" in decoded objects too
};

// With `withReport`, the object of formatJson led by "file", "line" and "report";
// without, the object of formatJson alone. The texts are written as the record's are
// (U+FFFD for a byte that is not UTF-8), so the line stays valid JSON; the report
// may be of any length, so the object may be longer than kMaxJson.
std::size_t formatJson(const DecodedMetar& m, const JsonSource& source, char* buf, std::size_t cap);

// The object of a line that did not decode, naming its input:
// {"error":E,"file":F,"line":N}, and with `withReport` "report" after them.
std::size_t formatJsonError(int error, const JsonSource& source, char* buf, std::size_t cap);

}  // namespace skyglean
