#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(Rvr, DecodesTheSingleAndVariableForms) {
  struct Case {
    const char* group;
    const char* designator;
    short vrbl, below, above;
    int visRange, minVisRange, maxVisRange;
  } const cases[] = {
      {"R04L/1200FT", "04L", 0, 0, 0, 1200, MAXINT, MAXINT},
      {"R22/M0600FT", "22", 0, 1, 0, 600, MAXINT, MAXINT},
      {"R22/P6000FT", "22", 0, 0, 1, 6000, MAXINT, MAXINT},
      {"R04/0600V1000FT", "04", 1, 0, 0, MAXINT, 600, 1000},
      {"R04/M0600V1000FT", "04", 1, 1, 0, MAXINT, 600, 1000},
      {"R04/0600VP6000FT", "04", 1, 0, 1, MAXINT, 600, 6000},
      {"R04/M0600VP6000FT", "04", 1, 1, 1, MAXINT, 600, 6000},
      // Only a V after the slash makes the range variable.
      {"R04V/1200FT", "04V", 0, 0, 0, 1200, MAXINT, MAXINT},
      {"R27CLR/0900FT", "27CLR", 0, 0, 0, 900, MAXINT, MAXINT},
      // The range digits are not tested: a non-digit ends the number.
      {"R04/12X0FT", "04", 0, 0, 0, 12, MAXINT, MAXINT},
      {"R04/V1000FT", "04", 1, 0, 0, MAXINT, 0, 1000},
      {"R04/1200VFT", "04", 1, 0, 0, MAXINT, 1200, 0},
      // A marked single value skips its first character, wherever the mark stands.
      {"R04/1200MFT", "04", 0, 1, 0, 200, MAXINT, MAXINT},
      {"R04LL/FT", "04LL", 0, 0, 0, 0, MAXINT, MAXINT},
      // A range not reported stays missing, marked or a bound of a variable one; the
      // runway is kept.
      {"R28L/////FT", "28L", 0, 0, 0, MAXINT, MAXINT, MAXINT},
      {"R28L/M////FT", "28L", 0, 1, 0, MAXINT, MAXINT, MAXINT},
      {"R28L/////V6000FT", "28L", 1, 0, 0, MAXINT, MAXINT, 6000},
      {"R28L/0600V////FT", "28L", 1, 0, 0, MAXINT, 600, MAXINT},
      {"R28L/12//FT", "28L", 0, 0, 0, MAXINT, MAXINT, MAXINT},
      // A tendency, or a slash alone, may follow the unit.
      {"R26/P6000FT/D", "26", 0, 0, 1, 6000, MAXINT, MAXINT},
      {"R04/1200FT/", "04", 0, 0, 0, 1200, MAXINT, MAXINT},
      {"R23/0800V1200FT/N", "23", 1, 0, 0, MAXINT, 800, 1200},
      {"R30/5000VP6000FT/U", "30", 1, 0, 1, MAXINT, 5000, 6000},
      // Seven characters, the shortest group there is.
      {"R01/5FT", "01", 0, 0, 0, 5, MAXINT, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 5;
    int entry = 3;
    ASSERT_TRUE(test::offer(parseRvr, c.group, m, index, entry));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(entry, 4);
    const RunwayVisRange& r = m.rvr[3];
    EXPECT_EQ(textOf(r.runwayDesignator), c.designator);
    EXPECT_EQ(r.vrblVisRange, c.vrbl);
    EXPECT_EQ(r.belowMinRvr, c.below);
    EXPECT_EQ(r.aboveMaxRvr, c.above);
    EXPECT_EQ(r.visRange, c.visRange);
    EXPECT_EQ(r.minVisRange, c.minVisRange);
    EXPECT_EQ(r.maxVisRange, c.maxVisRange);
    // Only the entry asked for is written.
    const DecodedMetar blank = test::blankRecord();
    EXPECT_EQ(std::memcmp(&m.rvr[2], &blank.rvr[2], sizeof m.rvr[2]), 0);
    EXPECT_EQ(std::memcmp(&m.rvr[4], &blank.rvr[4], sizeof m.rvr[4]), 0);
  }
}

TEST(Rvr, RefusesOtherGroupsWithoutWriting) {
  const char* const groups[] = {
      "",
      "R",
      "R04/12",
      "R04/1200",
      "R4/1200FT",
      "R041/1200FT",
      "R04L1/1200FT",
      "R04-/1200FT",
      "RA4/1200FT",
      "R04/1200FT/X",
      "R04/1200FT//",
      "R04/1200FTD",
      "R04FT/D",
      "R04/1200FT/DD",
      "R04/1200ft",
      "X04/1200FT",
      "R041200FT",
      "r04/1200FT",
      "R/041200FT",
      // Two digits and four letters make a designator of 6: a shortened name would
      // name another runway, so the group is refused.
      "R04LLLL/1200FT",
      "R22ABCD/0600FT",
  };
  const DecodedMetar blank = test::blankRecord();
  for (const char* g : groups) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    EXPECT_FALSE(test::offerAt(0, parseRvr, g, m, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
}

TEST(Rvr, AFiveCharacterDesignatorFitsExactly) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offerAt(0, parseRvr, "R04LLL/1200FT", m, index));
  EXPECT_EQ(textOf(m.rvr[0].runwayDesignator), "04LLL");
}

TEST(Rvr, AGroupWritesTheWholeEntry) {
  // Nothing of what an entry held shows under the group written into it.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offerAt(0, parseRvr, "R04LLL/M0600VP6000FT", m, index));
  ASSERT_TRUE(test::offerAt(0, parseRvr, "R22/1200FT", m, index));
  DecodedMetar expected = test::blankRecord();
  int other = 0;
  ASSERT_TRUE(test::offerAt(0, parseRvr, "R22/1200FT", expected, other));
  EXPECT_EQ(std::memcmp(&m.rvr[0], &expected.rvr[0], sizeof m.rvr[0]), 0);
}

TEST(Rvr, KeepsTheTendencyBesideTheEntry) {
  struct Case {
    const char* group;
    const char* tendency;
  } const cases[] = {
      {"R26/P6000FT/D", "D"}, {"R23/0800V1200FT/N", "N"}, {"R30/5000VP6000FT/U", "U"},
      {"R04/1200FT/", ""},    {"R04/1200FT", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    // An earlier group's tendency in the entry does not stay.
    setText(m.rvrTendency[2], "U");
    int index = 0;
    ASSERT_TRUE(test::offerAt(2, parseRvr, c.group, m, index));
    EXPECT_EQ(textOf(m.rvrTendency[2]), c.tendency);
    EXPECT_EQ(textOf(m.rvrTendency[1]), "");
    EXPECT_EQ(textOf(m.rvrTendency[3]), "");
  }
}

TEST(Rvr, LongDigitRunsClamp) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  const std::string g = "R04/" + std::string(40, '9') + "V" + std::string(40, '9') + "FT";
  ASSERT_TRUE(test::offerAt(11, parseRvr, g, m, index));
  EXPECT_EQ(m.rvr[11].minVisRange, 2147483647);
  EXPECT_EQ(m.rvr[11].maxVisRange, 2147483647);
}

TEST(Rvr, HostileGroupsDoNotCrash) {
  std::vector<std::string> groups = {"R",
                                     "RR",
                                     "R/",
                                     "R//////FT",
                                     "R00/FT",
                                     "R00/MFT",
                                     "R00/PFT",
                                     std::string(300, 'R'),
                                     "R04/" + std::string(300, 'V') + "FT",
                                     "R" + std::string(300, '1') + "/FT"};
  std::string low("R04/");
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  groups.push_back(low + "FT");
  std::string high("R04");
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  groups.push_back(high + "/1FT");
  groups.push_back(std::string("R04\0/1200FT", 11));
  for (const auto& g : groups) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    test::offerAt(0, parseRvr, g, m, index);
    EXPECT_NE(std::memchr(m.rvr[0].runwayDesignator, '\0', sizeof m.rvr[0].runwayDesignator),
              nullptr);
    EXPECT_LE(index, 1);
  }
  // An entry number outside the table is refused rather than written past it.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  EXPECT_FALSE(test::offerAt(12, parseRvr, "R04/1200FT", m, index));
  EXPECT_FALSE(test::offerAt(-1, parseRvr, "R04/1200FT", m, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace skyglean
