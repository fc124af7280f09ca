// The lines of an archive decoded into JSON Lines or print-outs, as skyglean-batch
// writes them. The batch decoder and the Python module's JSON Lines both write
// through here, so the same lines give the same objects in both.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "lex/archive_line.h"
#include "lex/byte_buffer.h"

namespace skyglean {

struct LinesForm {
  bool json = false;    // JSON Lines, or print-outs
  bool source = false;  // with json: "file", "line" and "report" in every object
  // The year and month of reports whose line gives no date of its own; 0: not known.
  int year = 0;
  int month = 0;
};

// Where a run of lines stands in its input.
struct LinesPlace {
  std::string_view file;    // the input's name, for the objects
  long long firstLine = 1;  // the number of the first line in the input
  // The date of a date line before the lines that no report has taken yet: that of
  // their first line that is not empty (dateAfter of the lines before).
  std::optional<ArchiveDate> headDate;
};

// What the lines were, for the words said once per input at its end.
struct LinesTally {
  long long reports = 0;       // lines that are not empty and not date lines
  long long undecoded = 0;     // ... that did not decode
  long long noMonth = 0;       // decoded with a date or month to put them in, but not put
  long long firstNoMonth = 0;  // the line of the first of them
  int noMonthDay = 0;          // ... and its day
};

// Decodes the whole lines text[0, size) (the last one's newline optional), each read
// by archiveReport and readArchiveLine, cleaned in place. Appends to `out` one JSON
// object or print-out a line but for the date lines, adds to `tally`, and returns the
// number of lines.
std::size_t decodeLines(char* text, std::size_t size, const LinesPlace& place,
                        const LinesForm& form, Bytes& out, LinesTally& tally);

}  // namespace skyglean
