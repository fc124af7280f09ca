#include "json/archive_lines.h"

#include <cstring>

#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/observation_time.h"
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

// Puts a decoded report in its month: by the date its line gives, or the one the run
// was given. False when there was one and the report's day is not one of its days.
bool placeInMonth(DecodedMetar& m, const ArchiveLine& line, const LinesForm& form) {
  if (line.kind == ArchiveLineKind::DatedReport) {
    const ArchiveDate& d = line.date;
    return setObservationNear(m, d.year, d.month, d.day, d.hour, d.minute);
  }
  return form.month == 0 || setObservationMonth(m, form.year, form.month);
}

}  // namespace

std::size_t decodeLines(char* text, std::size_t size, const LinesPlace& place,
                        const LinesForm& form, Bytes& out, LinesTally& tally) {
  DecodedMetar m;
  std::size_t lines = 0;
  // The date a date line gave the next report, as a plain pair (an optional's copy
  // here makes g++ warn of members it cannot see set).
  bool datePending = place.headDate.has_value();
  ArchiveDate pending = place.headDate.value_or(ArchiveDate{});
  char* p = text;
  char* const end = p + size;
  for (; p < end; ++lines) {
    char* nl = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    char* lineEnd = nl != nullptr ? nl : end;
    ArchiveLine line = readArchiveLine(archiveReport(p, static_cast<std::size_t>(lineEnd - p)));
    p = nl != nullptr ? nl + 1 : end;
    const long long number = place.firstLine + static_cast<long long>(lines);
    if (line.kind == ArchiveLineKind::DateLine) {  // no report: its date is the next one's
      pending = line.date;
      datePending = true;
      continue;
    }
    const std::string_view report = line.report;
    if (!report.empty() && datePending) {
      if (line.kind == ArchiveLineKind::Report) {
        line.kind = ArchiveLineKind::DatedReport;
        line.date = pending;
      }
      datePending = false;
    }
    const int rc = DcdMETAR(report, m);
    if (!report.empty()) {
      ++tally.reports;
      if (rc != kDecodeOk) {
        ++tally.undecoded;
      } else if (!placeInMonth(m, line, form) && tally.noMonth++ == 0) {
        tally.firstNoMonth = number;
        tally.noMonthDay = m.obDay;
      }
    }
    const JsonSource source{place.file, number, report, form.source};
    appendDecoded(out, m, rc, source, form.json);
  }
  return lines;
}

}  // namespace skyglean
