#include "lex/archive_line.h"

#include <cstring>

#include "record/value_ranges.h"
#include "skyglean/observation_time.h"

namespace skyglean {

std::string_view archiveReport(char* line, std::size_t length) {
  // The decoder reads up to the first NUL byte: so does the report it is shown as.
  if (const void* nul = std::memchr(line, '\0', length))
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - line);
  // Tabs are rare: finding them costs less than testing every byte.
  const char* const end = line + length;
  for (char* tab = line; (tab = static_cast<char*>(std::memchr(
                              tab, '\t', static_cast<std::size_t>(end - tab)))) != nullptr;)
    *tab++ = ' ';
  return archiveReportBounds(std::string_view(line, length));
}

std::string_view archiveReportBounds(std::string_view line) {
  const std::size_t last = line.find_last_not_of(" \t\r=");
  if (last == std::string_view::npos) return line.substr(0, 0);
  line = line.substr(0, last + 1);
  return line.substr(line.find_first_not_of(" \t"));
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of `count` digits at `at`, or -1 when one of them is not a digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (text.size() < at + count) return -1;
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!isDigit(text[k])) return -1;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

bool isDate(const ArchiveDate& d) {
  return d.year >= 1 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month) &&
         kHourRange.holds(d.hour) && kMinuteRange.holds(d.minute);
}

// `2022/10/01 01:55`: the date, a blank, the time.
bool readDateLine(std::string_view text, ArchiveDate& d) {
  if (text.size() != kDateLineLength || text[4] != '/' || text[7] != '/' || text[10] != ' ' ||
      text[13] != ':')
    return false;
  d = {digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2), digitsAt(text, 11, 2),
       digitsAt(text, 14, 2)};
  return isDate(d);
}

// `202210010155 KXYZ ...`: twelve digits and a blank before the report.
bool readDatePrefix(std::string_view text, ArchiveDate& d) {
  constexpr std::size_t kPrefixLength = 12;
  if (text.size() <= kPrefixLength || text[kPrefixLength] != ' ') return false;
  d = {digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2), digitsAt(text, 8, 2),
       digitsAt(text, 10, 2)};
  return isDate(d);
}

}  // namespace

ArchiveLine readArchiveLine(std::string_view text) {
  ArchiveLine line;
  line.report = text;
  // A report begins with its type or its station, never with a digit: most lines are
  // decided by their first byte.
  if (text.empty() || !isDigit(text[0])) return line;
  if (readDateLine(text, line.date)) {
    line.kind = ArchiveLineKind::DateLine;
    line.report = {};
  } else if (readDatePrefix(text, line.date)) {
    line.kind = ArchiveLineKind::DatedReport;
    line.report = text.substr(text.find_first_not_of(' ', 12));
  } else {
    line.date = {};
  }
  return line;
}

TextStart textStart(std::string_view head) {
  if (head.starts_with("\xef\xbb\xbf")) return {3, false};
  return {0, head.starts_with("\xff\xfe") || head.starts_with("\xfe\xff")};
}

bool placeInMonth(DecodedMetar& m, const ArchiveLine& line, int year, int month) {
  if (line.report.empty()) return true;
  if (line.kind == ArchiveLineKind::DatedReport) {
    const ArchiveDate& d = line.date;
    return setObservationNear(m, d.year, d.month, d.day, d.hour, d.minute);
  }
  return month == 0 || setObservationMonth(m, year, month);
}

std::optional<ArchiveDate> dateAfter(std::string_view lines, std::optional<ArchiveDate> before) {
  if (!lines.empty() && lines.back() == '\n') lines.remove_suffix(1);
  while (true) {
    const std::size_t nl = lines.rfind('\n');
    std::string_view line = lines.substr(nl == std::string_view::npos ? 0 : nl + 1);
    line = line.substr(0, line.find('\0'));
    const std::string_view text = archiveReportBounds(line);
    if (!text.empty()) {
      if (text.size() != kDateLineLength) return std::nullopt;
      char copy[kDateLineLength];
      std::memcpy(copy, text.data(), text.size());
      const ArchiveLine a = readArchiveLine(archiveReport(copy, text.size()));
      if (a.kind != ArchiveLineKind::DateLine) return std::nullopt;
      return a.date;
    }
    if (nl == std::string_view::npos) return before;
    lines = lines.substr(0, nl);
  }
}

}  // namespace skyglean
