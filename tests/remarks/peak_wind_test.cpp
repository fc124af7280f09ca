// Peak wind (PK WND dddff/hhmm) and wind shift (WSHFT hhmm [FROPA]).
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Runs the peak wind and wind shift decoders over remark lines split into groups by GroupFixture.
// A decoder gets the list at a position, writes into a blank record and moves the caller's index
// past the groups it used. The tables check value and index together, because a refusal may still
// consume the leading words. A final test feeds malformed lines to both decoders and checks only
// that the index stays within the list.
constexpr int M = MAXINT;

TEST(PeakWind, DecodesDirectionSpeedAndTime) {
  struct Case {
    const char* remarks;  // decoded from the group after RMK
    bool decoded;
    int consumed;
    // The first three wind characters are the direction and the rest the speed: 280120/1530 gives
    // 280, 120, 15 and 30. Two time digits are minutes alone, so the hour stays M.
    int dir, speed, hour, minute;
  } const cases[] = {
      {"PK WND 28045/15", true, 3, 280, 45, M, 15},
      {"PK WND 280120/1530", true, 3, 280, 120, 15, 30},
      {"PK WND 28045/0005", true, 3, 280, 45, M, 5},
      {"PK WND 28045/1530 AO2", true, 3, 280, 45, 15, 30},
      {"PK WND 2804/1530", true, 3, 280, 4, 15, 30},
      // Three wind characters leave the speed empty: read as 0.
      {"PK WND 280/1530", true, 3, 280, 0, 15, 30},
      {"PK WND 28045/2359", true, 3, 280, 45, 23, 59},
      {"PK WND 28045/59", true, 3, 280, 45, M, 59},
      // A time no clock shows refuses the remark.
      {"PK WND 31076/2547", false, 0, M, M, M, M},
      {"PK WND 31076/1560", false, 0, M, M, M, M},
      {"PK WND 31076/60", false, 0, M, M, M, M},
      {"PK WND 31076/2400", false, 0, M, M, M, M},
      {"PK WND 28045/", false, 0, M, M, M, M},
      {"PK WND 28045/1", false, 0, M, M, M, M},
      {"PK WND 2804512/15", false, 0, M, M, M, M},
      {"PK WND 28045/123456", false, 0, M, M, M, M},
      {"PK WND 28045/15X", false, 0, M, M, M, M},
      {"PK WND 280X5/1530", false, 0, M, M, M, M},
      // A wind part of fewer than three characters holds no direction.
      {"PK WND 27/123456", false, 0, M, M, M, M},
      {"PK WND /1234567", false, 0, M, M, M, M},
      {"PK WND 28045", false, 2, M, M, M, M},
      {"PK WND", false, 0, M, M, M, M},
      {"PK GUST 28045/15", false, 1, M, M, M, M},
      {"PK", false, 0, M, M, M, M},
      {"PKWND 28045/15", false, 0, M, M, M, M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkPeakWind(f.at(1), m, index), c.decoded);
    // Refusals differ in how far they move: PK GUST consumes one group, PK WND with a slashless
    // wind group two, and a wind group with a slash but a bad time none.
    EXPECT_EQ(index, 1 + c.consumed);
    EXPECT_EQ(m.pkWndDir, c.dir);
    EXPECT_EQ(m.pkWndSpeed, c.speed);
    EXPECT_EQ(m.pkWndHour, c.hour);
    EXPECT_EQ(m.pkWndMinute, c.minute);
  }
}

// The time follows the same rule as for peak wind: 1530 is 15 and 30, while 30 sets only the
// minute. FROPA counts only as a whole group after an accepted time; FROPAX is left for the next
// decoder, with two groups consumed.
TEST(WindShift, DecodesTimeAndFrontalPassage) {
  struct Case {
    const char* remarks;
    bool decoded;
    int consumed;
    int hour, minute;
    short fropa;
  } const cases[] = {
      {"WSHFT 1530 FROPA", true, 3, 15, 30, 1}, {"WSHFT 30", true, 2, M, 30, 0},
      {"WSHFT 0100", true, 2, 1, 0, 0},         {"WSHFT 1530", true, 2, 15, 30, 0},
      {"WSHFT 1530 AO2", true, 2, 15, 30, 0},   {"WSHFT 1530 FROPAX", true, 2, 15, 30, 0},
      {"WSHFT 15:30", false, 1, M, M, 0},       {"WSHFT 12345", false, 1, M, M, 0},
      {"WSHFT FROPA", false, 1, M, M, 0},       {"WSHFT", false, 0, M, M, 0},
      {"WSHFT1530", false, 0, M, M, 0},         {"WSHFT 2400", false, 1, M, M, 0},
      {"WSHFT 1575", false, 1, M, M, 0},        {"WSHFT 60 FROPA", false, 1, M, M, 0},
      {"WSHFT 2359", true, 2, 23, 59, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkWindShift(f.at(1), m, index), c.decoded);
    // With a bad time after it, WSHFT alone is consumed, so in WSHFT 60 FROPA the index stops at
    // the 60 and the flag stays 0. WSHFT as the last group consumes nothing.
    EXPECT_EQ(index, 1 + c.consumed);
    EXPECT_EQ(m.wshftHour, c.hour);
    EXPECT_EQ(m.wshftMinute, c.minute);
    EXPECT_EQ(m.wshftFropa, c.fropa);
  }
}

TEST(PeakWind, HostileGroupsNeitherCrashNorMoveTooFar) {
  const std::string lines[] = {
      "PK WND " + std::string(300, '/'),
      "PK WND 1/" + std::string(300, '9'),
      "PK WND \x01\x1f/\x80\xff\xfe",
      "PK \xff",
      "WSHFT " + std::string(300, '9'),
      "WSHFT \x80 FROPA",
      "P",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const GroupFixture f(line);
    DecodedMetar m = blankRecord();
    int index = 0;
    parseRmkPeakWind(f.at(0), m, index);
    // Equal to the count is allowed: it is the position just past the last group.
    EXPECT_LE(index, f.list.count);
    // The first decoder may have moved the index, so it is set back to match the position offered
    // to the second.
    index = 0;
    parseRmkWindShift(f.at(0), m, index);
    EXPECT_LE(index, f.list.count);
  }
}

}  // namespace
}  // namespace skyglean
