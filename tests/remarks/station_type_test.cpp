// Automated station type and rapid pressure change.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

// Checks the station type decoder and the two rapid pressure change decoders, all of which accept
// a group only when it matches in full. An accepted group moves the index by one and fills one
// field; a refused one must leave the index and the record as they were. The station type is
// stored as written, while the pressure words raise a flag each.
TEST(AutoStationType, TheTenTypesAsWritten) {
  // Digit zero and letter O after the A are different types.
  const char* const types[] = {"A01", "A01A", "A02",  "A02A", "AOA",
                               "A0A", "AO1",  "AO1A", "AO2",  "AO2A"};
  for (const char* t : types) {
    SCOPED_TRACE(t);
    DecodedMetar m = blankRecord();
    int index = 3;
    EXPECT_TRUE(parseRmkAutoStationType(t, m, index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(textOf(m.autoIndicator), t);
  }
}

TEST(AutoStationType, OtherGroupsChangeNothing) {
  // The entry with an embedded NUL needs its explicit length of 4. Built from the bare literal it
  // would stop at the NUL and become the valid AO2. The entry with 300 letters starts with a valid
  // type, so a comparison of the prefix alone would wrongly take it.
  const std::string refused[] = {"AO3",
                                 "ao2",
                                 "AO2X",
                                 "AO",
                                 "A",
                                 "A00",
                                 "A0O",
                                 "AOO",
                                 "AO2 ",
                                 " AO2",
                                 "AO2AA",
                                 "A0OA",
                                 "AUTO",
                                 "",
                                 "AO2A" + std::string(300, 'A'),
                                 std::string("AO2\0", 4),
                                 "\x80\x81\x82"};
  for (const auto& g : refused) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 3;
    EXPECT_FALSE(parseRmkAutoStationType(g, m, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(textOf(m.autoIndicator), "");
    // AUTO is among the refused groups, and a remark spelled like that must not mark the report as
    // automatic.
    EXPECT_EQ(m.autoReport, 0);
  }
}

TEST(PressureChange, EachWordSetsOnlyItsFlag) {
  struct Case {
    const char* group;
    // These double as the expected return values: a decoder returns true exactly when its flag is
    // 1.
    short presfr, presrr;
  } const cases[] = {
      {"PRESFR", 1, 0}, {"PRESRR", 0, 1},  {"PRESF", 0, 0},   {"PRESFRR", 0, 0}, {"presfr", 0, 0},
      {"PRESRF", 0, 0}, {"PRESFR ", 0, 0}, {"XPRESRR", 0, 0}, {"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 2;
    // Both decoders see the same group, record and index, so a word taken by the wrong one shows
    // in the flags and in the position.
    const bool fr = test::offer(parseRmkPresfr, c.group, m, index);
    const bool rr = test::offer(parseRmkPresrr, c.group, m, index);
    EXPECT_EQ(fr, c.presfr == 1);
    EXPECT_EQ(rr, c.presrr == 1);
    EXPECT_EQ(m.presfr, c.presfr);
    EXPECT_EQ(m.presrr, c.presrr);
    // At most one flag is set per row, so the index ends at 3 for a match and at 2 otherwise.
    EXPECT_EQ(index, 2 + c.presfr + c.presrr);
  }
}

// The second decoder must add its flag without clearing the first one.
TEST(PressureChange, BothInOneRecord) {
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_TRUE(test::offer(parseRmkPresfr, "PRESFR", m, index));
  EXPECT_TRUE(test::offer(parseRmkPresrr, "PRESRR", m, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m.presfr, 1);
  EXPECT_EQ(m.presrr, 1);
}

}  // namespace
}  // namespace skyglean
