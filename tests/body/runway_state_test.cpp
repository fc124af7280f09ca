/*
 * Checks parseRunwayState, which reads the coded condition of one runway, or the closing of the
 * aerodrome by snow, into a METAR record. Accepted groups go through test::offer with a group
 * index and an entry number, and the tests watch how far each moves. Refused groups must leave
 * everything as it was, the entry number must stay within the table, and no group may be claimed
 * by one of the two runway visual range decoders as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(RunwayState, DecodesEachFigureAsCoded) {
  // A part coded as slashes is expected as 0 in the two character fields and as MAXINT in the two
  // numbers. R17/2///95 gives deposit '2', extent 0, depth MAXINT and braking 95, while R11/7/0060
  // has a real depth of 0.
  struct Case {
    const char* group;
    const char* designator;
    short cleared;
    char deposit, extent;
    int depth, braking;
  } const cases[] = {
      // Real groups.
      {"R26/710145", "26", 0, '7', '1', 1, 45},
      {"R88/290055", "88", 0, '2', '9', 0, 55},
      {"R24L/290055", "24L", 0, '2', '9', 0, 55},
      {"R23R/1///60", "23R", 0, '1', 0, MAXINT, 60},
      {"R17/2///95", "17", 0, '2', 0, MAXINT, 95},
      {"R11/7/0060", "11", 0, '7', 0, 0, 60},
      {"R01R/29//62", "01R", 0, '2', '9', MAXINT, 62},
      {"R08///////", "08", 0, 0, 0, MAXINT, MAXINT},
      {"R99/421594", "99", 0, '4', '2', 15, 94},
      {"R30/CLRD70", "30", 1, 0, 0, MAXINT, 70},
      {"R25L/CLRD//", "25L", 1, 0, 0, MAXINT, MAXINT},
      // The form without R and slash: the runway is the first two figures.
      {"24290055", "24", 0, '2', '9', 0, 55},
      {"88290055", "88", 0, '2', '9', 0, 55},
      {"26920550", "26", 0, '9', '2', 5, 50},
      {"75//////", "75", 0, 0, 0, MAXINT, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    // Both counters start away from zero, so a decoder that set them instead of adding one, or
    // wrote to entry 0, would fail.
    int index = 4;
    int entry = 1;
    ASSERT_TRUE(test::offer(parseRunwayState, c.group, m, index, entry));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(entry, 2);
    const RunwayState& s = m.runwayState[1];
    EXPECT_EQ(textOf(s.runwayDesignator), c.designator);
    EXPECT_EQ(s.cleared, c.cleared);
    EXPECT_EQ(s.deposit, c.deposit);
    EXPECT_EQ(s.extent, c.extent);
    EXPECT_EQ(s.depth, c.depth);
    EXPECT_EQ(s.braking, c.braking);
    const DecodedMetar blank = test::blankRecord();
    // The entry before the one asked for must still match a blank record byte for byte, which
    // catches a write to the wrong slot.
    EXPECT_EQ(std::memcmp(&m.runwayState[0], &blank.runwayState[0], sizeof s), 0);
    EXPECT_EQ(m.runwaysSnowClosed, 0);
  }
}

// The group counts as read, so index moves on, but it fills no runway entry and the next runway
// state can still go into entry 0.
TEST(RunwayState, SnowClosedIsAFlagOfTheAerodrome) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int entry = 0;
  ASSERT_TRUE(test::offer(parseRunwayState, "R/SNOCLO", m, index, entry));
  EXPECT_EQ(m.runwaysSnowClosed, 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(entry, 0);  // no runway of its own
}

TEST(RunwayState, RefusesRangesAndMalformedGroups) {
  const char* const groups[] = {
      "",
      // Runway visual ranges, in metres and in feet.
      "R17/P2000N",
      "R08/0750U",
      "R24/0600V1000D",
      "R16/0550",
      "R06/////",
      "R04L/1200FT",
      // Neighbours.
      "R26/71014",
      "R26/7101450",
      "R26/71014/",
      "R26/7101/5",  // half a pair of slashes
      "R26/71/145",
      "R26/A10145",
      "R26/7X0145",
      "R26/CLRD7",
      "R26/CLRD700",
      "R26/CLRD/7",
      "R26/CLR70",
      "R08/65D",
      "R6/710145",
      "R266/710145",
      "R26X/710145",
      "X26/710145",
      "R/SNOCL",
      "R/SNOCLOS",
      "R26/SNOCLO",
      "2429005",
      "242900555",
      "2A290055",
      "/4290055",
      "242900/5",
      "24290A55",
  };
  for (const char* g : groups) EXPECT_TRUE(test::refusesUntouched(parseRunwayState, g)) << g;
}

TEST(RunwayState, StaysInsideItsEntries) {
  DecodedMetar m = test::blankRecord();
  // The three calls share this index. It ends at 1 because only the first call, into the last
  // entry of the table, is accepted.
  int index = 0;
  EXPECT_TRUE(test::offerAt(kRunwayStates - 1, parseRunwayState, "R26/710145", m, index));
  EXPECT_FALSE(test::offerAt(kRunwayStates, parseRunwayState, "R26/710145", m, index));
  EXPECT_FALSE(test::offerAt(-1, parseRunwayState, "24290055", m, index));
  EXPECT_EQ(index, 1);
  // The explicit lengths keep the embedded null character and what follows it: 4 + 1 + 5 = 10 and
  // 4 + 1 + 3 = 8. The literals are split because "\010" would be read as one octal escape.
  for (const std::string& g : {std::string(300, 'R'), std::string(300, '1'),
                               std::string("R26/\0"
                                           "10145",
                                           10),
                               std::string("2429\0"
                                           "055",
                                           8)}) {
    int i = 0;
    EXPECT_FALSE(test::offerAt(0, parseRunwayState, g, m, i));
  }
}

// Ranges in feet, ranges in metres and runway states all begin R and a runway: no
// group is read by two of the decoders, in the table or anywhere in the corpus.
int readersOf(std::string_view g) {
  int readers = 0;
  // Each decoder gets a fresh record and index, so one that accepts the group cannot influence the
  // answer of the next.
  for (const GroupDecoder d : {parseRvr, parseMetricRvr, parseRunwayState}) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    readers += test::offerAt(0, d, g, m, index) ? 1 : 0;
  }
  return readers;
}

TEST(RunwayState, EachRunwayGroupHasOneReader) {
  for (const char* g :
       {"R26/710145", "R17/2///95", "R08///////", "R30/CLRD70", "R/SNOCLO", "R17/P2000N",
        "R06/////", "R16/0550", "R24/0600V1000D", "R04L/1200FT", "R26/P6000FT/D", "R28L/////FT"}) {
    EXPECT_EQ(readersOf(g), 1) << g;
  }
  for (const std::string& line : test::corpusLines()) {
    std::size_t from = 0;
    while (from < line.size()) {
      // For the last word find returns npos, which min turns into the line length; from then
      // becomes one past the end and the loop stops. Two spaces in a row give an empty word, which
      // the test for R skips.
      const std::size_t end = std::min(line.find(' ', from), line.size());
      const std::string_view g = std::string_view(line).substr(from, end - from);
      if (g.starts_with('R')) {
        // At most one and not exactly one, since a word beginning with R, such as RMK, need not
        // concern a runway.
        EXPECT_LE(readersOf(g), 1) << g;
      }
      from = end + 1;
    }
  }
}

}  // namespace
}  // namespace skyglean
