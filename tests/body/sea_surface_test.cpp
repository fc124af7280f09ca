/*
 * Checks parseSeaSurface, which reads the sea temperature together with either the state of the
 * sea or the wave height from one W group. Accepted groups are compared field by field, and
 * malformed ones must be refused without a trace.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(SeaSurface, DecodesTheTemperatureAndTheStateOrTheWaves) {
  // MAXINT marks a value coded as slashes and also the one of state and waves that the group does
  // not carry. W12/H17 gives 12, MAXINT and 17; W22/S/ keeps only the 22.
  struct Case {
    const char* group;
    int temp, state, waves;
  } const cases[] = {
      // Real groups.
      {"W15/S4", 15, 4, MAXINT},
      {"W///S4", MAXINT, 4, MAXINT},
      {"W12/H17", 12, MAXINT, 17},
      {"W09/H7", 9, MAXINT, 7},
      {"W22/S/", 22, MAXINT, MAXINT},
      {"W///S/", MAXINT, MAXINT, MAXINT},
      {"W///H///", MAXINT, MAXINT, MAXINT},
      // Below freezing, and the longest group there is.
      {"WM01/S2", -1, 2, MAXINT},
      {"WM02/H123", -2, MAXINT, 123},
      {"W00/S0", 0, 0, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 7;
    ASSERT_TRUE(test::offer(parseSeaSurface, c.group, m, index));
    EXPECT_EQ(index, 8);
    EXPECT_EQ(m.seaSurfaceTemp, c.temp);
    EXPECT_EQ(m.seaState, c.state);
    EXPECT_EQ(m.waveHeight, c.waves);
  }
}

TEST(SeaSurface, RefusesMalformedGroups) {
  // The temperature needs exactly two places and the state exactly one, while the waves take one
  // to three digits or three slashes. So W12/H123 would pass where W12/H1234 and W12/H1/ do not.
  const char* const groups[] = {
      "",        "W15/S",    "W15/S45", "W15/SX",    "W15/X4",  "W15S4",    "W1/S4",
      "W155/S4", "WM1/S4",   "W15/H",   "W12/H1234", "W12/H1/", "W12/H//7", "W/15/S4",
      "W//S4",   "WMM01/S4", "X15/S4",  "w15/S4",    "W15/S4/", "WS4",      "W15/HS4",
  };
  for (const char* g : groups) EXPECT_TRUE(test::refusesUntouched(parseSeaSurface, g)) << g;
}

}  // namespace
}  // namespace skyglean
