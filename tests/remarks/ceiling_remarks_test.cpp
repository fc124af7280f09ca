// Variable ceiling (CIG hhhVhhh) and second-site ceiling (CIG hhh RYxx, CIG hhh RWYxx).
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

constexpr int M = MAXINT;

TEST(VariableCeiling, HeightsInFeetAndIndexMoves) {
  struct Case {
    const char* remarks;  // decoded from the group after RMK
    bool decoded;
    int minimum, maximum;
  } const cases[] = {
      {"CIG 005V010", true, 500, 1000},
      {"CIG 005V010 RY11", true, 500, 1000},
      {"CIG 5V10", true, 500, 1000},
      // An empty side reads as 0.
      {"CIG V010", true, 0, 1000},
      {"CIG 005V", true, 500, 0},
      {"CIG V", true, 0, 0},
      // Too long for feet in an int: held at the bound, never wrapped.
      {"CIG 21474837V99999999999999", true, M, M},
      {"CIG 21474836V001", true, 2147483600, 100},
      // Not this remark.
      {"CIG 005V010V020", false, M, M},
      {"CIG 0A5V010", false, M, M},
      {"CIG 005V01O", false, M, M},
      {"CIG -05V010", false, M, M},
      {"CIG 005", false, M, M},
      {"CIG 005 V010", false, M, M},
      {"CIG", false, M, M},
      {"CIG005V010", false, M, M},
      {"cig 005V010", false, M, M},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkVariableCeiling(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 3 : 1);
    EXPECT_EQ(m.minCeilVar, c.minimum);
    EXPECT_EQ(m.maxCeilVar, c.maximum);
  }
}

TEST(Cig2ndSite, HeightAndRunwayGroup) {
  struct Case {
    const char* remarks;  // decoded from the group after RMK
    bool decoded;
    int height;
    const char* location;
  } const cases[] = {
      {"CIG 002 RY11", true, 200, "RY11"},
      {"CIG 999 RY11 AO2", true, 99900, "RY11"},
      {"CIG 000 RY", true, 0, "RY"},
      // Nothing is asked of the runway group beyond its "RY".
      {"CIG 002 RY1-1/X", true, 200, "RY1-1/X"},
      // The runway may follow RWY as well, and is stored as written.
      {"CIG 003 RWY32", true, 300, "RWY32"},
      {"CIG 019 RWY15L SLP094", true, 1900, "RWY15L"},
      {"CIG 003 RWY1", true, 300, "RWY1"},
      // Nine characters fit the location; ten or more are refused, never cut.
      {"CIG 002 RY1234567", true, 200, "RY1234567"},
      {"CIG 002 RWY123456", true, 200, "RWY123456"},
      {"CIG 002 RWY1234567", false, M, ""},
      {"CIG 002 RY12345678", false, M, ""},
      {"CIG 002 RY123456789012345", false, M, ""},
      // Not this remark.
      {"CIG 02 RY11", false, M, ""},
      {"CIG 0020 RY11", false, M, ""},
      {"CIG 00A RY11", false, M, ""},
      {"CIG -02 RY11", false, M, ""},
      // RWY alone names no runway.
      {"CIG 002 RWY", false, M, ""},
      {"CIG 002 RWY 32", false, M, ""},
      {"CIG 002 RW32", false, M, ""},
      {"CIG 002 rwy32", false, M, ""},
      {"CIG 002 ry11", false, M, ""},
      {"CIG 002 R", false, M, ""},
      {"CIG 002", false, M, ""},
      {"CIG", false, M, ""},
      {"CIG002 RY11", false, M, ""},
      {"CIG 005V010 RY11", false, M, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkCig2ndSite(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 4 : 1);
    EXPECT_EQ(m.cig2ndSiteHgt, c.height);
    EXPECT_EQ(textOf(m.cig2ndSiteLoc), c.location);
  }
}

TEST(Cig2ndSite, HostileGroupsAreHarmless) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low.push_back(static_cast<char>(b));
  for (int b = 128; b < 256; ++b) high.push_back(static_cast<char>(b));
  const std::string digits(300, '9');
  const std::string lines[] = {
      "CIG 002 RY" + high,
      "CIG 002 RY" + low.substr(0, 7),
      "CIG " + low + "V" + high,
      "CIG " + digits + "V" + digits,
      "CIG 002 RY" + digits,
      std::string("CIG 0\0"
                  "2 RY\0",
                  11),
      "C CIG CIG V CIG 002",
  };
  using Decoder = bool (*)(Groups, DecodedMetar&, int&);
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    GroupFixture f(line);
    for (int start = 0; start <= f.list.count; ++start) {
      for (Decoder decode : {parseRmkVariableCeiling, parseRmkCig2ndSite}) {
        DecodedMetar m = blankRecord();
        int index = start;
        const bool decoded = decode(f.at(start), m, index);
        EXPECT_TRUE(index == start || (decoded && index <= start + 3));
        EXPECT_EQ(m.cig2ndSiteLoc[sizeof m.cig2ndSiteLoc - 1], 0);
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
