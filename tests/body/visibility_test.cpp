// CAVOK and the prevailing visibility in statute miles, kilometres and metres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "body/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

bool unchanged(const DecodedMetar& m) {
  const DecodedMetar blank = test::blankRecord();
  return std::memcmp(&m, &blank, sizeof m) == 0;
}

TEST(Cavok, SetsOnlyTheFlag) {
  DecodedMetar m = test::blankRecord();
  int index = 10;
  ASSERT_TRUE(test::offer(parseCavok, "CAVOK", m, index));
  EXPECT_EQ(index, 11);
  EXPECT_EQ(m.cavok, 1);
  m.cavok = 0;
  EXPECT_TRUE(unchanged(m));

  for (const char* group : {"", "cavok", "CAVOKX", "CAVO", "CAV OK"}) {
    SCOPED_TRACE(group);
    DecodedMetar r = test::blankRecord();
    int i = 10;
    EXPECT_FALSE(test::offer(parseCavok, group, r, i));
    EXPECT_EQ(i, 10);
    EXPECT_TRUE(unchanged(r));
  }
}

enum class Field { SM, KM, M };

float fieldOf(const DecodedMetar& m, Field f) {
  switch (f) {
    case Field::SM: return m.prevailVsbySM;
    case Field::KM: return m.prevailVsbyKM;
    case Field::M: return m.prevailVsbyM;
  }
  return 0;
}

TEST(Visibility, AcceptsEachFormIntoItsOwnField) {
  struct Case {
    const char* line;  // the group and what follows it
    Field field;
    float value;
    int consumed;
    const char* dir;
  } const cases[] = {
      {"1/2SM", Field::SM, 0.5f, 1, ""},
      {"10SM", Field::SM, 10.0f, 1, ""},
      {"3/16SM", Field::SM, 0.1875f, 1, ""},
      {"1/3SM", Field::SM, 1.0f / 3.0f, 1, ""},
      {"M1/4SM", Field::SM, 0.0f, 1, ""},
      {"<1/4SM", Field::SM, 0.0f, 1, ""},
      // Less than any fraction of a mile is stored as M1/4SM is: 0.
      {"M1/8SM", Field::SM, 0.0f, 1, ""},
      {"M1/16SM BR", Field::SM, 0.0f, 1, ""},
      {"<1/8SM", Field::SM, 0.0f, 1, ""},
      {"1 1/2SM", Field::SM, 1.5f, 2, ""},
      {"2 1/4SM BKN040", Field::SM, 2.25f, 2, ""},
      {"999 1/3SM", Field::SM, 999.0f + 1.0f / 3.0f, 2, ""},
      {"1/2SM 1/4SM", Field::SM, 0.5f, 1, ""},
      // The fraction of a two-group visibility is not searched for KM.
      {"1 1/2SMKM", Field::SM, 1.5f, 2, ""},
      {"10KM", Field::KM, 10.0f, 1, ""},
      {"10KMH", Field::KM, 10.0f, 1, ""},
      // A slash behind KM is read as a fraction up to an SM further on.
      {"10KM/2SM", Field::KM, 5.0f, 1, ""},
      {"9999", Field::M, 9999.0f, 1, ""},
      {"4000 1/2SM", Field::M, 4000.0f, 1, ""},
      // Four digits and a compass octant, or NDV (no directional variation).
      {"1200NE", Field::M, 1200.0f, 1, "NE"},
      {"1200S", Field::M, 1200.0f, 1, "S"},
      {"1100SE", Field::M, 1100.0f, 1, "SE"},
      {"0600SE", Field::M, 600.0f, 1, "SE"},
      {"4800NW", Field::M, 4800.0f, 1, "NW"},
      {"9999NDV", Field::M, 9999.0f, 1, ""},
      {"0750NDV", Field::M, 750.0f, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test::GroupFixture f(c.line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(test::offer(parseVisibility, f.at(0), m, index));
    EXPECT_EQ(index, c.consumed);
    EXPECT_EQ(fieldOf(m, c.field), c.value);
    for (Field other : {Field::SM, Field::KM, Field::M}) {
      if (other != c.field) {
        EXPECT_TRUE(isMissing(fieldOf(m, other)));
      }
    }
    EXPECT_EQ(textOf(m.vsbyDir), c.dir);
  }
}

// Metres on either scale: the steps of 50 to 500, 100 to 3000 and 500 to 9999, and
// the WMO scale of 0, 50 to 800, 100 to 5000 and 1000 to 9000; 9999 for 10 km or more.
TEST(Visibility, MetresOnEitherScale) {
  struct Case {
    const char* group;
    bool accepted;
  } const cases[] = {
      {"0000", true},  {"0025", false}, {"0050", true},  {"0450", true},  {"0550", true},
      {"0750", true},  {"0800", true},  {"0850", false}, {"0900", true},  {"1234", false},
      {"3000", true},  {"3100", true},  {"3200", true},  {"3500", true},  {"4800", true},
      {"4950", false}, {"5000", true},  {"5100", false}, {"5200", false}, {"5500", true},
      {"8000", true},  {"9000", true},  {"9500", true},  {"9900", false}, {"9998", false},
      {"9999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    test::GroupFixture f(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_EQ(test::offer(parseVisibility, f.at(0), m, index), c.accepted);
    EXPECT_EQ(index, c.accepted ? 1 : 0);
    if (c.accepted) {
      EXPECT_EQ(m.prevailVsbyM, static_cast<float>(std::atoi(c.group)));
    } else {
      EXPECT_TRUE(unchanged(m));
    }
  }
}

// Whole reports: 0750 was refused and the next group, 0600//, read as the visibility.
TEST(Visibility, RealReportsKeepTheirFirstVisibility) {
  struct Case {
    const char* report;
    float metres;
    const char* dir;
  } const cases[] = {
      {"ESDF 272220Z AUTO 16004KT 0750 0600// R01/1700D FG FEW005/// 04/04 Q0996", 750.0f, ""},
      {"SPECI UKLL 202304Z 00000MPS 4800 1100SE R31/1900 BR NSC 11/10 Q1020", 4800.0f, ""},
      {"METAR KXYZ 121756Z 27015KT 0600SE BR 12/11 Q1020", 600.0f, "SE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    DecodedMetar m;
    ASSERT_EQ(DcdMETAR(c.report, m), kDecodeOk);
    EXPECT_EQ(m.prevailVsbyM, c.metres);
    EXPECT_EQ(textOf(m.vsbyDir), c.dir);
  }
}

TEST(Visibility, RefusesOtherShapesAndLeavesTheIndex) {
  for (const char* line : {
           "",
           "P6SM",
           "SM",
           "/2SM",
           "1/SM",
           "1/2XSM",
           // A unit counts only right behind the figures.
           "10XSM",
           "10XKM",
           "1XSM",
           "1A/2SM",
           "1/2KM",
           "KM",
           "X10KM",
           "1 0SM",
           "1 P6SM",
           "1 1/2",
           "1 1/2KM",
           "1 X/2SM",
           "1",
           "12A",
           "1234 1/2SM",
           "10000",
           "12345",
           "-100",
           "080",
           // Metres are four digits: alone, or with an octant or NDV behind them.
           "09999",
           "00800",
           "0000KT",
           "2400Z",
           "1800HZ",
           "0600//",
           "1200X",
           "1200NNE",
           "1200NDVX",
           "1200ne",
           // An octant is stored only with metres on the scale.
           "1234NE",
           "0025SW",
           "M1/4SM1",
           "m1/4SM",
           "M1/0SM",
           "M/4SM",
           "M1/8",
           "M1/8KM",
           "MM1/8SM",
           "M1SM",
           "CAVOK",
           "1SM/2",
           // KM anywhere is looked for before SM.
           "1/2SMKM",
           "10SMKM",
           // A zero denominator is not a fraction.
           "1/0SM",
           "0/0SM",
           "1/00SM",
           "1 1/0SM",
           "1/0KM",
           "10KM/0SM",
           // The bar behind KM needs an SM behind it.
           "10KM/2",
           "10KMSM/2",
       }) {
    SCOPED_TRACE(line);
    test::GroupFixture f(line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_FALSE(test::offer(parseVisibility, f.at(0), m, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(unchanged(m));
  }
}

TEST(Visibility, ReadsOnlyFromTheCurrentGroupOn) {
  // A whole number at the end of the list has no fraction to join.
  test::GroupFixture f("KXYZ 1/2SM 1");
  DecodedMetar m = test::blankRecord();
  int index = 2;
  EXPECT_FALSE(test::offer(parseVisibility, f.at(2), m, index));
  EXPECT_EQ(index, 2);
  index = 1;
  ASSERT_TRUE(test::offer(parseVisibility, f.at(1), m, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m.prevailVsbySM, 0.5f);
}

TEST(Visibility, ValueIsSinglePrecision) {
  struct Case {
    const char* group;
    Field field;
    float value;
  } const cases[] = {
      {"1/2SM", Field::SM, 0.5f},
      {"10SM", Field::SM, 10.0f},
      {"3/16SM", Field::SM, 0.1875f},
      {"2/3SM", Field::SM, 2.0f / 3.0f},
      {"10KM", Field::KM, 10.0f},
      {"10KM/3SM", Field::KM, 10.0f / 3.0f},
      // The denominator of kilometres over a bar goes through the decimal conversion.
      {"10KM/+2SM", Field::KM, 5.0f},
      // Digit runs beyond 32 bits clamp and stay finite.
      {"99999999999SM", Field::SM, static_cast<float>(2147483647)},
      {"99999999999KM", Field::KM, static_cast<float>(2147483647)},
      {"99999999999/99999999999SM", Field::SM, 1.0f},
      {"1/99999999999SM", Field::SM, 1.0f / static_cast<float>(2147483647)},
      {"99999999999KM/3SM", Field::KM, static_cast<float>(2147483647) / 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    test::GroupFixture f(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(test::offer(parseVisibility, f.at(0), m, index));
    EXPECT_EQ(fieldOf(m, c.field), c.value);
  }
}

TEST(Visibility, HostileGroupsNeverOverrunOrStoreNonFiniteValues) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string hostile[] = {
      "",
      "/",
      "S",
      std::string(1000, '9'),
      std::string(1000, '9') + "SM",
      std::string(1000, '9') + "/" + std::string(1000, '0') + "SM",
      std::string(1000, '9') + "/" + std::string(1000, '9') + "SM",
      std::string(1000, '9') + "KM",
      "1200" + std::string(1000, 'N'),
      "1200NE\x80",
      bytes,
      "\x01/\x02SM",
      "1\xFF/2SM",
      std::string("1/2\0SM", 6),
  };
  for (const std::string& g : hostile) {
    for (const std::string& next : {std::string(), std::string("1/0SM"), bytes}) {
      const std::string line = g + " " + next;
      test::GroupFixture f(line);
      DecodedMetar m = test::blankRecord();
      int index = 0;
      const bool accepted = test::offer(parseVisibility, f.at(0), m, index);
      if (!accepted) {
        EXPECT_EQ(index, 0);
      }
      EXPECT_LE(index, 2);
      for (Field fld : {Field::SM, Field::KM, Field::M}) {
        const float v = fieldOf(m, fld);
        EXPECT_TRUE(std::isfinite(v));
      }
      EXPECT_EQ(m.vsbyDir[sizeof m.vsbyDir - 1], '\0');
    }
  }
}

TEST(MinimumVisibility, IsMetresOnTheScaleAndAnOctant) {
  const std::pair<const char*, const char*> cases[] = {
      {"1000E", "E"}, {"0800NE", "NE"}, {"1500SW", "SW"}, {"0050N", "N"},
      {"4500W", "W"}, {"9999NW", "NW"}, {"0000S", "S"},   {"3000SE", "SE"},
  };
  for (const auto& [group, octant] : cases) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 6;
    ASSERT_TRUE(test::offer(parseMinimumVisibility, group, m, index));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(m.minVsbyM, std::atoi(group));
    EXPECT_EQ(textOf(m.minVsbyDir), octant);
    m.minVsbyM = MAXINT;
    m.minVsbyDir[0] = m.minVsbyDir[1] = '\0';
    EXPECT_TRUE(unchanged(m));
  }
  // Four digits alone are a prevailing visibility; off the scale, or with anything but
  // an octant behind, no visibility.
  for (const char* group : {"1000", "1000NDV", "1234E", "1000X", "1000NNE", "100E", "10000E",
                            "1000e", "E1000", "1/2SM", ""}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 6;
    EXPECT_FALSE(test::offer(parseMinimumVisibility, group, m, index));
    EXPECT_EQ(index, 6);
    EXPECT_TRUE(unchanged(m));
  }
}

}  // namespace
}  // namespace skyglean
