// The rainfall group (RF00.2/011.2), which follows the altimeter where a report has no
// remarks, or stands among the remarks.
#include <gtest/gtest.h>

#include <string>

#include "body/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

constexpr float MF = MISSING_FLOAT;

TEST(Rainfall, ReadsBothAmounts) {
  struct Case {
    const char* group;
    bool decoded;
    float tenMinutes;
    float sinceNine;
  } const cases[] = {
      {"RF00.0/000.0", true, 0.0f, 0.0f},
      {"RF00.2/011.2", true, 0.2f, 11.2f},
      {"RF12.4/105.6", true, 12.4f, 105.6f},
      {"RF00.0////./", true, 0.0f, MF},
      {"RF//./011.2", false, MF, MF},  // one slash short
      {"RF//.//011.2", true, MF, 11.2f},
      {"RF//.////./", false, MF, MF},
      {"RF00.0/000.", false, MF, MF},
      {"RF0.0/0000.0", false, MF, MF},
      {"RF00.0-000.0", false, MF, MF},
      {"RF00,0/000,0", false, MF, MF},
      {"RF00.0/000.0/", false, MF, MF},
      {"R00.0/000.0", false, MF, MF},
      {"RF", false, MF, MF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_EQ(test::offer(parseRainfall, c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.rainfall10Min, c.tenMinutes);
    EXPECT_EQ(m.rainfallSince9, c.sinceNine);
  }
}

// The group is taken where the walk would skip it: the groups after it are read as they
// were without it, and the print-out does not change.
TEST(Rainfall, TheWalkReadsTheOtherGroupsAsWithoutIt) {
  const std::string body = "YSTW 250530Z AUTO 02007KT 8000 // OVC063 12/10";
  const std::string reports[] = {
      body + " Q1023 RF00.2/011.2",
      body + " RF00.2/011.2 Q1023",
      "YSTW 250530Z AUTO 02007KT RF00.2/011.2 8000 OVC063 12/10 Q1023",
      body + " Q1023 RMK RF00.2/011.2",
  };
  for (const std::string& report : reports) {
    SCOPED_TRACE(report);
    DecodedMetar m;
    ASSERT_EQ(DcdMETAR(report, m), kDecodeOk);
    EXPECT_EQ(m.rainfall10Min, 0.2f);
    EXPECT_EQ(m.rainfallSince9, 11.2f);
    EXPECT_EQ(m.altMetric, 1023);
    EXPECT_EQ(m.temp, 12);
    std::string without = report;
    without.erase(without.find("RF00.2/011.2"), 13);
    EXPECT_EQ(test::decodeAndFormat(report), test::decodeAndFormat(without));
  }
  // A second group in the body is passed over; in the remarks a second one discards both.
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR(body + " Q1023 RF00.2/011.2 RF01.0/012.0", m), kDecodeOk);
  EXPECT_EQ(m.rainfall10Min, 0.2f);
  ASSERT_EQ(DcdMETAR(body + " Q1023 RMK RF00.2/011.2 RF01.0/012.0", m), kDecodeOk);
  EXPECT_EQ(m.rainfall10Min, MF);
  EXPECT_EQ(m.rainfallSince9, MF);
}

}  // namespace
}  // namespace skyglean
