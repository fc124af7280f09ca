// The dates archives put beside a report: a line of the date alone, or twelve digits
// and a blank before the report, taken only when they are a date of the calendar.
#include "lex/archive_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace skyglean {
namespace {

TEST(ArchiveLine, DateLinesAndPrefixes) {
  using K = ArchiveLineKind;
  struct Case {
    std::string line;  // as the archive has it
    K kind;
    ArchiveDate date;
    std::string report;
  };
  const Case cases[] = {
      {"2022/10/01 01:55", K::DateLine, {2022, 10, 1, 1, 55}, ""},
      {"  2022/10/01\t01:55=\r", K::DateLine, {2022, 10, 1, 1, 55}, ""},  // cleaned first
      {"2024/02/29 23:59", K::DateLine, {2024, 2, 29, 23, 59}, ""},       // a leap day
      {"202210010155 KXYZ 010155Z", K::DatedReport, {2022, 10, 1, 1, 55}, "KXYZ 010155Z"},
      {"202210010155\t\tKXYZ", K::DatedReport, {2022, 10, 1, 1, 55}, "KXYZ"},
      {"00011231"
       "2359 METAR",
       K::DatedReport,
       {1, 12, 31, 23, 59},
       "METAR"},
      // Not dates of the calendar, or not the layout: reports, to be decoded as such.
      {"2023/02/29 00:00", K::Report, {}, "2023/02/29 00:00"},
      {"2022/13/01 00:00", K::Report, {}, "2022/13/01 00:00"},
      {"2022/10/01 24:00", K::Report, {}, "2022/10/01 24:00"},
      {"2022/10/01 00:60", K::Report, {}, "2022/10/01 00:60"},
      {"0000/10/01 00:00", K::Report, {}, "0000/10/01 00:00"},
      {"2022/10/01  01:55", K::Report, {}, "2022/10/01  01:55"},  // two blanks
      {"2022/10/01 01:55 KXYZ", K::Report, {}, "2022/10/01 01:55 KXYZ"},
      {"2022-10-01 01:55", K::Report, {}, "2022-10-01 01:55"},
      {"202210010155", K::Report, {}, "202210010155"},  // a prefix without a report
      {"20221001015 KXYZ", K::Report, {}, "20221001015 KXYZ"},
      {"202210320155 KXYZ", K::Report, {}, "202210320155 KXYZ"},
      {"KXYZ 010155Z", K::Report, {}, "KXYZ 010155Z"},
      {"", K::Report, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string copy = c.line;
    const std::string_view text = archiveReport(copy.data(), copy.size());
    EXPECT_EQ(archiveReportBounds(c.line).size(), text.size());
    const ArchiveLine got = readArchiveLine(text);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.report, c.report);
    EXPECT_EQ(got.date.year, c.date.year);
    EXPECT_EQ(got.date.month, c.date.month);
    EXPECT_EQ(got.date.day, c.date.day);
    EXPECT_EQ(got.date.hour, c.date.hour);
    EXPECT_EQ(got.date.minute, c.date.minute);
  }
}

// The date a run of lines leaves for the next report: only its last line that is not
// empty counts.
TEST(ArchiveLine, DateAfterLines) {
  using namespace std::string_literals;
  const ArchiveDate before{2020, 1, 2, 3, 4};
  struct Case {
    std::string lines;
    std::optional<ArchiveDate> after;
  };
  const Case cases[] = {
      {"KXYZ 010155Z\n2022/10/01 01:55\n", ArchiveDate{2022, 10, 1, 1, 55}},
      {"2022/10/01 01:55", ArchiveDate{2022, 10, 1, 1, 55}},  // no newline of its own
      {"2022/10/01 01:55\r\n\n \t\n\n", ArchiveDate{2022, 10, 1, 1, 55}},
      {"2022/10/01 01:55\nKXYZ 010155Z\n", std::nullopt},  // taken by its report
      {"2022/10/01 01:55\n202210010155 KXYZ\n", std::nullopt},
      // A line ends at a NUL, as the decoder reads it.
      {"2022/10/01 01:55\n\0 KXYZ 010155Z\n"s, ArchiveDate{2022, 10, 1, 1, 55}},
      {"2022/10/01 01:55\nX\0 2022/10/01 01:55\n"s, std::nullopt},
      {"KXYZ 010155Z\n2022/10/01 01:55\0 KXYZ\n"s, ArchiveDate{2022, 10, 1, 1, 55}},
      {"2023/02/29 00:00\n", std::nullopt},  // no date: a report
      {"\n\n", before},                      // no line that is not empty
      {"", before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::optional<ArchiveDate> got = dateAfter(c.lines, before);
    ASSERT_EQ(got.has_value(), c.after.has_value());
    if (!got) continue;
    EXPECT_EQ(got->year, c.after->year);
    EXPECT_EQ(got->month, c.after->month);
    EXPECT_EQ(got->day, c.after->day);
    EXPECT_EQ(got->hour, c.after->hour);
    EXPECT_EQ(got->minute, c.after->minute);
  }
}

}  // namespace
}  // namespace skyglean
