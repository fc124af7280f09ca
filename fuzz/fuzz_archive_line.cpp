// The clean-up of an archive line (lex/archive_line.h) on any bytes: the report is the
// line up to its first NUL, tabs made blanks, leading blanks and the trailing run of
// blanks, carriage returns and '=' taken off, and nothing else changed; it lies within
// the line's own buffer and never reads past it. The bounds found without changing the
// line are the same, and the date of a date line or a prefix is read as the layout
// written out with sscanf gives it, and only when it is a date of the calendar.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "lex/archive_line.h"
#include "skyglean/observation_time.h"

namespace {

// The rule written out step by step.
std::string expected(std::string_view line) {
  std::string text(line.substr(0, line.find('\0')));
  for (char& c : text)
    if (c == '\t') c = ' ';
  const std::size_t last = text.find_last_not_of(" \r=");
  if (last == std::string::npos) return "";
  text.erase(last + 1);
  return text.substr(text.find_first_not_of(' '));
}

bool allDigits(std::string_view s) {
  return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The two layouts written out: the date and time, or twelve digits and a blank.
skyglean::ArchiveLine expectedLine(const std::string& text) {
  skyglean::ArchiveLine line;
  line.report = text;
  skyglean::ArchiveDate d;
  const std::string_view t = text;
  bool shaped = false;
  std::size_t rest = 0;
  if (t.size() == 16 && t[4] == '/' && t[7] == '/' && t[10] == ' ' && t[13] == ':' &&
      allDigits(t.substr(0, 4)) && allDigits(t.substr(5, 2)) && allDigits(t.substr(8, 2)) &&
      allDigits(t.substr(11, 2)) && allDigits(t.substr(14, 2))) {
    std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d", &d.year, &d.month, &d.day, &d.hour, &d.minute);
    shaped = true;
  } else if (t.size() > 13 && t[12] == ' ' && allDigits(t.substr(0, 12))) {
    std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d", &d.year, &d.month, &d.day, &d.hour, &d.minute);
    shaped = true;
    rest = t.find_first_not_of(' ', 12);
  }
  if (!shaped || d.year < 1 || d.day < 1 || d.day > skyglean::daysInMonth(d.year, d.month) ||
      d.hour > 23 || d.minute > 59)
    return line;
  line.date = d;
  line.kind =
      rest == 0 ? skyglean::ArchiveLineKind::DateLine : skyglean::ArchiveLineKind::DatedReport;
  line.report = rest == 0 ? std::string_view() : t.substr(rest);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A buffer of exactly the line's size, so that a read past it is caught.
  const auto line = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0) std::memcpy(line.get(), data, size);
  const std::string_view report = skyglean::archiveReport(line.get(), size);
  const std::string want = expected(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!report.empty() &&
      (report.data() < line.get() || report.data() + report.size() > line.get() + size)) {
    std::fprintf(stderr, "finding: the report lies outside the line\n");
    std::abort();
  }
  if (report != want) {
    std::fprintf(stderr, "finding: the report is not the line cleaned\n");
    std::abort();
  }
  const std::string_view line0(reinterpret_cast<const char*>(data), size);
  if (skyglean::archiveReportBounds(line0.substr(0, line0.find('\0'))).size() != report.size()) {
    std::fprintf(stderr, "finding: the bounds are not those of the report\n");
    std::abort();
  }
  const skyglean::ArchiveLine got = skyglean::readArchiveLine(report);
  const skyglean::ArchiveLine wanted = expectedLine(want);
  const auto& a = got.date;
  const auto& b = wanted.date;
  if (got.kind != wanted.kind || got.report != wanted.report || a.year != b.year ||
      a.month != b.month || a.day != b.day || a.hour != b.hour || a.minute != b.minute) {
    std::fprintf(stderr, "finding: the line's date is not the layout's\n");
    std::abort();
  }
  return 0;
}
