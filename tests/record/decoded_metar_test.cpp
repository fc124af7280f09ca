/*
 * Checks the blank state of a decoded record, the bounded copying of text into its fixed-size
 * fields, and the test that tells a missing number from a real one. The buffers are filled with
 * junk before they are written, so a byte that the tested code skips shows up as a failure.
 */
#include "record/text_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace skyglean {
namespace {

TEST(InitDecodedMetar, PutsEveryFieldToItsMissingValue) {
  DecodedMetar m;
  // The junk is neither zero nor MAXINT in any field, so a member that initDecodedMetar skips
  // cannot pass by chance.
  std::memset(&m, 0x5A, sizeof m);
  initDecodedMetar(m);
  EXPECT_EQ(m.codeName[0], '\0');
  for (const auto& wx : m.wxObstruct) EXPECT_EQ(textOf(wx), "");
  EXPECT_EQ(textOf(m.prevailVsbyChar), "");
  EXPECT_EQ(textOf(m.vertVsbyChar), "");
  EXPECT_EQ(m.sfcObscuration[5][9], '\0');
  EXPECT_EQ(m.cloudLow, '\0');
  EXPECT_EQ(m.windVrb, 0);
  EXPECT_EQ(m.ltgWithin5, 0);
  EXPECT_EQ(m.obDay, MAXINT);
  EXPECT_EQ(m.windGust, MAXINT);
  EXPECT_EQ(m.tornadicEndMinute, MAXINT);
  // The float missing value is MAXINT rounded to single precision: 2^31 exactly.
  EXPECT_EQ(m.hailSize, 2147483648.0f);
  // Widened to double, the float is 2147483648, one more than MAXINT, so a missing float does not
  // equal MAXINT there; isMissing is the way to ask.
  EXPECT_NE(static_cast<double>(m.slp), 2147483647.0);
  EXPECT_TRUE(isMissing(m.sectorVsby));
  // A double holds 2147483647 exactly, so here the plain comparison works.
  EXPECT_EQ(m.altInHg, 2147483647.0);
  for (const auto& r : m.rvr) {
    EXPECT_EQ(r.runwayDesignator[0], '\0');
    EXPECT_EQ(r.aboveMaxRvr, 0);
    EXPECT_EQ(r.minVisRange, MAXINT);
  }
  EXPECT_EQ(m.dvr.visRange, MAXINT);
  EXPECT_EQ(m.dvr.belowMinDvr, 0);
  for (const auto& w : m.recentWx) EXPECT_EQ(w.endHour, MAXINT);
  for (const auto& c : m.cloudGroup) EXPECT_EQ(c.cloudHgtMeters, MAXINT);
}

TEST(SetText, WritesWholeBoundedValues) {
  char field[5];
  std::memset(field, 'x', sizeof field);
  EXPECT_TRUE(setText(field, "KXYZ"));
  EXPECT_EQ(textOf(field), "KXYZ");
  EXPECT_TRUE(setText(field, "AB"));
  EXPECT_EQ(std::memcmp(field, "AB\0\0\0", 5), 0);  // nothing of the earlier value stays
  // Five characters leave no room for the terminator in five bytes: setText refuses and keeps the
  // old value, while setTextCut stores the first four.
  EXPECT_FALSE(setText(field, "KXYZW"));
  EXPECT_EQ(textOf(field), "AB");
  setTextCut(field, "KXYZW");
  EXPECT_EQ(textOf(field), "KXYZ");
}

TEST(SetText, CopiesEveryLengthAShortFieldTakes) {
  // Short fields are copied in overlapping fixed-width moves: every length from 0 to
  // the widest that fits, from a text with more characters behind it.
  const std::string source = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char field[16];
  for (std::size_t n = 0; n < sizeof field; ++n) {
    std::memset(field, 'x', sizeof field);
    // Starting at B leaves letters on both sides of the piece, so a move that copies too much
    // leaves a letter where the zero check below looks.
    ASSERT_TRUE(setText(field, std::string_view(source).substr(1, n)));
    EXPECT_EQ(std::memcmp(field, source.data() + 1, n), 0) << n;
    for (std::size_t k = n; k < sizeof field; ++k) EXPECT_EQ(field[k], '\0') << n << ' ' << k;
  }
  EXPECT_FALSE(setText(field, std::string_view(source).substr(0, 16)));
}

TEST(IsMissing, TestsTheFloatBitPattern) {
  EXPECT_TRUE(isMissing(MISSING_FLOAT));
  EXPECT_FALSE(isMissing(0.0f));
  EXPECT_FALSE(isMissing(-0.0f));
  EXPECT_FALSE(isMissing(2147483520.0f));  // the float just below
  EXPECT_TRUE(isMissing(MAXINT));
  // Written as a subtraction because 2147483648 does not fit an int.
  EXPECT_FALSE(isMissing(-2147483647 - 1));
}

}  // namespace
}  // namespace skyglean
