// Precipitation since the last report (PP000, PP015, PP///).
#include <gtest/gtest.h>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Offers one group at a time to the decoder and checks the amount, the flag and the index step.
// The three digits count tenths, so PP015 must give 1.5 and PP540 54.0, as exact floats. Three
// slashes are accepted as well, with the amount left missing and the flag raised. Refused groups
// change none of these.
TEST(PrecipSinceLast, ReadsTenthsOfAMillimetreOrTheSlashes) {
  struct Case {
    const char* group;
    bool decoded;
    float mm;
    short indeterminate;
  } const cases[] = {
      {"PP000", true, 0.0f, 0},
      {"PP015", true, 1.5f, 0},
      {"PP540", true, 54.0f, 0},
      {"PP///", true, MISSING_FLOAT, 1},
      {"PPO000", false, MISSING_FLOAT, 0},
      {"PP00", false, MISSING_FLOAT, 0},
      {"PP0000", false, MISSING_FLOAT, 0},
      {"PP//", false, MISSING_FLOAT, 0},
      {"PP", false, MISSING_FLOAT, 0},
      {"P0000", false, MISSING_FLOAT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_EQ(parseRmkPrecipSinceLast(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.precipSinceLast, c.mm);
    EXPECT_EQ(m.precipSinceLastIndeterminate, c.indeterminate);
  }
}

}  // namespace
}  // namespace skyglean
