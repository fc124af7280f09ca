// The wind group and the variable-direction group.
#include <gtest/gtest.h>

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

TEST(Wind, DecodesDirectionSpeedGustAndUnit) {
  struct Case {
    const char* group;
    short vrb;
    int dir, speed, gust;
    const char* unit;
  } const cases[] = {
      {"27015KT", 0, 270, 15, MAXINT, "KT"},
      {"27015G25KT", 0, 270, 15, 25, "KT"},
      {"270115G130KT", 0, 270, 115, 130, "KT"},
      {"27015G125KT", 0, 270, 15, 125, "KT"},
      {"00000KT", 0, 0, 0, MAXINT, "KT"},
      {"VRB05KT", 1, MAXINT, 5, MAXINT, "KT"},
      {"VRB105KT", 1, MAXINT, 105, MAXINT, "KT"},
      {"VRB05G15KT", 1, MAXINT, 5, 15, "KT"},
      {"27015MPS", 0, 270, 15, MAXINT, "MPS"},
      {"27015KMH", 0, 270, 15, MAXINT, "KMH"},
      {"27015G25MPS", 0, 270, 15, 25, "MPS"},
      {"VRB05G15KMH", 1, MAXINT, 5, 15, "KMH"},
      // Behind the unit only a G or an earlier unit of the search matters.
      {"27015G25KTG", 0, 270, 15, 25, "KT"},
      {"27015MPSXX", 0, 270, 15, MAXINT, "MPS"},
      // Without a gust the digits before the unit have no length limit.
      {"2701500KT", 0, 270, 1500, MAXINT, "KT"},
      {"27015KTXYZ", 0, 270, 15, MAXINT, "KT"},
      // The unit may follow the direction at once: no speed digits, speed 0.
      {"270KTXY", 0, 270, 0, MAXINT, "KT"},
      // KMH is looked for first, then KT, then MPS, each in the whole group.
      {"27015KMHKT", 0, 270, 15, MAXINT, "KMH"},
      {"27015KTMPS", 0, 270, 15, MAXINT, "KT"},
      // A part not reported is left missing, the rest stored.
      {"///05KT", 0, MAXINT, 5, MAXINT, "KT"},
      {"///12G25KT", 0, MAXINT, 12, 25, "KT"},
      {"280//KT", 0, 280, MAXINT, MAXINT, "KT"},
      {"280//G35KT", 0, 280, MAXINT, 35, "KT"},
      {"09010G//KT", 0, 90, 10, MAXINT, "KT"},
      {"///05MPS", 0, MAXINT, 5, MAXINT, "MPS"},
      // Directions up to 360; no unit conversion.
      {"36099KT", 0, 360, 99, MAXINT, "KT"},
      {"00005KT", 0, 0, 5, MAXINT, "KT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 8;
    ASSERT_TRUE(test::offer(parseWind, c.group, m, index));
    EXPECT_EQ(index, 9);
    EXPECT_EQ(m.windVrb, c.vrb);
    EXPECT_EQ(m.windDir, c.dir);
    EXPECT_EQ(m.windSpeed, c.speed);
    EXPECT_EQ(m.windGust, c.gust);
    EXPECT_EQ(textOf(m.windUnits), c.unit);
  }
}

TEST(Wind, RefusesMalformedGroupsWithoutWritingAnything) {
  for (const char* group : {
           "",
           "0000KT",
           "2715KT",  // shorter than 7 characters
           "27015XX",
           "27015kt",
           "27015K T",  // no unit
           "VRB1234KT",
           "VRBX05KT",
           "VRB5KT0",  // VRB needs 2 or 3 digits
           "270A5KT",
           "27015 KT",
           "+27015KT",
           "2701500G20KT",  // with a gust 5 or 6 before the G
           "27015G5KT",
           "27015G1000KT",  // gust of 2 or 3 digits
           "27015G2AKT",
           "2701G25KT",
           "27015GKT",
           "27015KTG25",
           "27015KTG",  // a G behind the unit
           "GUST27015KT",
           "27G015KT",
           "27015MPSKT",  // KT is found first, behind letters
           "27015KTKMH",
           "27015G25MPSKMH",
           // A direction past 360 degrees.
           "37005KT",
           "90010KT",
           "99999KT",
           "361100KT",
           // Nothing reported, or slashes where they stand for no part.
           "/////KT",
           "///KTXY",
           "/////G20KT",
           "VRB//KT",
           "//05KT",
           "////5KT",
           "280///KT",
           "280/5KT",
           "09010G/KT",
           "09010G///KT",
           "09010G//",
           // A unit within the first three characters leaves no room for a speed.
           "KT27015",
           "1KT2345",
           "12KT345",
           "KMH12345",
           "MPS1234",
       }) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 8;
    EXPECT_FALSE(test::offer(parseWind, group, m, index));
    EXPECT_EQ(index, 8);
    EXPECT_TRUE(unchanged(m));
  }
}

TEST(Wind, LongDigitRunsClampInsteadOfWrapping) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offer(parseWind, "270" + std::string(40, '9') + "KT", m, index));
  EXPECT_EQ(m.windDir, 270);
  EXPECT_EQ(m.windSpeed, 2147483647);
}

TEST(Wind, AGroupWritesTheWholeWind) {
  struct Case {
    const char* first;
    const char* second;
  } const cases[] = {
      {"27015G25KT", "18010KT"},
      {"27015KT", "VRB05KT"},
      {"VRB05G15KT", "27015MPS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(test::offer(parseWind, c.first, m, index));
    ASSERT_TRUE(test::offer(parseWind, c.second, m, index));
    DecodedMetar alone = test::blankRecord();
    int other = 0;
    ASSERT_TRUE(test::offer(parseWind, c.second, alone, other));
    EXPECT_TRUE(std::memcmp(&m, &alone, sizeof m) == 0);
  }
}

TEST(VariableWindDir, DecodesTheTwoBounds) {
  struct Case {
    const char* group;
    int min, max;
  } const cases[] = {
      {"180V240", 180, 240}, {"18V24", 18, 24}, {"V240", 0, 240}, {"180V2400", 180, 2400},
      {"180V24", 180, 24},   {"180V", 180, 0},  {"V", 0, 0},      {"180V240KT", 180, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 9;
    ASSERT_TRUE(test::offer(parseVariableWindDir, c.group, m, index));
    EXPECT_EQ(index, 10);
    EXPECT_EQ(m.minWindDir, c.min);
    EXPECT_EQ(m.maxWindDir, c.max);
  }
}

TEST(VariableWindDir, RefusesLettersAroundTheV) {
  for (const char* group : {"", "180240", "180V24X", "CAVOK", "VV003", "VRB05KT", "18AV240",
                            "180V 240", "180V-24", "180v240", "-18V240"}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 9;
    EXPECT_FALSE(test::offer(parseVariableWindDir, group, m, index));
    EXPECT_EQ(index, 9);
    EXPECT_TRUE(unchanged(m));
  }
}

TEST(Wind, HostileGroupsNeverOverrunTheTextFields) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string hostile[] = {
      "",
      "G",
      "V",
      "KT",
      std::string(1000, '9') + "KT",
      std::string(1000, '9') + "G" + std::string(1000, '9') + "KT",
      std::string(1000, 'G'),
      std::string(500, 'V') + std::string(500, '9'),
      std::string(1000, '9') + "V" + std::string(1000, '9'),
      bytes,
      bytes + "KT",
      "270\x80\xFFKT",
      std::string("27015\0KT", 8),
      "\x01\x02\x03\x04\x05\x06KMH",
  };
  for (const std::string& g : hostile) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    const bool wind = test::offer(parseWind, g, m, index);
    EXPECT_EQ(index, wind ? 1 : 0);
    const bool vrb = test::offer(parseVariableWindDir, g, m, index);
    EXPECT_EQ(index, (wind ? 1 : 0) + (vrb ? 1 : 0));
    EXPECT_EQ(m.windUnits[sizeof m.windUnits - 1], '\0');
  }
}

}  // namespace
}  // namespace skyglean
