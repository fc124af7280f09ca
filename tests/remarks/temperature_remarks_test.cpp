// Temperature remarks in tenths of a degree: TsTTTsTTT, 1sTTT, 2sTTT, 4sTTTsTTT.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

// Checks the decoders for temperatures given as a sign figure and three figures of tenths. Values
// are compared as exact floats, because the hourly group and the others scale their tenths
// differently and can end one float apart. The sign bit is compared separately for the hourly and
// 6-hour groups. The two 6-hour decoders share one table and one routine, and a last test passes
// malformed groups to all four decoders.
constexpr float kMissing = MISSING_FLOAT;

// 13 tenths scaled two ways: the single-precision tenth gives the float just above
// 1.3f, dividing by ten in double gives 1.3f itself.
constexpr float kThirteenTimesTenthF = 0x1.4ccccep+0f;
// Pins the float that the literal 1.3f becomes. It lies one step below the constant above, so the
// tables can tell the two ways of scaling apart.
static_assert(1.3f == 0x1.4cccccp+0f);

// The group has either 5 or 9 characters, T and one or two signed values. A bad first value
// refuses the group, but a bad second one only leaves the dew point missing, as in T01232056,
// where 2 is no sign figure. 1045 reads as minus 045 tenths, or -4.5.
TEST(TempTenths, DecodesTemperatureAndDewPoint) {
  struct Case {
    const char* group;
    bool decoded;
    float temp;
    float dewPt;
  } const cases[] = {
      {"T01230056", true, 12.3f, 5.6f},
      {"T10171045", true, -1.7f, -4.5f},
      {"T01831022", true, 0x1.24cccep+4f, -2.2f},  // 18.3f is 0x1.24ccccp+4
      {"T0123", true, 12.3f, kMissing},
      {"T0123////", true, 12.3f, kMissing},
      {"T01231ABC", true, 12.3f, kMissing},
      {"T01232056", true, 12.3f, kMissing},
      {"T0123005A", true, 12.3f, kMissing},
      // Single-precision tenths: not the same float as 1.3f.
      {"T00131013", true, kThirteenTimesTenthF, -kThirteenTimesTenthF},
      // A sign figure 1 on a zero value scales by a negative tenth.
      {"T10001000", true, -0.0f, -0.0f},
      // Refused.
      {"T012", false, kMissing, kMissing},
      {"T01234", false, kMissing, kMissing},
      {"T0123005", false, kMissing, kMissing},
      {"T012300567", false, kMissing, kMissing},
      {"T2123", false, kMissing, kMissing},
      {"T/123", false, kMissing, kMissing},
      {"T01A3", false, kMissing, kMissing},
      {"T0///", false, kMissing, kMissing},
      {"TSNO", false, kMissing, kMissing},
      {"t0123", false, kMissing, kMissing},
      {"10123", false, kMissing, kMissing},
      {"", false, kMissing, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 6;
    EXPECT_EQ(parseRmkTempTenths(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 7 : 6);
    EXPECT_EQ(m.tempTenths, c.temp);
    // Negative and positive zero compare equal, so the line above cannot see a lost sign;
    // T10001000 needs this check.
    EXPECT_EQ(std::signbit(m.tempTenths), std::signbit(c.temp));
    EXPECT_EQ(m.dewPtTenths, c.dewPt);
    EXPECT_EQ(std::signbit(m.dewPtTenths), std::signbit(c.dewPt));
  }
}

// The # holds the place of the lead figure, which the checking routine fills in with 1 or 2.
struct SixHourCase {
  const char* group;
  bool decoded;
  float value;
};

// The 6-hour maximum and minimum groups differ only in their lead figure.
const SixHourCase kSixHourCases[] = {
    {"#0142", true, 14.2f},
    {"#1021", true, -2.1f},
    {"#0000", true, 0.0f},
    {"#1000", true, -0.0f},
    {"#0013", true, 1.3f},  // divided by ten in double
    {"#1013", true, -1.3f},
    // A sign '/' in front of three figures reads as positive.
    {"#/123", true, 12.3f},
    {"#0///", true, kMissing},
    {"#////", true, kMissing},
    {"#1///", true, kMissing},
    // Refused.
    {"#2123", false, kMissing},
    {"#012A", false, kMissing},
    {"#01/3", false, kMissing},
    {"#014", false, kMissing},
    {"#01423", false, kMissing},
    {"#", false, kMissing},
};

// The decoder is a template argument and the field a member pointer, so the same rows check the
// maximum and the minimum.
template <bool (*Decode)(std::string_view, DecodedMetar&, int&)>
void checkSixHour(char lead, float DecodedMetar::*field) {
  for (const auto& c : kSixHourCases) {
    std::string group = c.group;
    group[0] = lead;
    SCOPED_TRACE(group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(Decode(group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.*field, c.value);
    EXPECT_EQ(std::signbit(m.*field), std::signbit(c.value));
    // The other lead figure is the other decoder's group.
    group[0] = lead == '1' ? '2' : '1';
    // An accepted group has moved the index to 1, so it is set back before the refusal is checked.
    index = 0;
    EXPECT_FALSE(Decode(group, m, index));
    EXPECT_EQ(index, 0);
  }
}

TEST(MaxMinTemp, SixHourMaximum) {
  checkSixHour<parseRmkMaxTemp6Hr>('1', &DecodedMetar::maxTemp);
  DecodedMetar m = blankRecord();
  int index = 0;
  // Empty text has no lead figure, so the length has to be tested before the first character is
  // read.
  EXPECT_FALSE(parseRmkMaxTemp6Hr("", m, index));
  EXPECT_TRUE(isMissing(m.minTemp));
}

TEST(MaxMinTemp, SixHourMinimum) {
  checkSixHour<parseRmkMinTemp6Hr>('2', &DecodedMetar::minTemp);
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_FALSE(parseRmkMinTemp6Hr("", m, index));
  EXPECT_TRUE(isMissing(m.maxTemp));
}

// The nine characters are the 4, a signed maximum and a signed minimum: 0100 gives 10.0 and 1015
// gives -1.5. A slash makes only its own half missing, while a letter or a sign figure 2 in either
// half refuses the whole group. 0013 gives exactly 1.3f, as in the 6-hour groups.
TEST(MaxMinTemp, TwentyFourHourMaximumAndMinimum) {
  struct Case {
    const char* group;
    bool decoded;
    float max;
    float min;
  } const cases[] = {
      {"401001015", true, 10.0f, -1.5f},
      {"400131013", true, 1.3f, -1.3f},
      {"4////1015", true, kMissing, -1.5f},
      {"40100////", true, 10.0f, kMissing},
      {"4////////", true, kMissing, kMissing},
      // A sign '/' gives no value here, unlike the 6-hour groups.
      {"4/1230056", true, kMissing, 5.6f},
      {"40123/056", true, 12.3f, kMissing},
      {"41///0///", true, kMissing, kMissing},
      // Refused.
      {"40XYZ1015", false, kMissing, kMissing},
      {"4X1001015", false, kMissing, kMissing},
      {"40100X015", false, kMissing, kMissing},
      {"401002015", false, kMissing, kMissing},
      {"401001A15", false, kMissing, kMissing},
      {"4010010", false, kMissing, kMissing},
      {"4010010150", false, kMissing, kMissing},
      {"501001015", false, kMissing, kMissing},
      {"", false, kMissing, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 8;
    EXPECT_EQ(parseRmkMaxMinTemp24Hr(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 9 : 8);
    EXPECT_EQ(m.max24HrTemp, c.max);
    EXPECT_EQ(m.min24HrTemp, c.min);
  }
}

TEST(TempTenths, HostileGroupsAreRefusedSafely) {
  const std::string hostile[] = {
      "",
      "T",
      "1",
      "4",
      std::string(300, '0'),
      std::string("T").append(300, '0'),
      "T0\x01\x02\x03",
      "T0123\x80\xff\xfe\x01",
      "1\x80\xff\xfe\x7f",
      "4\x01\x1f\x7f\x80\xff\x00\x01\x02",
      std::string(9, '/'),
  };
  for (const auto& g : hostile) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 0;
    // The four decoders run on one record and one index. Each needs its own lead character, so at
    // most one can accept a group and the index cannot pass 1.
    parseRmkTempTenths(g, m, index);
    parseRmkMaxTemp6Hr(g, m, index);
    parseRmkMinTemp6Hr(g, m, index);
    parseRmkMaxMinTemp24Hr(g, m, index);
    EXPECT_LE(index, 1);
  }
}

}  // namespace
}  // namespace skyglean
