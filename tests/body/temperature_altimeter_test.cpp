/*
 * Checks parseTemperature, for the pair of temperature and dew point, and parseAltimeter, for the
 * pressure setting in inches or hectopascals. Both write into a METAR record and advance the group
 * index on success; a refusal must leave record and index alone. The altimeter keeps its two units
 * side by side and may take a second group when that holds the other unit. Two tests run whole
 * reports through DcdMETAR, to see that a refused group does not spoil the rest of the decoding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(Temperature, DecodesCompleteAndPartialForms) {
  // M in front of the digits is a minus sign and MAXINT stands for a side not measured. M05/M10
  // gives -5 and -10, while MM/M12 gives MAXINT and -12. One digit is enough, so 1/2 is a valid
  // pair.
  struct Case {
    const char* group;
    int temp;
    int dewPt;
  } const cases[] = {
      {"12/08", 12, 8},
      {"M05/M10", -5, -10},
      {"00/M01", 0, -1},
      {"M05/02", -5, 2},
      {"12/", 12, MAXINT},
      {"M12/", -12, MAXINT},
      {"MM/12", MAXINT, 12},
      {"MM/M12", MAXINT, -12},
      {"12/MM", 12, MAXINT},
      {"M12/MM", -12, MAXINT},
      {"20/16", 20, 16},
      {"01/M16", 1, -16},
      {"1/2", 1, 2},
      {"M1/M2", -1, -2},
      // A side without a digit was not measured and stores nothing.
      {"/12", MAXINT, 12},
      {"/M12", MAXINT, -12},
      {"M/12", MAXINT, 12},
      {"/1", MAXINT, 1},
      {"12/M", 12, MAXINT},
      {"M3/M", -3, MAXINT},
      {"5/", 5, MAXINT},
      // A temperature alone may have one character behind its slash, two with an M.
      {"1/X", 1, MAXINT},
      {"M1/X", -1, MAXINT},
      // The dew point's two digits may be coded as slashes.
      {"23///", 23, MAXINT},
      {"M05///", -5, MAXINT},
      {"2///", 2, MAXINT},

      // The pattern forms look at a prefix only.
      {"XY/12ZZ", MAXINT, 12},
      {"XY/M12Z", MAXINT, -12},
      {"12/ABC", 12, MAXINT},
      {"M12/AB9", -12, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 7;
    EXPECT_TRUE(test::offer(parseTemperature, c.group, m, index));
    EXPECT_EQ(index, 8);
    EXPECT_EQ(m.temp, c.temp);
    EXPECT_EQ(m.dewPtTemp, c.dewPt);
  }
}

TEST(Temperature, RefusesOtherGroupsWithoutWriting) {
  const DecodedMetar blank = test::blankRecord();
  // Several of these differ by one character from a group accepted above: 1/X is taken and 12/X is
  // not, 23/// is taken but 12// and 12//// are not. A change to one of the forms therefore has to
  // be checked against both lists.
  for (const char* g :
       {"", "1208", "12/X05", "12/0X", "X12/08", "M1X/08", "1234/", "M123/", "12/M0X", "A2992",
        "1/2SM", "12//", "12/X", "M12/X",
        // Without a digit a group carries no temperature.
        "/", "//", "///", "M/", "M//", "M/MM", "/M", "M/M", "Q1013/2",
        // A value has at most two digits.
        "201/16", "123///", "12////", "12///X", "12//M", "12/M//", "M123///", "///", "////",
        "12/345", "123/4567", "M123/M12", "12/M100", "MM/123", "MM/M123", "XY/123Z"}) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 3;
    // No check of the two fields is needed here, since the comparison of the whole record below
    // includes them.
    EXPECT_FALSE(test::offer(parseTemperature, g, m, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
}

TEST(Temperature, HostileGroupsDoNotCrash) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  // These cover empty sides, digit runs far beyond an int, and control and high bytes around the
  // slash. The last one has an explicit length of 6 so that the characters behind the null are
  // offered too. Whether a group is accepted is left open; only the index is bounded.
  const std::vector<std::string> groups = {
      "/",
      "M",
      "M/",
      std::string(300, '/'),
      std::string(300, '9') + "/" + std::string(300, '9'),
      "M" + std::string(300, '9') + "/M" + std::string(300, '9'),
      low + "/" + high,
      "12/" + low,
      std::string("12\0/08", 6)};
  for (const auto& g : groups) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    test::offer(parseTemperature, g, m, index);
    EXPECT_LE(index, 1);
  }
}

TEST(Altimeter, DecodesInchesAndHectopascals) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offer(parseAltimeter, "A2992", m, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(m.altInHgPresent, 1);
  // The comparison is exact and not within a tolerance, so the expected value is formed by the
  // same arithmetic, the four digits times 0.01.
  EXPECT_EQ(m.altInHg, 2992.0 * 0.01);
  EXPECT_EQ(m.altMetricPresent, 0);

  struct Case {
    const char* group;
    int metric;
  } const cases[] = {
      {"Q1013", 1013},
      {"Q0998", 998},
      {"Q0000", 0},
      // Up to two characters of anything may follow the four digits.
      {"Q1013.2", 1013},
      {"Q1013=", 1013},
      {"Q1013XX", 1013},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar q = test::blankRecord();
    // The flag for inches is set beforehand to show that reading a Q group does not clear it.
    q.altInHgPresent = 1;
    int i = 0;
    ASSERT_TRUE(test::offer(parseAltimeter, c.group, q, i));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(q.altMetricPresent, 1);
    EXPECT_EQ(q.altMetric, c.metric);
    EXPECT_EQ(q.altInHgPresent, 1);  // a setting in inches stays beside it
  }
}

TEST(Altimeter, ASettingInTheOtherUnitRightBehindIsKeptToo) {
  // The second group is taken only if it is in the other unit and valid in itself. Q1013 A2991
  // uses both groups, but Q1013 Q1009 stops after the first, and so does Q1013 A30332 because of
  // the fifth digit.
  struct Case {
    const char* line;
    int consumed;
    short inHgPresent, metricPresent;
  } const cases[] = {
      {"Q1013 A2991", 2, 1, 1},  {"A2991 Q1013", 2, 1, 1},  {"Q1013 Q1009", 1, 0, 1},
      {"A2991 A2992", 1, 1, 0},  {"Q1013 A30332", 1, 0, 1}, {"Q1013 NOSIG", 1, 0, 1},
      {"Q1013 A2991=", 2, 1, 1}, {"Q1013 X2991", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test::GroupFixture f(c.line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(test::offer(parseAltimeter, f.at(0), m, index));
    EXPECT_EQ(index, c.consumed);
    EXPECT_EQ(m.altInHgPresent, c.inHgPresent);
    EXPECT_EQ(m.altMetricPresent, c.metricPresent);
    // Where both settings were read, the values must be the same whichever unit came first.
    if (c.inHgPresent && c.metricPresent) {
      EXPECT_EQ(m.altMetric, 1013);
      EXPECT_EQ(m.altInHg, 29.91);
    }
  }
}

// The digits are read as a whole number and what follows is ignored. A general floating point
// conversion would take A2992E1 as 29920 and A2992e5 as 299200000; here both must give 2992
// hundredths.
TEST(Altimeter, InchesAreTheFourDigitsInHundredths) {
  struct Case {
    const char* group;
    int hundredths;
  } const cases[] = {
      {"A2992", 2992},   {"A3001", 3001},  {"A0000", 0},     {"A2992E1", 2992},
      {"A2992e5", 2992}, {"A2992.", 2992}, {"A2992=", 2992}, {"A2992XX", 2992},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    // The reverse of the check for Q groups: a metric setting already marked as present has to
    // survive an A group.
    m.altMetricPresent = 1;
    int index = 0;
    ASSERT_TRUE(test::offer(parseAltimeter, c.group, m, index));
    EXPECT_EQ(m.altInHgPresent, 1);
    EXPECT_EQ(m.altInHg, c.hundredths * 0.01);
    EXPECT_EQ(m.altMetricPresent, 1);
  }
}

// The fifth character decides whether the run of digits has ended. A2992E1 is accepted although a
// digit stands at its end, but A29921 is refused because the digit follows the fourth directly.
TEST(Altimeter, RefusesOtherGroups) {
  const DecodedMetar blank = test::blankRecord();
  for (const char* g :
       {"", "A299", "Q101", "X2992", "A29.92", "A2X92", "Q1X13", "a2992", "NOSIG", "12/08", "AXX92",
        // A run of other than four digits after the letter.
        "A30332", "A29921", "Q10132", "Q101325", "Q10132.", "A299.2", "A299e1", "Q10X3",
        "A123456789012345",
        // At most two characters behind the digits.
        "A2992XYZ", "Q1013.25"}) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    EXPECT_FALSE(test::offer(parseAltimeter, g, m, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
}

TEST(Altimeter, ARefusedGroupKeepsTheSetting) {
  // One record and one index go through the whole sequence, so each refusal is tried against
  // settings that are already stored.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offer(parseAltimeter, "Q1013", m, index));
  EXPECT_FALSE(test::offer(parseAltimeter, "NOSIG", m, index));
  EXPECT_FALSE(test::offer(parseAltimeter, "X2992", m, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(m.altMetricPresent, 1);
  EXPECT_EQ(m.altMetric, 1013);

  // From here on both units are set, and a refused group beginning with A or Q must change neither
  // of them.
  ASSERT_TRUE(test::offer(parseAltimeter, "A2992", m, index));
  EXPECT_FALSE(test::offer(parseAltimeter, "TEMPO", m, index));
  EXPECT_FALSE(test::offer(parseAltimeter, "Q10132", m, index));
  EXPECT_FALSE(test::offer(parseAltimeter, "A30332", m, index));
  EXPECT_EQ(m.altInHgPresent, 1);
  EXPECT_EQ(m.altInHg, 2992 * 0.01);
  EXPECT_EQ(m.altMetricPresent, 1);
  EXPECT_EQ(m.altMetric, 1013);

  DecodedMetar d;
  // The same rule in a whole report: the groups behind Q1013 are not settings and must not take it
  // away.
  ASSERT_EQ(DcdMETAR("METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 Q1013 RERA NOSIG", d),
            kDecodeOk);
  EXPECT_EQ(d.altMetricPresent, 1);
  EXPECT_EQ(d.altMetric, 1013);
}

// Whole reports: 201/16 gave 201 degrees, A30332 303.32 inches.
TEST(TemperatureAndAltimeter, RealReportsWithImpossibleValues) {
  struct Case {
    const char* report;
    int temp;
    int dewPt;
    short inchesPresent;
  } const cases[] = {
      {"METAR EDDM 022150Z 26006KT CAVOK 201/16", MAXINT, MAXINT, 0},
      {"SKBO 180700Z VRB02KT 7000 SCT020 10/09 A30332 RMK HZ", 10, 9, 0},
      {"SKBO 180700Z VRB02KT 7000 SCT020 10/09 A3033 RMK HZ", 10, 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    DecodedMetar m;
    ASSERT_EQ(DcdMETAR(c.report, m), kDecodeOk);
    EXPECT_EQ(m.temp, c.temp);
    EXPECT_EQ(m.dewPtTemp, c.dewPt);
    EXPECT_EQ(m.altInHgPresent, c.inchesPresent);
    EXPECT_EQ(m.altMetricPresent, 0);
  }
}

TEST(Altimeter, HostileGroupsDoNotCrash) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  // The list has the right letters without digits, digit runs much too long, and groups whose
  // digits break off into high bytes or null characters. The explicit length of 5 keeps both nulls
  // at the end of the last one.
  const std::vector<std::string> groups = {"AAAAA",
                                           "QQQQQ",
                                           "A" + std::string(300, '0'),
                                           "Q" + std::string(300, '9'),
                                           "Q" + std::string(300, '9') + ".",
                                           "A" + low,
                                           "Q" + high,
                                           "A123" + high.substr(0, 2),
                                           std::string("A29\0\0", 5)};
  for (const auto& g : groups) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    test::offer(parseAltimeter, g, m, index);
    EXPECT_LE(index, 1);
    // The value is looked at only if a group was accepted. NaN is unequal to itself, so comparing
    // the field with itself is enough to find it.
    if (m.altInHgPresent) {
      EXPECT_EQ(m.altInHg, m.altInHg);  // a number, not NaN
    }
  }
}

}  // namespace
}  // namespace skyglean
