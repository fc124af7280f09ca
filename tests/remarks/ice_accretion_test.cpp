// Ice accretion over the past 1, 3 and 6 hours (I1000, I3011, I6022, I1///).
#include <gtest/gtest.h>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

// Offers single remark groups to the three ice accretion decoders, each table row naming the
// decoder it goes to. Rows start from a fresh blank record, and afterwards all three amounts and
// both flags are compared, so a value stored under the wrong period fails. A refused group must
// leave these fields blank and the index at 0.
constexpr float MF = MISSING_FLOAT;

TEST(IceAccretion, ReadsHundredthsOfAnInchOrTheSlashes) {
  using Decoder = bool (*)(std::string_view, DecodedMetar&, int&);
  struct Case {
    const char* group;
    Decoder decoder;
    bool decoded;
    float one, three, six;
    // Slashes are tried for the 1-hour and 6-hour periods only; the flag names the period whose
    // amount stays missing.
    short indeterminateOne, indeterminateSix;
  } const cases[] = {
      {"I1000", parseRmkIceAccretion1Hr, true, 0.0f, MF, MF, 0, 0},
      {"I1001", parseRmkIceAccretion1Hr, true, 0.01f, MF, MF, 0, 0},
      {"I3011", parseRmkIceAccretion3Hr, true, MF, 0.11f, MF, 0, 0},
      {"I6022", parseRmkIceAccretion6Hr, true, MF, MF, 0.22f, 0, 0},
      {"I1///", parseRmkIceAccretion1Hr, true, MF, MF, MF, 1, 0},
      {"I6///", parseRmkIceAccretion6Hr, true, MF, MF, MF, 0, 1},
      // Each decoder reads its own period only.
      {"I3011", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
      {"I1000", parseRmkIceAccretion6Hr, false, MF, MF, MF, 0, 0},
      {"I100", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
      {"I10000", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
      {"I1//", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
      {"I10/0", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
      {"IC", parseRmkIceAccretion1Hr, false, MF, MF, MF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(c.decoder(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.iceAccretion1Hr, c.one);
    // Exact float equality: I3011 must give the very float 0.11f, so scaling 11 by a hundredth may
    // not round differently.
    EXPECT_EQ(m.iceAccretion3Hr, c.three);
    EXPECT_EQ(m.iceAccretion6Hr, c.six);
    EXPECT_EQ(m.iceAccretion1HrIndeterminate, c.indeterminateOne);
    EXPECT_EQ(m.iceAccretion6HrIndeterminate, c.indeterminateSix);
  }
}

}  // namespace
}  // namespace skyglean
