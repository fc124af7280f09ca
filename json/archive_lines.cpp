/*
 * Decodes a run of archive lines and appends an object or print-out for each report to a growing
 * buffer. Each record is put in its month before it is formatted, so that the output can carry the
 * year and month.
 */
#include "json/archive_lines.h"

#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/print.h"

namespace skyglean {

namespace {

void appendDecoded(Bytes& out, const DecodedMetar& m, int rc, const JsonSource& source, bool json) {
  if (json) {
    // Room for any record; an object that holds a long report is written again once
    // its length is known.
    out.reserveRoom(kMaxJson + 1);
    const auto format = [&] {
      return rc == kDecodeOk ? formatJson(m, source, out.end(), out.room())
                             : formatJsonError(rc, source, out.end(), out.room());
    };
    std::size_t n = format();
    // The length leaves out the terminator, so one equal to the room was already cut: 70000 bytes
    // of room hold 69999 characters.
    if (n >= out.room()) {
      out.reserveRoom(n + 1);
      n = format();
    }
    out.size += n;
    out.append("\n");
    return;
  }
  if (rc != kDecodeOk) {
    out.reserveRoom(kMaxErrorLine);
    out.size += formatErrorLine(rc, out.end(), kMaxErrorLine);
    return;
  }
  out.reserveRoom(kMaxPrintout);
  const std::size_t n = formatDcdMETAR(m, out.end(), kMaxPrintout);
  if (n < kMaxPrintout)
    out.size += n;
  else
    out.append(formatDcdMETAR(m));
}

}  // namespace

std::size_t decodeLines(char* text, std::size_t size, const LinesPlace& place,
                        const LinesForm& form, Bytes& out, LinesTally& tally) {
  DecodedMetar m;
  return forEachArchiveReport(
      text, size, place.headDate, [&](std::size_t index, const ArchiveLine& line) {
        const long long number = place.firstLine + static_cast<long long>(index);
        const std::string_view report = line.report;
        const int rc = DcdMETAR(report, m);
        // An empty line is counted nowhere, yet its result is still written below.
        if (!report.empty()) {
          ++tally.reports;
          if (rc != kDecodeOk) {
            ++tally.undecoded;
          } else if (!placeInMonth(m, line, form.year, form.month) && tally.noMonth++ == 0) {
            // Reached only when noMonth was 0 before its increment: later failures raise the count
            // but keep this first line and day.
            tally.firstNoMonth = number;
            tally.noMonthDay = m.obDay;
          }
        }
        const JsonSource source{place.file, number, report, form.source};
        appendDecoded(out, m, rc, source, form.json);
      });
}

}  // namespace skyglean
