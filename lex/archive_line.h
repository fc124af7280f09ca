// A line of an archive as the report it holds: how the batch decoder and the Python
// module read a line, so that both give the same decode of it.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace skyglean {

struct DecodedMetar;

// The text the decoder sees for one line of an archive, cleaned in place: the line up
// to its first NUL byte, each tab made a blank (archives separate groups with tabs),
// leading blanks removed, and trailing blanks, carriage returns and the `=` that ends
// a report in an archive removed together. The line has no line feed of its own.
std::string_view archiveReport(char* line, std::size_t length);

// The part of `line` (cut at its first NUL already) that archiveReport keeps, found
// without changing the line: tabs count as the blanks they become.
std::string_view archiveReportBounds(std::string_view line);

// What the first bytes of a text of reports (decompressed already) tell: how many of
// them are a UTF-8 byte-order mark, which goes, or that the text is UTF-16, which is
// not read (in kUtf16Text's words). Three bytes are enough to tell.
struct TextStart {
  std::size_t markBytes = 0;
  bool utf16 = false;
};
TextStart textStart(std::string_view head);
inline constexpr char kUtf16Text[] = "UTF-16 text, not report text (convert it to UTF-8)";

// The date and time (UTC) an archive files a report under.
struct ArchiveDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// What a cleaned line of an archive holds besides a report. Hourly cycle files put a
// line of the date alone before each report (`2022/10/01 01:55`, one blank between date
// and time, so kDateLineLength characters); downloaded archives
// lead each report with the date as twelve digits and a blank (`202210010155 KXYZ
// ...`). Both are read only when they are a date of the calendar, so that no other
// line is taken for one.
inline constexpr std::size_t kDateLineLength = 16;

enum class ArchiveLineKind {
  Report,       // a report, or an empty line; no date of its own
  DateLine,     // the date of the report on the next line that is not empty
  DatedReport,  // a report led by its date
};

struct ArchiveLine {
  ArchiveLineKind kind = ArchiveLineKind::Report;
  ArchiveDate date;         // of a DateLine or a DatedReport
  std::string_view report;  // the report, without a leading date; empty for a DateLine
};

// `text` as archiveReport returns it.
ArchiveLine readArchiveLine(std::string_view text);

// Reads the whole lines text[0, size) (the last one's newline optional) as lines of an
// archive, each by archiveReport (cleaned in place) and readArchiveLine, and calls
// report(index, line) for each but the date lines, `index` counting every line from 0.
// A date line's date goes to the next line that is not empty (`head` to the first):
// a report it heads comes as a DatedReport of that date. Returns the number of lines.
template <class Report>
std::size_t forEachArchiveReport(char* text, std::size_t size, std::optional<ArchiveDate> head,
                                 Report&& report) {
  // The pending date as a plain pair (an optional's copy here makes g++ warn of
  // members it cannot see set).
  bool datePending = head.has_value();
  ArchiveDate pending = head.value_or(ArchiveDate{});
  char* p = text;
  char* const end = p + size;
  std::size_t index = 0;
  for (; p < end; ++index) {
    auto* nl = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    char* lineEnd = nl != nullptr ? nl : end;
    ArchiveLine line = readArchiveLine(archiveReport(p, static_cast<std::size_t>(lineEnd - p)));
    p = nl != nullptr ? nl + 1 : end;
    if (line.kind == ArchiveLineKind::DateLine) {  // no report: its date is the next one's
      pending = line.date;
      datePending = true;
      continue;
    }
    if (!line.report.empty() && datePending) {
      if (line.kind == ArchiveLineKind::Report) {
        line.kind = ArchiveLineKind::DatedReport;
        line.date = pending;
      }
      datePending = false;
    }
    report(index, line);
  }
  return index;
}

// Puts the decoded report of `line` in its month: by the date its line gives (a
// DatedReport), or else by `year` and `month` (month 0: none given). An empty line is
// put in none. False when there was a month to put it in and the report's day is not
// one of its days.
bool placeInMonth(DecodedMetar& m, const ArchiveLine& line, int year, int month);

// A date line heads the next line that is not empty, which may come after `lines`
// (whole lines, the last one's newline optional): the date they leave for it is that
// of their last line that is not empty when that is a date line, none when it is a
// report, and `before` when they have no such line. The lines are looked at, not
// changed, and nothing is allocated.
std::optional<ArchiveDate> dateAfter(std::string_view lines, std::optional<ArchiveDate> before);

}  // namespace skyglean
