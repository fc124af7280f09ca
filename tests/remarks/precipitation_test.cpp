// Precipitation amounts, snow remarks and sunshine duration.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Checks the decoders for precipitation amounts, snow increase, depth and water equivalent, and
// sunshine against tables of accepted and refused groups. Hourly precipitation and snow increase
// may need a second group, so they get a position in a line split by GroupFixture; the other five
// take the text of one group. Both kinds fill a record that starts blank and advance the caller's
// index, which the two-group decoders may do even when they refuse. A last test runs all seven
// over hostile input and checks only the index bounds and the length of the stored snow text.
constexpr float kMissing = MISSING_FLOAT;

// Digits are hundredths. Attached to the P there must be at least three, so P001 gives 0.01 and
// P01 is refused; in a group of their own a single one is enough, so P 7 gives 0.07.
TEST(HourlyPrecip, DecodesOneAndTwoGroupForms) {
  struct Case {
    const char* line;  // decoded from its first group
    bool decoded;
    int consumed;
    float amount;
  } const cases[] = {
      {"P0015", true, 1, 0.15f},
      {"P001", true, 1, 0.01f},
      {"P0000", true, 1, 0.0f},
      {"P12345", true, 1, 123.45f},
      {"P 0015", true, 2, 0.15f},
      {"P 7", true, 2, 0.07f},
      // Refused, nothing consumed.
      {"P", false, 0, kMissing},
      {"P01", false, 0, kMissing},
      {"PNO", false, 0, kMissing},
      {"PWINO", false, 0, kMissing},
      {"p0015", false, 0, kMissing},
      {"PP0015", false, 0, kMissing},
      // P and three figures followed by anything else: consumed, not decoded.
      {"P001A", false, 1, kMissing},
      {"P001/ 6////", false, 1, kMissing},
      // "P" with a group that is not all digits: the P alone is consumed.
      {"P 00A5", false, 1, kMissing},
      {"P NO", false, 1, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GroupFixture f(std::string("RMK ") + c.line);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkHourlyPrecip(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.consumed);
    // This also needs the missing marker to compare equal to itself, which a NaN would not.
    EXPECT_EQ(m.hourlyPrecip, c.amount);
  }
}

TEST(HourlyPrecip, ARefusedGroupAtTheEndLeavesTheIndexAtTheEnd) {
  GroupFixture f("RMK P001A");
  DecodedMetar m = blankRecord();
  int index = 1;
  EXPECT_FALSE(parseRmkHourlyPrecip(f.at(1), m, index));
  // The group was refused yet consumed, so the index is 2, one past the last group. A caller has
  // to check it against the count before using it again.
  EXPECT_EQ(index, f.list.count);
}

TEST(HourlyPrecip, AnOverlongDigitRunClamps) {
  // Three groups: P with 40 nines attached, then a lone P and 40 nines. The index runs on from the
  // first call to the second, going from 0 to 1 to 3.
  GroupFixture f(std::string("P").append(40, '9') + std::string(" P ").append(40, '9'));
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkHourlyPrecip(f.at(0), m, index));
  // The number is held at MAXINT before it is scaled. The product is taken in double and then
  // narrowed, and the decoder must arrive at the same float.
  EXPECT_EQ(m.hourlyPrecip, static_cast<float>(MAXINT * 0.01));
  ASSERT_TRUE(parseRmkHourlyPrecip(f.at(1), m, index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(m.hourlyPrecip, static_cast<float>(MAXINT * 0.01));
}

// Rows shared by the 3- or 6-hour and the 24-hour tests, whose groups have the same shape behind a
// different first digit.
struct PeriodCase {
  const char* group;
  bool decoded;
  float amount;
  short indeterminate;
};

// The four digits after the 6 are hundredths: 60012 is 12 hundredths, 0.12. Slashes must fill all
// four places.
TEST(Precip3or6Hr, DecodesAmountsAndTheIndeterminateForm) {
  const PeriodCase cases[] = {
      {"60012", true, 0.12f, 0},
      {"60000", true, 0.0f, 0},
      {"69999", true, 99.99f, 0},
      {"6////", true, kMissing, 1},
      // Exactly five characters: the numbers of other remarks (VIS MIN 6000, SOG 62,
      // 3PAST HR 6041) are no amount.
      {"6", false, kMissing, 0},
      {"62", false, kMissing, 0},
      {"6000", false, kMissing, 0},
      {"6123", false, kMissing, 0},
      {"600123", false, kMissing, 0},
      {"6001234", false, kMissing, 0},
      {"60012A", false, kMissing, 0},
      {"6///", false, kMissing, 0},
      {"6/////", false, kMissing, 0},
      {"6000FT", false, kMissing, 0},
      {"60A12", false, kMissing, 0},
      {"70012", false, kMissing, 0},
      {"", false, kMissing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    // Starting above 0 shows that the decoder steps the index on from where it was rather than
    // setting it.
    int index = 2;
    EXPECT_EQ(parseRmkPrecip3or6Hr(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 3 : 2);
    EXPECT_EQ(m.precip3or6Hr, c.amount);
    EXPECT_EQ(m.indeterminate3or6HrPrecip, c.indeterminate);
  }
}

// The later group wins: 0.12 goes back to missing as the flag is raised, so the record does not
// hold an amount and its indeterminate flag together.
TEST(Precip3or6Hr, TheIndeterminateFormClearsAnEarlierAmount) {
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkPrecip3or6Hr("60012", m, index));
  ASSERT_TRUE(parseRmkPrecip3or6Hr("6////", m, index));
  EXPECT_TRUE(isMissing(m.precip3or6Hr));
  EXPECT_EQ(m.indeterminate3or6HrPrecip, 1);
}

TEST(Precip24Hr, DecodesAmountsAndSetsNoFlag) {
  const PeriodCase cases[] = {
      {"70125", true, 1.25f, 0},       {"7////", true, kMissing, 0},
      {"7", false, kMissing, 0},       {"73", false, kMissing, 0},
      {"7006", false, kMissing, 0},    {"701250", false, kMissing, 0},
      {"7001234", false, kMissing, 0}, {"7/////", false, kMissing, 0},
      {"700FT", false, kMissing, 0},   {"60125", false, kMissing, 0},
      {"", false, kMissing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 2;
    EXPECT_EQ(parseRmkPrecip24Hr(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 3 : 2);
    EXPECT_EQ(m.precip24Hr, c.amount);
    // The flag belongs to the 3- or 6-hour amount, so 7//// is accepted and consumed but must
    // leave it at 0.
    EXPECT_EQ(m.indeterminate3or6HrPrecip, 0);
  }
}

// Both sides of the slash are read as plain numbers, so leading zeros do not matter: 02/010 is 2
// and 10. A sign, a letter or a second slash refuses the pair.
TEST(SnowIncrease, DecodesIncreaseAndTotal) {
  struct Case {
    const char* line;
    bool decoded;
    int consumed;
    int increase;
    int total;
  } const cases[] = {
      {"SNINCR 2/10", true, 2, 2, 10},
      {"SNINCR 02/010", true, 2, 2, 10},
      // An empty side passes the digit test and reads as 0.
      {"SNINCR /10", true, 2, 0, 10},
      {"SNINCR 2/", true, 2, 2, 0},
      {"SNINCR", false, 0, MAXINT, MAXINT},
      {"SNINCRX 2/10", false, 0, MAXINT, MAXINT},
      {"SNINC 2/10", false, 0, MAXINT, MAXINT},
      // The keyword is consumed when the group after it is not increase/total.
      {"SNINCR 2", false, 1, MAXINT, MAXINT},
      {"SNINCR A/10", false, 1, MAXINT, MAXINT},
      {"SNINCR 2/1A", false, 1, MAXINT, MAXINT},
      {"SNINCR 2/10/3", false, 1, MAXINT, MAXINT},
      {"SNINCR -2/10", false, 1, MAXINT, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GroupFixture f(std::string("RMK ") + c.line);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkSnowIncrease(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.consumed);
    // Neither number may be stored from a refused pair: 2/1A has a good left side, yet the
    // increase stays MAXINT too.
    EXPECT_EQ(m.snowIncr, c.increase);
    EXPECT_EQ(m.snowIncrTotal, c.total);
  }
}

TEST(SnowIncrease, OverlongDigitRunsClamp) {
  GroupFixture f(std::string("SNINCR ").append(30, '9') + "/" + std::string(30, '9'));
  DecodedMetar m = blankRecord();
  int index = 0;
  // A blank record holds MAXINT in both fields already, so this result is what tells a clamped
  // number from one not read.
  ASSERT_TRUE(parseRmkSnowIncrease(f.at(0), m, index));
  EXPECT_EQ(m.snowIncr, MAXINT);
  EXPECT_EQ(m.snowIncrTotal, MAXINT);
}

TEST(SnowDepth, DecodesFourSlashAndThreeFigures) {
  struct Case {
    const char* group;
    bool decoded;
    int depth;
  } const cases[] = {
      {"4/021", true, 21},      {"4/000", true, 0},        {"4/999", true, 999},
      {"4/02", false, MAXINT},  {"4/0215", false, MAXINT}, {"4//21", false, MAXINT},
      {"40021", false, MAXINT}, {"5/021", false, MAXINT},  {"4/0A1", false, MAXINT},
      {"", false, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 3;
    EXPECT_EQ(parseRmkSnowDepth(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 4 : 3);
    EXPECT_EQ(m.snowDepth, c.depth);
    // The group is also kept as text, leading zeros included: 4/021 gives the depth 21 and the
    // text 4/021. A refused group leaves the text empty.
    EXPECT_EQ(textOf(m.snowDepthGroup), c.decoded ? c.group : "");
  }
}

// The three digits after 933 are tenths, so 933036 gives 3.6. There is no slash form here: 933///
// is refused, unlike 6//// or 98///.
TEST(WaterEquivSnow, DecodesTenthsOfAnInch) {
  struct Case {
    const char* group;
    bool decoded;
    float amount;
  } const cases[] = {
      {"933036", true, 3.6f},      {"933000", true, 0.0f},       {"933999", true, 99.9f},
      {"93303A", false, kMissing}, {"9330366", false, kMissing}, {"93303", false, kMissing},
      {"934036", false, kMissing}, {"933///", false, kMissing},  {"", false, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(parseRmkWaterEquivSnow(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.waterEquivSnow, c.amount);
  }
}

// The three places after 98 are either all digits, read as minutes, or all slashes; a mix such as
// 98//1 is refused.
TEST(Sunshine, DecodesMinutesAndTheSensorOutForm) {
  struct Case {
    const char* group;
    bool decoded;
    int minutes;
    short sensorOut;
  } const cases[] = {
      {"98096", true, 96, 0},      {"98000", true, 0, 0},       {"98///", true, MAXINT, 1},
      {"98//1", false, MAXINT, 0}, {"9809", false, MAXINT, 0},  {"980960", false, MAXINT, 0},
      {"97096", false, MAXINT, 0}, {"98A96", false, MAXINT, 0}, {"", false, MAXINT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(parseRmkSunshine(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.sunshineDur, c.minutes);
    EXPECT_EQ(m.sunSensorOut, c.sensorOut);
  }
}

// Unlike 6////, which clears an earlier amount, 98/// only raises its flag, so a duration of 96
// read before it remains.
TEST(Sunshine, TheSensorOutFormKeepsAnEarlierDuration) {
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkSunshine("98096", m, index));
  ASSERT_TRUE(parseRmkSunshine("98///", m, index));
  EXPECT_EQ(m.sunshineDur, 96);
  EXPECT_EQ(m.sunSensorOut, 1);
}

TEST(HourlyPrecip, HostileGroupsAreRefusedSafely) {
  const std::string hostile[] = {
      "",
      "P",
      "4",
      "6",
      "SNINCR",
      "/",
      std::string(300, '9'),
      std::string("P").append(300, '9'),
      "4/\x01\x02\x03",
      "98\x80\xff\xfe",
      "933\x80\xff\x7f",
      "\x01\x1f\x7f\x80\xff",
      std::string(300, '/'),
  };
  for (const auto& line : hostile) {
    for (const auto& next : hostile) {
      GroupFixture f(line + " " + next);
      // The range takes in one position before the list and one past its end, so the decoders must
      // cope with a position that holds no group.
      for (int pos = -1; pos <= f.list.count; ++pos) {
        DecodedMetar m = blankRecord();
        const std::string_view g = f.group(pos);
        int index = pos;
        parseRmkHourlyPrecip(f.at(pos), m, index);
        // Two groups is the most that one remark of this kind takes, the P or SNINCR and the group
        // after it.
        EXPECT_LE(index, pos + 2);
        index = pos;
        parseRmkSnowIncrease(f.at(pos), m, index);
        EXPECT_LE(index, pos + 2);
        index = pos;
        parseRmkPrecip3or6Hr(g, m, index);
        parseRmkPrecip24Hr(g, m, index);
        parseRmkSnowDepth(g, m, index);
        parseRmkWaterEquivSnow(g, m, index);
        parseRmkSunshine(g, m, index);
        // The index is not reset between these five calls, yet may move by one at most. Their
        // groups begin with 6, 7, 4/, 933 and 98, so no more than one of them can accept the same
        // text.
        EXPECT_LE(index, pos + 1);
        // One byte of the array has to remain for the terminator.
        EXPECT_LE(textOf(m.snowDepthGroup).size(), sizeof m.snowDepthGroup - 1);
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
