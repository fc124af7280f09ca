// CAVOK and the prevailing visibility in statute miles, kilometres and metres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "body/decoders.h"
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
  ASSERT_TRUE(parseCavok("CAVOK", m, index));
  EXPECT_EQ(index, 11);
  EXPECT_EQ(m.cavok, 1);
  m.cavok = 0;
  EXPECT_TRUE(unchanged(m));

  for (const char* group : {"", "cavok", "CAVOKX", "CAVO", "CAV OK"}) {
    SCOPED_TRACE(group);
    DecodedMetar r = test::blankRecord();
    int i = 10;
    EXPECT_FALSE(parseCavok(group, r, i));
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
      {"0800", Field::M, 800.0f, 1, ""},
      {"0450", Field::M, 450.0f, 1, ""},
      {"0050", Field::M, 50.0f, 1, ""},
      {"3000", Field::M, 3000.0f, 1, ""},
      {"3500", Field::M, 3500.0f, 1, ""},
      {"4500", Field::M, 4500.0f, 1, ""},
      {"5000", Field::M, 5000.0f, 1, ""},
      {"9500", Field::M, 9500.0f, 1, ""},
      {"1200NE", Field::M, 1200.0f, 1, "NE"},
      {"1200S", Field::M, 1200.0f, 1, "S"},
      {"1200X", Field::M, 1200.0f, 1, ""},
      {"1200NNE", Field::M, 1200.0f, 1, ""},
      {"4000 1/2SM", Field::M, 4000.0f, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test::GroupFixture f(c.line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(parseVisibility(f.at(0), m, index));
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

TEST(Visibility, RefusesOtherShapesAndLeavesTheIndex) {
  for (const char* line : {
           "",
           "P6SM",
           "SM",
           "/2SM",
           "1/SM",
           "1/2XSM",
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
           "0000",
           "0025",
           "0550",
           "3100",
           "5200",
           "10000",
           "12345",
           "-100",
           "080",
           "M1/4SM1",
           "m1/4SM",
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
       }) {
    SCOPED_TRACE(line);
    test::GroupFixture f(line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_FALSE(parseVisibility(f.at(0), m, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(unchanged(m));
  }
}

TEST(Visibility, AnOctantStaysWhenTheMetresAreRefused) {
  test::GroupFixture f("1234NE");
  DecodedMetar m = test::blankRecord();
  int index = 0;
  EXPECT_FALSE(parseVisibility(f.at(0), m, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(textOf(m.vsbyDir), "NE");
  EXPECT_TRUE(isMissing(m.prevailVsbyM));
}

TEST(Visibility, ReadsOnlyFromTheCurrentGroupOn) {
  // A whole number at the end of the list has no fraction to join.
  test::GroupFixture f("KXYZ 1/2SM 1");
  DecodedMetar m = test::blankRecord();
  int index = 2;
  EXPECT_FALSE(parseVisibility(f.at(2), m, index));
  EXPECT_EQ(index, 2);
  index = 1;
  ASSERT_TRUE(parseVisibility(f.at(1), m, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m.prevailVsbySM, 0.5f);
}

TEST(Visibility, ValueIsSinglePrecision) {
  struct Case {
    const char* group;
    std::optional<float> value;
  } const cases[] = {
      {"1/2SM", 0.5f},
      {"10SM", 10.0f},
      {"3/16SM", 0.1875f},
      {"2/3SM", 2.0f / 3.0f},
      {"10KM", 10.0f},
      {"1/2KM", 0.5f},
      {"1/0SM", std::nullopt},
      {"1/SM", std::nullopt},
      {"5/0KM", std::nullopt},
      // The denominator ends at the unit; a slash behind the unit has none.
      {"10KM/2", std::nullopt},
      // Digit runs beyond 32 bits clamp and stay finite.
      {"99999999999SM", static_cast<float>(2147483647)},
      {"99999999999/99999999999SM", 1.0f},
      {"1/99999999999SM", 1.0f / static_cast<float>(2147483647)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(visibilityValue(c.group), c.value);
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
      const bool accepted = parseVisibility(f.at(0), m, index);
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

}  // namespace
}  // namespace skyglean
