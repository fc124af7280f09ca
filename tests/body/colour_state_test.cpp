// Colour states after the altimeter, perhaps after BLACK.
#include <gtest/gtest.h>

#include <cstring>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(ColourState, KeepsEachStateAndBlack) {
  struct Case {
    const char* group;
    const char* state;
    // Expected colourBlack: 1 when BLACK is joined to the front of the state, which is then stored
    // without it, so BLACKBLU+ gives BLU+ and 1.
    short black;
  } const cases[] = {
      {"BLU", "BLU", 0},      {"BLU+", "BLU+", 0},      {"WHT", "WHT", 0},
      {"GRN", "GRN", 0},      {"YLO", "YLO", 0},        {"YLO1", "YLO1", 0},
      {"YLO2", "YLO2", 0},    {"AMB", "AMB", 0},        {"RED", "RED", 0},
      {"BLACKBLU", "BLU", 1}, {"BLACKBLU+", "BLU+", 1}, {"BLACKYLO2", "YLO2", 1},
      {"BLACKRED", "RED", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    // Both counters start above zero, so the checks below show that the decoder writes at the
    // entry it is given and moves each counter on by one.
    int index = 7;
    int entry = 1;
    ASSERT_TRUE(test::offer(parseColourState, c.group, m, index, entry));
    EXPECT_EQ(index, 8);
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(textOf(m.colourStates[1]), c.state);
    EXPECT_EQ(m.colourBlack, c.black);
  }
}

TEST(ColourState, RefusesOtherGroupsUntouched) {
  for (const char* group : {"BLACK", "BLU++", "BLU+BLU+", "BLU+FCST", "BLUE", "YLO3", "REDZ",
                            "BLACKBLACKBLU", "blu", "XBLU", "BL", "GRNWHT", "BLACK BLU"}) {
    EXPECT_TRUE(test::refusesUntouched(parseColourState, group)) << group;
  }
  DecodedMetar m = test::blankRecord();
  int index = 0;
  // One past the last entry: with the table full, even BLU, accepted above, must be refused.
  int entry = kColourStateEntries;
  EXPECT_FALSE(test::offer(parseColourState, "BLU", m, index, entry));
}

}  // namespace
}  // namespace skyglean
