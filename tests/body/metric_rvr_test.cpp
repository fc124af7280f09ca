/*
 * Checks the decoder of runway visual range groups given in metres. Each group is offered with a
 * record, a group index and an entry number. An accepted group fills that entry of rvrMetric and
 * moves both counters on by one, while a refused one must leave everything as it was. The tests go
 * from the fields of good groups, through groups of other kinds or bad form, to entry numbers at
 * and beyond the ends of the table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// A single range goes to visRange and a varying one to the minimum and maximum; the fields not
// used stay at MAXINT. M sets the below flag and P the above flag, and neither alters the number.
// So R27/M0050V0300N gives vrbl 1, below 1, above 0, the limits 50 and 300, and tendency N.
TEST(MetricRvr, DecodesRangesInMetres) {
  struct Case {
    const char* group;
    const char* designator;
    short vrbl, below, above;
    int visRange, minVisRange, maxVisRange;
    const char* tendency;
  } const cases[] = {
      // Real groups.
      {"R17/P2000N", "17", 0, 0, 1, 2000, MAXINT, MAXINT, "N"},
      {"R08/0750U", "08", 0, 0, 0, 750, MAXINT, MAXINT, "U"},
      {"R24/0600V1000D", "24", 1, 0, 0, MAXINT, 600, 1000, "D"},
      {"R26/0900V1800D", "26", 1, 0, 0, MAXINT, 900, 1800, "D"},
      {"R24R/P2000N", "24R", 0, 0, 1, 2000, MAXINT, MAXINT, "N"},
      {"R16/0550", "16", 0, 0, 0, 550, MAXINT, MAXINT, ""},
      {"R09/P1500", "09", 0, 0, 1, 1500, MAXINT, MAXINT, ""},
      {"R33/0700VP1500U", "33", 1, 0, 1, MAXINT, 700, 1500, "U"},
      {"R06/P0600VP1200U", "06", 1, 0, 1, MAXINT, 600, 1200, "U"},
      {"R27/M0050V0300N", "27", 1, 1, 0, MAXINT, 50, 300, "N"},
      {"R01L/M0050", "01L", 0, 1, 0, 50, MAXINT, MAXINT, ""},
      {"R36C/1100D", "36C", 0, 0, 0, 1100, MAXINT, MAXINT, "D"},
      // A range not reported keeps its runway.
      {"R06/////", "06", 0, 0, 0, MAXINT, MAXINT, MAXINT, ""},
      // The longest group there is.
      {"R24L/M0600VP1000U", "24L", 1, 1, 1, MAXINT, 600, 1000, "U"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 5;
    // Starting at entry 2 leaves entries before it that must stay blank, so a write to the wrong
    // place can be seen further down.
    int entry = 2;
    ASSERT_TRUE(test::offer(parseMetricRvr, c.group, m, index, entry));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(entry, 3);
    const MetricRunwayVisRange& r = m.rvrMetric[2];
    EXPECT_EQ(textOf(r.runwayDesignator), c.designator);
    EXPECT_EQ(r.vrblVisRange, c.vrbl);
    EXPECT_EQ(r.belowMinRvr, c.below);
    EXPECT_EQ(r.aboveMaxRvr, c.above);
    EXPECT_EQ(r.visRange, c.visRange);
    EXPECT_EQ(r.minVisRange, c.minVisRange);
    EXPECT_EQ(r.maxVisRange, c.maxVisRange);
    EXPECT_EQ(textOf(r.tendency), c.tendency);
    // The ranges in feet, which the print-out shows, are not touched.
    const DecodedMetar blank = test::blankRecord();
    EXPECT_EQ(std::memcmp(m.rvr, blank.rvr, sizeof m.rvr), 0);
    // The entry just before the one written must be untouched, which catches an index that is one
    // too low.
    EXPECT_EQ(std::memcmp(&m.rvrMetric[1], &blank.rvrMetric[1], sizeof m.rvrMetric[1]), 0);
  }
}

// Many of these differ from a good group by one character. R06///// is accepted above as a range
// not reported, but R17////// has one slash too many. The FT ending alone separates R17/2000FT
// from a range in metres.
TEST(MetricRvr, RefusesRangesInFeetRunwayStatesAndMalformedGroups) {
  const char* const groups[] = {
      "",
      "R17/200",  // three digits
      "R34/900",
      "R17/20000",
      "R17/P2000X",
      "R17/P2000NN",
      "R17/P2000/",
      "R05/0500/",
      "R17/2000V",
      "R17/2000V100",
      "R17/V1000",
      "R17/MP2000",
      "R17/////N",  // no tendency of a range not reported
      "R17//////",
      "R7/2000",
      "R170/2000",
      "R17X/2000",
      "R17LL/2000",
      "X17/2000",
      "r17/2000",
      "R1A/2000",
      // The range in feet.
      "R04L/1200FT",
      "R26/P6000FT/D",
      "R17/2000FT",
      // Runway states: six figures, CLRD, SNOCLO.
      "R26/710145",
      "R17/2///95",
      "R08///////",
      "R30/CLRD70",
      "R/SNOCLO",
      "R08/65D",
  };
  for (const char* g : groups) EXPECT_TRUE(test::refusesUntouched(parseMetricRvr, g)) << g;
}

// The last entry is kMetricRvrEntries - 1. The same good group is refused one past it and at -1,
// so the entry number is the sole reason. The index is shared by the three calls and ends at 1,
// for the one group accepted.
TEST(MetricRvr, StaysInsideItsEntries) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  EXPECT_TRUE(test::offerAt(kMetricRvrEntries - 1, parseMetricRvr, "R17/P2000N", m, index));
  EXPECT_FALSE(test::offerAt(kMetricRvrEntries, parseMetricRvr, "R17/P2000N", m, index));
  EXPECT_FALSE(test::offerAt(-1, parseMetricRvr, "R17/P2000N", m, index));
  EXPECT_EQ(index, 1);
  // The literal with the null is split in two because "\0000" would be read as one octal escape
  // and a single 0. The length of 8 keeps the null inside the group, which is then as long as
  // R17/2000 with a null for its first digit.
  for (const std::string& g : {std::string(300, 'R'), "R17/" + std::string(300, '1'),
                               std::string("R17/\0"
                                           "000",
                                           8),
                               "R17/P" + std::string(300, 'V')}) {
    int i = 0;
    // Entry 0 is a valid place, so these refusals come from the groups themselves.
    EXPECT_FALSE(test::offerAt(0, parseMetricRvr, g, m, i));
  }
}

}  // namespace
}  // namespace skyglean
