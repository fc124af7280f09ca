// Thunderstorm location and movement: TS direction [MOV direction].
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Each row starts from a blank record, so the empty strings expected in refused rows also show
// that nothing was stored.
TEST(TsLocation, LocationMovementAndIndexMoves) {
  struct Case {
    const char* remarks;  // decoded from the group after RMK
    bool decoded;
    // Groups the index advances, independent of the result: "TS OHD" is refused yet moves 1, while
    // "TS SE MOV XYZ" succeeds and moves 2, from index 1 to 3, leaving MOV as the next group.
    int moved;
    const char* location;
    const char* movement;
  } const cases[] = {
      {"TS SE MOV NE", true, 4, "SE", "NE"},
      {"TS SE MOV NE AO2", true, 4, "SE", "NE"},
      {"TS N MOV W", true, 4, "N", "W"},
      {"TS NW", true, 2, "NW", ""},
      {"TS NW FRQ", true, 2, "NW", ""},
      // MOV as the last group is consumed; MOV before anything else is left behind.
      {"TS NW MOV", true, 3, "NW", ""},
      {"TS SE MOV XYZ", true, 2, "SE", ""},
      {"TS SE MOV OHD", true, 2, "SE", ""},
      {"TS SE MOV NNE", true, 2, "SE", ""},
      {"TS SE mov NE", true, 2, "SE", ""},
      // No direction behind TS: passed over with false.
      {"TS OHD", false, 1, "", ""},
      {"TS NNE", false, 1, "", ""},
      {"TS se", false, 1, "", ""},
      {"TS MOV NE", false, 1, "", ""},
      // Not this remark.
      {"TS", false, 0, "", ""},
      {"TSB1530", false, 0, "", ""},
      {"ts SE", false, 0, "", ""},
      {"VCTS SE", false, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    // Must match the position given to f.at, since group 0 is RMK.
    int index = 1;
    EXPECT_EQ(parseRmkTsLocation(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index - 1, c.moved);
    EXPECT_EQ(textOf(m.tsLoc), c.location);
    EXPECT_EQ(textOf(m.tsMove), c.movement);
  }
}

TEST(TsLocation, HostileGroupsAreHarmless) {
  std::string low, high;
  // Zero is left out here and appears in the list below instead; bytes from 128 up turn negative
  // where char is signed.
  for (int b = 1; b < 32; ++b) low.push_back(static_cast<char>(b));
  for (int b = 128; b < 256; ++b) high.push_back(static_cast<char>(b));
  // The explicit length 12 keeps both embedded NULs, which a plain C string conversion would cut
  // at the first.
  const std::string lines[] = {
      "TS " + low + " MOV " + high,  "TS SE MOV " + std::string(300, 'N'),
      "TS " + std::string(300, 'S'), std::string("TS N\0 MOV S\0", 12),
      "T S TS TS MOV MOV",
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    GroupFixture f(line);
    // Runs up to and including count, so the decoder is also called with no group left.
    for (int start = 0; start <= f.list.count; ++start) {
      DecodedMetar m = blankRecord();
      int index = start;
      parseRmkTsLocation(f.at(start), m, index);
      EXPECT_GE(index, start);
      // Four is the longest form: TS, direction, MOV, direction.
      EXPECT_LE(index, start + 4);
      EXPECT_EQ(m.tsLoc[sizeof m.tsLoc - 1], 0);
      EXPECT_EQ(m.tsMove[sizeof m.tsMove - 1], 0);
    }
  }
}

}  // namespace
}  // namespace skyglean
