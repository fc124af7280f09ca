// Beginning and ending of weather: code, B or E with a time, optionally the other one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lex/numeric.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

constexpr int M = MAXINT;

// The decoder from entry `count`, its raised count left aside.
bool decodeAt(Groups groups, DecodedMetar& m, int count) {
  return parseRmkBeginEndWx(groups, m, count);
}

TEST(BeginEndWx, DecodesCodeAndTimes) {
  struct Case {
    const char* group;
    bool decoded;
    const char* code;
    int begHour, begMinute, endHour, endMinute;
  } const cases[] = {
      {"RAB1530E1605", true, "RA", 15, 30, 16, 5},
      {"SNE45", true, "SN", M, M, M, 45},
      {"FZRAE10B25", true, "FZRA", M, 25, M, 10},
      {"RAE1530B1600", true, "RA", 16, 0, 15, 30},
      {"TSRAB1530", true, "TSRA", 15, 30, M, M},
      {"TSB1530", true, "TS", 15, 30, M, M},
      {"-SHRAB0945", true, "-SHRA", 9, 45, M, M},
      {"VCBLSNE0010", true, "VCBLSN", M, M, 0, 10},
      {"RAB153", true, "RA", M, 15, M, M},
      {"RAB15E", true, "RA", M, 15, M, M},
      {"RAB1530E", true, "RA", 15, 30, M, M},
      {"RAB15E1605", true, "RA", M, 15, 16, 5},
      {"RAB1530E5", true, "RA", 15, 30, M, M},
      {"RAB1530X1605", true, "RA", 15, 30, M, M},
      {"RAB05E30SNB20", true, "RA", M, 5, M, 30},
      // The same letter again goes on in the next entry.
      {"RAB10B20", true, "RA", M, 10, M, M},
      {"-RAE10", true, "-RA", M, M, M, 10},
      // A time no clock shows is no time: the group is refused, or read up to it.
      {"RAB2560", false, "", M, M, M, M},
      {"RAB75", false, "", M, M, M, M},
      {"RAB1530E1660", true, "RA", 15, 30, M, M},
      {"RAB2359E60", true, "RA", 23, 59, M, M},
      {"RAB", false, "", M, M, M, M},
      {"RAX1530", false, "", M, M, M, M},
      {"XYZB1530", false, "", M, M, M, M},
      {"RAB1", false, "", M, M, M, M},
      {"RABXX", false, "", M, M, M, M},
      {"RA", false, "", M, M, M, M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const GroupFixture f(c.group);
    DecodedMetar m = blankRecord();
    EXPECT_EQ(decodeAt(f.at(0), m, 0), c.decoded);
    const RecentWx& e = m.recentWx[0];
    EXPECT_EQ(textOf(e.recentWeather), c.code);
    EXPECT_EQ(e.begHour, c.begHour);
    EXPECT_EQ(e.begMinute, c.begMinute);
    EXPECT_EQ(e.endHour, c.endHour);
    EXPECT_EQ(e.endMinute, c.endMinute);
  }
}

// The search must give what a search of the list of every code with B followed by
// every code with E would: its first entry that begins the group, then the time.
TEST(BeginEndWx, MatchesTheFirstEntryOfTheBThenETable) {
  std::vector<std::string> table;
  for (const char letter : {'B', 'E'}) {
    for (std::string_view code : recentWxCodes) table.push_back(std::string(code) + letter);
  }
  std::vector<std::string> groups;
  for (const std::string& entry : table) {
    groups.push_back(entry + "10");
    // Entries run together, so that a longer or a later entry also begins the group.
    for (const char* tail : {"BLSNB10", "SHRAE10", "TSE10", "B10", "E10", "RAB10"}) {
      groups.push_back(entry + tail);
      groups.push_back(entry.substr(0, entry.size() - 1) + tail);
    }
  }
  for (const std::string& g : groups) {
    SCOPED_TRACE(g);
    std::string expected;
    for (const std::string& entry : table) {
      if (!g.starts_with(entry)) continue;
      const std::string rest = g.substr(entry.size());
      if (rest.size() >= 2 && isDigit(rest[0]) && isDigit(rest[1])) {
        expected = entry.substr(0, entry.size() - 1);
      }
      break;
    }
    const GroupFixture f(g);
    DecodedMetar m = blankRecord();
    EXPECT_EQ(decodeAt(f.at(0), m, 0), !expected.empty());
    EXPECT_EQ(textOf(m.recentWx[0].recentWeather), expected);
  }
}

TEST(BeginEndWx, EveryTimeAndPhenomenonInOrderAsFarAsTheEntriesGo) {
  struct Entry {
    const char* code;
    int begHour, begMinute, endHour, endMinute;
  };
  struct Case {
    const char* group;
    int count;  // the count after the group
    std::vector<Entry> entries;
  } const cases[] = {
      {"RAE16RAB18", 2, {{"RA", M, M, M, 16}, {"RA", M, 18, M, M}}},
      {"RAB08E23B50", 2, {{"RA", M, 8, M, 23}, {"RA", M, 50, M, M}}},
      {"RAB05E30SNB20", 2, {{"RA", M, 5, M, 30}, {"SN", M, 20, M, M}}},
      {"UPB0658E24FZRAB24", 2, {{"UP", 6, 58, M, 24}, {"FZRA", M, 24, M, M}}},
      {"PLB15E29", 1, {{"PL", M, 15, M, 29}}},
      {"-SHPLE1420", 1, {}},  // a sign before a code the list has without one
      {"SHPLE1420", 1, {{"SHPL", M, M, 14, 20}}},
      {"RAB10B20B30B40", 4, {{"RA", M, 10, M, M}, {"RA", M, 20, M, M}, {"RA", M, 30, M, M}}},
      {"UPE44FZRAB44E47SNB09E21B22E23B47",
       5,
       {{"UP", M, M, M, 44}, {"FZRA", M, 44, M, 47}, {"SN", M, 9, M, 21}}},
      // What is not a time or a code ends the group's reading.
      {"RAB10SNX20", 1, {{"RA", M, 10, M, M}}},
      {"RAB10E", 1, {{"RA", M, 10, M, M}}},
      {"RAB10SN", 1, {{"RA", M, 10, M, M}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const GroupFixture f(c.group);
    DecodedMetar m = blankRecord();
    int count = 0;
    const bool decoded = parseRmkBeginEndWx(f.at(0), m, count);
    if (c.entries.empty()) {
      EXPECT_FALSE(decoded);
      EXPECT_EQ(count, 0);
      continue;
    }
    EXPECT_TRUE(decoded);
    EXPECT_EQ(count, c.count);
    for (std::size_t k = 0; k < 3; ++k) {
      const RecentWx& e = m.recentWx[k];
      const Entry want = k < c.entries.size() ? c.entries[k] : Entry{"", M, M, M, M};
      EXPECT_EQ(textOf(e.recentWeather), want.code) << k;
      EXPECT_EQ(e.begHour, want.begHour) << k;
      EXPECT_EQ(e.begMinute, want.begMinute) << k;
      EXPECT_EQ(e.endHour, want.endHour) << k;
      EXPECT_EQ(e.endMinute, want.endMinute) << k;
    }
  }
}

TEST(BeginEndWx, FillsTheEntryOfTheCountAndNoneBeyondTheThird) {
  const GroupFixture f("SNB20E30");
  for (int count = 0; count < 3; ++count) {
    SCOPED_TRACE(count);
    DecodedMetar m = blankRecord();
    EXPECT_TRUE(decodeAt(f.at(0), m, count));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(textOf(m.recentWx[k].recentWeather), k == count ? "SN" : "");
      EXPECT_EQ(m.recentWx[k].begMinute, k == count ? 20 : M);
      EXPECT_EQ(m.recentWx[k].endMinute, k == count ? 30 : M);
    }
  }
  for (const int count : {3, 4, 1000, -1}) {
    SCOPED_TRACE(count);
    DecodedMetar m = blankRecord();
    const DecodedMetar before = m;
    EXPECT_TRUE(decodeAt(f.at(0), m, count));
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
  }
}

TEST(BeginEndWx, HostileGroupsNeitherCrashNorOverrun) {
  const std::string groups[] = {
      "RAB" + std::string(300, '9'),
      "VCBLSNB" + std::string(300, 'E'),
      std::string("RAB\x01\x1f"),
      std::string("\x80\xff"),
      "R",
      "-",
      "+TSRAE99B\xff\xfe",
  };
  for (const std::string& g : groups) {
    SCOPED_TRACE(g);
    const GroupFixture f(g);
    DecodedMetar m = blankRecord();
    decodeAt(f.at(0), m, 0);
    EXPECT_LT(textOf(m.recentWx[0].recentWeather).size(), sizeof m.recentWx[0].recentWeather);
  }
  DecodedMetar m = blankRecord();
  EXPECT_FALSE(decodeAt(Groups{}, m, 0));
}

}  // namespace
}  // namespace skyglean
