#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(Temperature, DecodesCompleteAndPartialForms) {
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
      // The empty temperature part passes the digit test.
      {"/12", 0, 12},
      {"/M12", 0, -12},
      // No limit on the number of digits.
      {"123/4567", 123, 4567},
      {"M3/M", -3, 0},
      {"5/", 5, MAXINT},
      // A temperature alone may have one character behind its slash, two with an M.
      {"1/X", 1, MAXINT},
      {"M1/X", -1, MAXINT},

      // The pattern forms look at a prefix only.
      {"XY/12ZZ", MAXINT, 12},
      {"12/ABC", 12, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 7;
    EXPECT_TRUE(parseTemperature(c.group, m, index));
    EXPECT_EQ(index, 8);
    EXPECT_EQ(m.temp, c.temp);
    EXPECT_EQ(m.dewPtTemp, c.dewPt);
  }
}

TEST(Temperature, RefusesOtherGroupsWithoutWriting) {
  const DecodedMetar blank = test::blankRecord();
  for (const char* g : {"", "1208", "12/X05", "12/0X", "X12/08", "M1X/08", "1234/", "M123/",
                        "12/M0X", "A2992", "1/2SM", "12//", "12/X", "M12/X",
                        // Without a digit a group carries no temperature.
                        "/", "//", "///", "M/", "M//", "M/MM", "Q1013/2"}) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 3;
    EXPECT_FALSE(parseTemperature(g, m, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
}

TEST(Temperature, HostileGroupsDoNotCrash) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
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
    parseTemperature(g, m, index);
    EXPECT_LE(index, 1);
  }
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(parseTemperature("M" + std::string(30, '9') + "/" + std::string(30, '9'), m, index));
  EXPECT_EQ(m.temp, -2147483647);
  EXPECT_EQ(m.dewPtTemp, 2147483647);
}

TEST(Altimeter, DecodesInchesAndHectopascals) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(parseAltimeter("A2992", m, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(m.altInHgPresent, 1);
  EXPECT_EQ(m.altInHg, 2992.0 * 0.01);
  EXPECT_EQ(m.altMetricPresent, 0);

  struct Case {
    const char* group;
    int metric;
  } const cases[] = {
      {"Q1013", 1013},
      {"Q0998", 998},
      // The last two characters may be anything; with a decimal point only the
      // four digits after Q count.
      {"Q1013.2", 1013},
      {"Q10132.", 1013},
      {"Q1013XX", 1013},
      {"Q101325", 101325},
      {"Q10X3", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar q = test::blankRecord();
    q.altInHgPresent = 1;
    int i = 0;
    ASSERT_TRUE(parseAltimeter(c.group, q, i));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(q.altMetricPresent, 1);
    EXPECT_EQ(q.altMetric, c.metric);
    EXPECT_EQ(q.altInHgPresent, 0);
  }
}

TEST(Altimeter, InchesReadTheTextAsTheCConversionDoes) {
  for (const char* g :
       {"A2992", "A3001", "A0000", "A29921", "A299.2", "A29..", "A2992e5", "A2992E+", "A2992e",
        "A299e1", "A2992XX", "A123456789012345", "A1234567890123456", "A1234567890123456789"}) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    ASSERT_TRUE(parseAltimeter(g, m, index));
    EXPECT_EQ(m.altInHg, std::strtod(g + 1, nullptr) * 0.01);
  }
}

TEST(Altimeter, RefusesOtherGroups) {
  const DecodedMetar blank = test::blankRecord();
  for (const char* g : {"", "A299", "Q101", "X2992", "A29.92", "A2X92", "Q1X13", "a2992", "NOSIG",
                        "12/08", "AXX92"}) {
    SCOPED_TRACE(g);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    EXPECT_FALSE(parseAltimeter(g, m, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
  // A digit run beyond the double range has no value to store.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  EXPECT_FALSE(parseAltimeter("A" + std::string(400, '9'), m, index));
  EXPECT_EQ(m.altInHgPresent, 0);
  EXPECT_EQ(m.altInHg, MISSING_DOUBLE);
}

TEST(Altimeter, ARefusedGroupKeepsTheSetting) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(parseAltimeter("Q1013", m, index));
  EXPECT_FALSE(parseAltimeter("NOSIG", m, index));
  EXPECT_FALSE(parseAltimeter("X2992", m, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(m.altMetricPresent, 1);
  EXPECT_EQ(m.altMetric, 1013);

  ASSERT_TRUE(parseAltimeter("A2992", m, index));
  EXPECT_FALSE(parseAltimeter("TEMPO", m, index));
  EXPECT_EQ(m.altInHgPresent, 1);
  EXPECT_EQ(m.altMetricPresent, 0);

  DecodedMetar d;
  ASSERT_EQ(DcdMETAR("METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 Q1013 RERA NOSIG", d),
            kDecodeOk);
  EXPECT_EQ(d.altMetricPresent, 1);
  EXPECT_EQ(d.altMetric, 1013);
}

TEST(Altimeter, HostileGroupsDoNotCrash) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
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
    parseAltimeter(g, m, index);
    EXPECT_LE(index, 1);
    if (m.altInHgPresent) {
      EXPECT_EQ(m.altInHg, m.altInHg);  // a number, not NaN
    }
  }
}

}  // namespace
}  // namespace skyglean
