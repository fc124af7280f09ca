// Visibility remarks: tower, surface, variable and second-site visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

constexpr float MISS = MISSING_FLOAT;

using ListDecoder = bool (*)(Groups, DecodedMetar&, int&);

// Runs `decode` on "RMK <remarks>" from the group after RMK; returns the groups it
// moved the index by.
int runFrom1(ListDecoder decode, const std::string& remarks, DecodedMetar& m, bool& decoded) {
  GroupFixture f("RMK " + remarks);
  int index = 1;
  decoded = decode(f.at(1), m, index);
  return index - 1;
}

// TWR VIS and SFC VIS share their rules; each runs the same table with its keyword.
struct KeywordCase {
  const char* afterKeyword;
  bool decoded;
  int moved;
  float value;
};

const KeywordCase kKeywordCases[] = {
    {"VIS 1 1/2", true, 4, 1.5f},
    {"VIS 3", true, 3, 3.0f},
    {"VIS 3/4", true, 3, 0.75f},
    {"VIS 3/4 1/2", true, 3, 0.75f},
    {"VIS /2", true, 3, 0.0f},
    // A whole number followed by no fraction leaves the next group alone.
    {"VIS 1 RY11", true, 3, 1.0f},
    {"VIS 2 1/2/3", true, 3, 2.0f},
    {"VIS 2 1/", true, 3, 2.0f},
    {"VIS 1 1/0", true, 3, 1.0f},
    // Less than a fraction is stored as the body's M1/4SM is: 0.
    {"VIS M1/4", true, 3, 0.0f},
    {"VIS M1/8 1/2", true, 3, 0.0f},
    {"VIS <1/4", true, 3, 0.0f},
    // The value does not fit: past the keyword and VIS, refused.
    {"VIS M1/0", false, 2, MISS},
    {"VIS M1/4SM", false, 2, MISS},
    {"VIS M1", false, 2, MISS},
    {"VIS MM1/4", false, 2, MISS},
    {"VIS 1/0", false, 2, MISS},
    {"VIS /", false, 2, MISS},
    {"VIS 1/2/3", false, 2, MISS},
    {"VIS 1/2SM", false, 2, MISS},
    {"VIS RY11", false, 2, MISS},
    // Not VIS behind the keyword: past the keyword only.
    {"PRESFR", false, 1, MISS},
    {"vis 1", false, 1, MISS},
    {"VISS 1", false, 1, MISS},
    // Groups missing behind the keyword or VIS: nothing moves.
    {"VIS", false, 0, MISS},
    {"", false, 0, MISS},
};

void runKeywordTable(ListDecoder decode, const std::string& keyword, float DecodedMetar::*field) {
  for (const auto& c : kKeywordCases) {
    const std::string remarks = keyword + (*c.afterKeyword ? " " : "") + c.afterKeyword;
    SCOPED_TRACE(remarks);
    DecodedMetar m = blankRecord();
    bool decoded = false;
    EXPECT_EQ(runFrom1(decode, remarks, m, decoded), c.moved);
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(m.*field, c.value);
  }
}

TEST(TowerVsby, ValueFormsAndIndexMoves) {
  runKeywordTable(parseRmkTowerVsby, "TWR", &DecodedMetar::towerVsby);
}

TEST(SurfaceVsby, ValueFormsAndIndexMoves) {
  runKeywordTable(parseRmkSurfaceVsby, "SFC", &DecodedMetar::surfaceVsby);
}

TEST(TowerVsby, TouchesOnlyItsOwnKeyword) {
  DecodedMetar m = blankRecord();
  bool decoded = true;
  EXPECT_EQ(runFrom1(parseRmkTowerVsby, "SFC VIS 1", m, decoded), 0);
  EXPECT_FALSE(decoded);
  EXPECT_EQ(runFrom1(parseRmkSurfaceVsby, "TWR VIS 1", m, decoded), 0);
  EXPECT_FALSE(decoded);
  EXPECT_EQ(m.towerVsby, MISS);
  EXPECT_EQ(m.surfaceVsby, MISS);
}

TEST(SurfaceVsby, SumIsRoundedOnceToSinglePrecision) {
  // 16777217 has no float of its own; the sum with 1/2 rounds to 16777218, whereas
  // rounding the whole number first and then adding would give 16777216.
  DecodedMetar m = blankRecord();
  bool decoded = false;
  EXPECT_EQ(runFrom1(parseRmkSurfaceVsby, "SFC VIS 16777217 1/2", m, decoded), 4);
  EXPECT_TRUE(decoded);
  EXPECT_EQ(m.surfaceVsby, 16777218.0f);
}

TEST(VariableVsby, RangeFormsAndIndexMoves) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    float minimum, maximum;
  } const cases[] = {
      {"VIS 1/2V2", true, 2, 0.5f, 2.0f},
      {"VIS 1 1/2V2 1/2", true, 4, 1.5f, 2.5f},
      {"VIS 1V2", true, 2, 1.0f, 2.0f},
      {"VIS 3/4V1 1/2", true, 3, 0.75f, 1.5f},
      {"VIS 1V2 1/2", true, 3, 1.0f, 2.5f},
      // At the end of the report, or followed by something that is no fraction.
      {"VIS 1 1/2V2", true, 3, 1.5f, 2.0f},
      {"VIS 1 1/2V2 RY11", true, 3, 1.5f, 2.0f},
      {"VIS 1V2 3", true, 2, 1.0f, 2.0f},
      {"VIS 1V2 1/0", true, 2, 1.0f, 2.0f},
      // Four characters before the V at most.
      {"VIS 1/16V1", true, 2, 0.0625f, 1.0f},
      {"VIS 2 1/16V3", true, 3, 2.0625f, 3.0f},
      {"VIS 10/16V1", false, 0, MISS, MISS},
      {"VIS 2 10/16V3", false, 0, MISS, MISS},
      // Bounds in miles take at most three figures; four or more are metres.
      {"VIS 1400V9999", false, 0, MISS, MISS},
      {"VIS 0800V1500", false, 0, MISS, MISS},
      {"VIS 1V9999", false, 0, MISS, MISS},
      {"VIS 1400V2", false, 0, MISS, MISS},
      {"VIS 1/2V1000", false, 0, MISS, MISS},
      {"VIS 1000 1/2V2", false, 0, MISS, MISS},
      {"VIS 1 1/2V1000", false, 0, MISS, MISS},
      {"VIS 100V999", true, 2, 100.0f, 999.0f},
      {"VIS 1/2V999 1/2", true, 3, 0.5f, 999.5f},
      {"VIS 100 1/2V2", true, 3, 100.5f, 2.0f},
      // Empty digit runs read as 0.
      {"VIS 1V", true, 2, 1.0f, 0.0f},
      {"VIS /2V1", true, 2, 0.0f, 1.0f},
      // The upper bound may be a fraction straight after the V; no fraction group
      // completes it.
      {"VIS 1/2V3/4", true, 2, 0.5f, 0.75f},
      {"VIS 1/2V3/4 1/2", true, 2, 0.5f, 0.75f},
      {"VIS 1/4V1/2 RY11", true, 2, 0.25f, 0.5f},
      {"VIS 2V1/2", true, 2, 2.0f, 0.5f},
      {"VIS 1 1/2V3/4", true, 3, 1.5f, 0.75f},
      {"VIS 1/2V3/0", false, 0, MISS, MISS},
      {"VIS 1/2V3/4/5", false, 0, MISS, MISS},
      {"VIS 1/2V3/4X", false, 0, MISS, MISS},
      // The lower bound less than a fraction, in the remark's first group: 0, as the
      // body's M1/4SM.
      {"VIS M1/4V3", true, 2, 0.0f, 3.0f},
      {"VIS M1/4V1 3/4", true, 3, 0.0f, 1.75f},
      {"VIS M1/4V3/4", true, 2, 0.0f, 0.75f},
      {"VIS M1/2V2", true, 2, 0.0f, 2.0f},
      {"VIS M1/16V1", true, 2, 0.0f, 1.0f},
      {"VIS M10/16V1", false, 0, MISS, MISS},
      {"VIS M1/0V2", false, 0, MISS, MISS},
      {"VIS M1V2", false, 0, MISS, MISS},
      {"VIS 1 M1/4V2", false, 0, MISS, MISS},
      // A zero denominator is no fraction.
      {"VIS 1/0V2", false, 0, MISS, MISS},
      {"VIS 1 1/0V2", false, 0, MISS, MISS},
      {"VIS 1 /V2", false, 0, MISS, MISS},
      // Other shapes.
      {"VIS 1 V2", false, 0, MISS, MISS},
      {"VIS 1 2", false, 0, MISS, MISS},
      {"VIS 2 RY11", false, 0, MISS, MISS},
      {"VIS 3/4 RY11", false, 0, MISS, MISS},
      {"VIS 1/2VV3", false, 0, MISS, MISS},
      {"VIS 1/2", false, 0, MISS, MISS},
      {"VIS 1", false, 0, MISS, MISS},
      {"VIS", false, 0, MISS, MISS},
      {"VISS 1V2", false, 0, MISS, MISS},
      {"TWR VIS 1V2", false, 0, MISS, MISS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    DecodedMetar m = blankRecord();
    bool decoded = !c.decoded;
    EXPECT_EQ(runFrom1(parseRmkVariableVsby, c.remarks, m, decoded), c.moved);
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(m.minVsbyVar, c.minimum);
    EXPECT_EQ(m.maxVsbyVar, c.maximum);
  }
}

TEST(Vsby2ndSite, ValueAndRunwayGroup) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    float value;
    const char* location;
  } const cases[] = {
      {"VIS 2 RY11", true, 3, 2.0f, "RY11"},
      {"VIS 2 1/2 RY11", true, 4, 2.5f, "RY11"},
      {"VIS 3/4 RY11", true, 3, 0.75f, "RY11"},
      {"VIS 3/4 RY11 1/2", true, 3, 0.75f, "RY11"},
      {"VIS 2 RY", true, 3, 2.0f, "RY"},
      {"VIS 2 RY11L", true, 3, 2.0f, "RY11L"},
      // The runway may follow RWY as well, and is stored as written.
      {"VIS 1/2 RWY19", true, 3, 0.5f, "RWY19"},
      {"VIS 2 RWY11", true, 3, 2.0f, "RWY11"},
      {"VIS 1 1/2 RWY15L", true, 4, 1.5f, "RWY15L"},
      // Nine characters fit the location; ten or more are refused, never cut.
      {"VIS 2 RY1234567", true, 3, 2.0f, "RY1234567"},
      {"VIS 2 RWY123456", true, 3, 2.0f, "RWY123456"},
      {"VIS 2 RWY1234567", false, 0, MISS, ""},
      {"VIS 2 RY12345678", false, 0, MISS, ""},
      {"VIS 2 1/2 RY12345678901", false, 0, MISS, ""},
      {"VIS 1/2 RY12345678", false, 0, MISS, ""},
      // The runway group: "RY" or "RWY", then letters and digits only; RWY alone
      // names no runway.
      {"VIS 2 RWY", false, 0, MISS, ""},
      {"VIS 2 RWY 08", false, 0, MISS, ""},
      {"VIS 3/4 RWY15/33", false, 0, MISS, ""},
      {"VIS 2 RY1-1", false, 0, MISS, ""},
      {"VIS 2 1/2 RY1/1", false, 0, MISS, ""},
      {"VIS 2 ry11", false, 0, MISS, ""},
      // The value.
      {"VIS 2 1/0 RY11", false, 0, MISS, ""},
      {"VIS 1/0 RY11", false, 0, MISS, ""},
      {"VIS 2 1/2/3 RY11", false, 0, MISS, ""},
      {"VIS M1/4 RY11", false, 0, MISS, ""},
      {"VIS RY11", false, 0, MISS, ""},
      // Missing groups at the end of the report.
      {"VIS 2", false, 0, MISS, ""},
      {"VIS 2 1/2", false, 0, MISS, ""},
      {"VIS 3/4", false, 0, MISS, ""},
      {"VIS", false, 0, MISS, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    DecodedMetar m = blankRecord();
    bool decoded = !c.decoded;
    EXPECT_EQ(runFrom1(parseRmkVsby2ndSite, c.remarks, m, decoded), c.moved);
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(m.vsby2ndSite, c.value);
    EXPECT_EQ(textOf(m.vsby2ndSiteLoc), c.location);
  }
}

TEST(Vsby2ndSite, NewLocationLeavesNothingOfAnEarlierOne) {
  DecodedMetar m = blankRecord();
  bool decoded = false;
  runFrom1(parseRmkVsby2ndSite, "VIS 2 RY1234567", m, decoded);
  runFrom1(parseRmkVsby2ndSite, "VIS 1 RY2", m, decoded);
  EXPECT_TRUE(decoded);
  EXPECT_EQ(textOf(m.vsby2ndSiteLoc), "RY2");
  for (std::size_t i = 3; i < sizeof m.vsby2ndSiteLoc; ++i) EXPECT_EQ(m.vsby2ndSiteLoc[i], 0);
}

std::string bytes(int from, int to) {
  std::string s;
  for (int b = from; b <= to; ++b) s.push_back(static_cast<char>(b));
  return s;
}

TEST(VariableVsby, HostileGroupsAreHarmless) {
  const std::string longDigits(300, '9');
  const std::string lines[] = {
      "V",
      "VIS " + longDigits + " " + longDigits + "/" + longDigits + " RY" + longDigits,
      "VIS " + longDigits + "V" + longDigits + " " + longDigits + "/1",
      "VIS 1 1/" + longDigits + "V" + longDigits,
      "TWR VIS " + longDigits + " 1/" + longDigits,
      "SFC VIS " + bytes(1, 31),
      "VIS " + bytes(128, 255) + " RY" + bytes(128, 255),
      "VIS 2 RY" + bytes(1, 31),
      "TWR " + bytes(1, 31) + " VIS",
      std::string("VIS 1/2\0V2 1/\0", 14),
      "VIS 1/2V2 1/2 TWR VIS SFC VIS TWR",
  };
  const ListDecoder decoders[] = {parseRmkTowerVsby, parseRmkSurfaceVsby, parseRmkVariableVsby,
                                  parseRmkVsby2ndSite};
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    GroupFixture f(line);
    for (int start = 0; start <= f.list.count; ++start) {
      for (ListDecoder decode : decoders) {
        DecodedMetar m = blankRecord();
        int index = start;
        decode(f.at(start), m, index);
        EXPECT_GE(index, start);
        EXPECT_LE(index, start + 4);
        for (float v : {m.towerVsby, m.surfaceVsby, m.minVsbyVar, m.maxVsbyVar, m.vsby2ndSite}) {
          EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_EQ(m.vsby2ndSiteLoc[sizeof m.vsby2ndSiteLoc - 1], 0);
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
