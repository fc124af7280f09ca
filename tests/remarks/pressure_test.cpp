// Sea-level pressure (SLPppp, SLP ppp, SLPNO) and pressure tendency (5appp).
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Runs the sea-level pressure and pressure tendency decoders over tables of good and bad groups,
// then compares the stored value and how far the index moved. The pressure decoder gets a view of
// the group list, since its figures may stand in the next group; the tendency decoder gets the
// text of one group. A table row starts from a blank record, so a field that still equals the
// missing value was never written. An accepted group moves the index past what was used, and a
// refused one leaves it in place.
constexpr float kMissing = MISSING_FLOAT;

// The figures are tenths added to a base: 549 gives 54.9 + 1000 = 1054.9, while 550 gives 55.0 +
// 900 = 955.0. The base is chosen on the whole number read, so SLP1013 becomes 101.3 + 900 =
// 1001.3 and not 1101.3.
TEST(SeaLevelPressure, DecodesEveryWrittenForm) {
  struct Case {
    const char* line;  // decoded from its first group
    bool decoded;
    // Counts the keyword's group too, so a value written apart from SLP takes 2.
    int consumed;
    float slp;
    short slpNo;
  } const cases[] = {
      {"SLP132", true, 1, 1013.2f, 0},
      {"SLP013", true, 1, 1001.3f, 0},
      {"SLP982", true, 1, 998.2f, 0},
      // The base changes at 550, which belongs to the 900 side.
      {"SLP549", true, 1, 1054.9f, 0},
      {"SLP550", true, 1, 955.0f, 0},
      {"SLP000", true, 1, 1000.0f, 0},
      {"SLP999", true, 1, 999.9f, 0},
      // Only three figures are tested and every leading digit is read.
      {"SLP12", true, 1, 1001.2f, 0},
      {"SLP1", true, 1, 1000.1f, 0},
      {"SLP1013", true, 1, 1001.3f, 0},
      {"SLP 145", true, 2, 1014.5f, 0},
      {"SLP 145 AO2", true, 2, 1014.5f, 0},
      {"SLPNO", true, 1, kMissing, 1},
      {"SLPNO 132", true, 1, kMissing, 1},
      // Refused.
      {"SLP", false, 0, kMissing, 0},
      {"SLP NO", false, 0, kMissing, 0},
      {"SLP 1A5", false, 0, kMissing, 0},
      {"SLP///", false, 0, kMissing, 0},
      {"SLP1/3", false, 0, kMissing, 0},
      {"SLP12AB", false, 0, kMissing, 0},
      {"SLPX12", false, 0, kMissing, 0},
      {"SLNO", false, 0, kMissing, 0},
      {"SL", false, 0, kMissing, 0},
      {"XSLP132", false, 0, kMissing, 0},
      {"slp132", false, 0, kMissing, 0},
      {"SLPNOX", false, 0, kMissing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The leading RMK puts the tested group at position 1, so the index is checked as an advance
    // from a nonzero start.
    GroupFixture f(std::string("RMK ") + c.line);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkSeaLevelPressure(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.consumed);
    EXPECT_EQ(m.slp, c.slp);
    EXPECT_EQ(m.slpNo, c.slpNo);
  }
}

TEST(SeaLevelPressure, ADoubleSumIsRoundedOnceIntoTheField) {
  GroupFixture f("SLP132");
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkSeaLevelPressure(f.at(0), m, index));
  // The sum 132 / 10.0 + 1000 is formed in double and narrowed once; rounding the parts to float
  // first could end on a neighbouring value.
  EXPECT_EQ(m.slp, static_cast<float>(1013.2));
}

// Both spellings must hold the number at MAXINT instead of overflowing. MAXINT is above 550, so
// the expected value is built on the 900 base.
TEST(SeaLevelPressure, AnOverlongDigitRunClamps) {
  GroupFixture f("SLP99999999999999999999 SLP 99999999999999999999");
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkSeaLevelPressure(f.at(0), m, index));
  EXPECT_EQ(m.slp, static_cast<float>(MAXINT / 10.0 + 900.0));
  ASSERT_TRUE(parseRmkSeaLevelPressure(f.at(1), m, index));
  // The first call used one group and this one uses two, SLP and its figures, which brings the
  // index to 3.
  EXPECT_EQ(index, 3);
  EXPECT_EQ(m.slp, static_cast<float>(MAXINT / 10.0 + 900.0));
}

TEST(PressureTendency, DecodesCharacteristicAndAmount) {
  struct Case {
    const char* group;
    bool decoded;
    // MAXINT marks a characteristic that was not stored, as the missing value does for the amount.
    int charPressTend;
    float pressTend;
  } const cases[] = {
      // The characteristic does not sign the amount.
      {"50032", true, 0, 3.2f},
      {"56032", true, 6, 3.2f},
      {"52123", true, 2, 12.3f},
      {"58999", true, 8, 99.9f},
      {"50000", true, 0, 0.0f},
      // A characteristic is a figure from 0 to 8: any other refuses the group.
      {"5x123", false, MAXINT, kMissing},
      {"5-123", false, MAXINT, kMissing},
      {"5A132", false, MAXINT, kMissing},
      {"59132", false, MAXINT, kMissing},
      {"59///", false, MAXINT, kMissing},
      // A '/' characteristic was not observed: none is stored, the group is decoded.
      {"5/123", true, MAXINT, 12.3f},
      {"5////", true, MAXINT, kMissing},
      // "///" leaves the amount as it was.
      {"52///", true, 2, kMissing},
      // Refused.
      {"5123", false, MAXINT, kMissing},
      {"512345", false, MAXINT, kMissing},
      {"60032", false, MAXINT, kMissing},
      {"50A32", false, MAXINT, kMissing},
      {"52//1", false, MAXINT, kMissing},
      {"5", false, MAXINT, kMissing},
      {"", false, MAXINT, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    // Starting at 4 shows that the decoder steps the index by one and does not set it to a fixed
    // position.
    int index = 4;
    EXPECT_EQ(parseRmkPressureTendency(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 5 : 4);
    EXPECT_EQ(m.charPressTend, c.charPressTend);
    EXPECT_EQ(m.pressTend, c.pressTend);
  }
}

// Both calls share one record, so the second shows which fields a partly slashed group overwrites:
// 6 becomes 3, but the amount stays 3.2.
TEST(PressureTendency, SlashesKeepAnEarlierAmount) {
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkPressureTendency("56032", m, index));
  ASSERT_TRUE(parseRmkPressureTendency("53///", m, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m.charPressTend, 3);
  EXPECT_EQ(m.pressTend, 3.2f);
  // And a '/' characteristic keeps an earlier one.
  ASSERT_TRUE(parseRmkPressureTendency("5////", m, index));
  EXPECT_EQ(m.charPressTend, 3);
}

TEST(SeaLevelPressure, HostileGroupsAreRefusedSafely) {
  // Bytes above 0x7F are negative where char is signed, and functions such as isdigit may not be
  // given those values. The long runs of nines exceed what an int can hold.
  const std::string hostile[] = {
      "",
      "S",
      "SLP",
      std::string(300, '9'),
      std::string("SLP").append(300, '9'),
      "SLP\x01\x02\x03",
      "SLP\x80\xff\xfe",
      "5\xff\x80\x81\x82",
      "\x01\x1f\x7f\x80\xff",
  };
  for (const auto& line : hostile) {
    for (const auto& next : hostile) {
      GroupFixture f(line + " " + next);
      // The range runs from one position before the first group to one past the last, so lookups
      // outside the list are exercised too.
      for (int pos = -1; pos <= f.list.count; ++pos) {
        DecodedMetar m = blankRecord();
        int index = pos;
        parseRmkSeaLevelPressure(f.at(pos), m, index);
        EXPECT_GE(index, pos);
        EXPECT_LE(index, pos + 2);
        // The two decoders have different limits, two groups and one, so each is measured from pos
        // again.
        index = pos;
        parseRmkPressureTendency(f.group(pos), m, index);
        EXPECT_LE(index, pos + 1);
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
