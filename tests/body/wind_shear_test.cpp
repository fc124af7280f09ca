// Wind shear after the altimeter: WS and a runway, or WS ALL RWY.
#include <gtest/gtest.h>

#include <cstring>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Offers parseWindShear group lists and checks how far the group index and the runway entry move.
// A named runway is stored at the current entry, which then advances, while the all-runways form
// sets a flag and uses no entry. Malformed groups must be refused with nothing changed, and full
// entries block only the runway form.
TEST(WindShear, ReadsTheRunwayOrAllRunways) {
  struct Case {
    const char* line;
    const char* runway;  // empty: all runways
    int consumed;
  } const cases[] = {
      {"WS R17", "17", 2},           {"WS RWY17", "17", 2},       {"WS R05R", "05R", 2},
      {"WS RWY22L TEMPO", "22L", 2}, {"WS R23C NOSIG", "23C", 2}, {"WS ALL RWY", "", 3},
      {"WS ALL RWY NOSIG", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const test::GroupFixture f(c.line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    // Starting at 1 shows that the caller's entry picks the slot: WS R17 fills windShearRwy[1] and
    // moves entry to 2, while WS ALL RWY leaves that slot empty.
    int entry = 1;
    ASSERT_TRUE(test::offer(parseWindShear, f.at(0), m, index, entry));
    EXPECT_EQ(index, c.consumed);
    EXPECT_EQ(textOf(m.windShearRwy[1]), c.runway);
    EXPECT_EQ(entry, *c.runway ? 2 : 1);
    EXPECT_EQ(m.windShearAllRwy, *c.runway ? 0 : 1);
  }
}

TEST(WindShear, RefusesAnythingElseUntouched) {
  for (const char* line :
       {"WS", "WS R1", "WS R175", "WS R17X", "WS RW17", "WS RWY", "WS ALL", "WS ALL R17", "WS 17",
        "WSR17", "ws R17", "WS R/SNOCLO", "WS R17/123456"}) {
    const test::GroupFixture f(line);
    EXPECT_TRUE(test::refusesUntouched(parseWindShear, f.at(0))) << line;
  }
  // A runway with no entry left is refused; all runways need none.
  const test::GroupFixture runway("WS R17");
  const test::GroupFixture all("WS ALL RWY");
  DecodedMetar m = test::blankRecord();
  int index = 0;
  // Entries count from 0, so this value means none is left.
  int entry = kWindShearEntries;
  EXPECT_FALSE(test::offer(parseWindShear, runway.at(0), m, index, entry));
  EXPECT_TRUE(test::offer(parseWindShear, all.at(0), m, index, entry));
}

}  // namespace
}  // namespace skyglean
