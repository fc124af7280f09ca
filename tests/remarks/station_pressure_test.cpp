// The QFE (QFE753, QFE693/0924, QFE1008) and an altimeter setting in the remarks
// (A2991, Q1022).
#include <gtest/gtest.h>

#include "remarks/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

// Checks the station pressure and altimeter decoders of the remarks, which each judge a single
// group by its text alone. The tables compare the return value, the index and both unit fields, so
// a value stored in the wrong unit shows up. The last test decodes whole reports to show that a
// setting in the remarks stays apart from the one in the body.
constexpr float MF = MISSING_FLOAT;

// Three figures below 800 are millimetres and the rest are hectopascals, so 799 and 800 land in
// different fields. With a slash both are stored, but the first part must be in the millimetre
// range and the second must have four figures, which is why 989/0989 and 753/924 are refused.
TEST(Qfe, ReadsMillimetresOfMercuryAndHectopascals) {
  struct Case {
    const char* group;
    bool decoded;
    float mmHg;
    int hpa;
  } const cases[] = {
      {"QFE753", true, 753.0f, MAXINT},
      {"QFE693/0924", true, 693.0f, 924},
      {"QFE769/1026", true, 769.0f, 1026},
      {"QFE648.5", true, 648.5f, MAXINT},
      {"QFE1008", true, MF, 1008},
      // Three figures from 800 on are hectopascals: no aerodrome reads 800 mm.
      {"QFE989", true, MF, 989},
      {"QFE799", true, 799.0f, MAXINT},
      {"QFE800", true, MF, 800},
      // Refused.
      {"QFE", false, MF, MAXINT},
      {"QFE75", false, MF, MAXINT},
      {"QFE75A", false, MF, MAXINT},
      {"QFE10080", false, MF, MAXINT},
      {"QFE753/", false, MF, MAXINT},
      {"QFE753/924", false, MF, MAXINT},
      {"QFE753/09240", false, MF, MAXINT},
      {"QFE989/0989", false, MF, MAXINT},
      {"QFE648.", false, MF, MAXINT},
      {"QFE64.5", false, MF, MAXINT},
      {"QFE/0924", false, MF, MAXINT},
      {"QFX753", false, MF, MAXINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(parseRmkQfe(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    // MF and MAXINT stand for fields not written, so a refused group must leave both at these
    // values.
    EXPECT_EQ(m.qfeMmHg, c.mmHg);
    EXPECT_EQ(m.qfeHpa, c.hpa);
  }
}

TEST(RemarkAltimeter, ReadsTheLetterAndFourFigures) {
  struct Case {
    const char* group;
    // Chooses the decoder: true offers the group to the inch decoder, false to the hectopascal
    // one.
    bool inches;
    bool decoded;
    float inHg;
    int hpa;
  } const cases[] = {
      {"A2991", true, true, 29.91f, MAXINT}, {"A3037", true, true, 30.37f, MAXINT},
      {"Q1022", false, true, MF, 1022},      {"Q0998", false, true, MF, 998},
      {"A299", true, false, MF, MAXINT},     {"A29910", true, false, MF, MAXINT},
      {"A29.97", true, false, MF, MAXINT},   {"A02A", true, false, MF, MAXINT},
      {"Q1022=", false, false, MF, MAXINT},  {"QFE753", false, false, MF, MAXINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    // The inch figures are hundredths, 2991 giving 29.91, while Q0998 is read as plain 998. A02A
    // and QFE753 begin with the right letter but belong to other remarks.
    EXPECT_EQ(c.inches ? parseRmkAltInHg(c.group, m, index) : parseRmkAltHpa(c.group, m, index),
              c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(m.rmkAltInHg, c.inHg);
    EXPECT_EQ(m.rmkAltHpa, c.hpa);
  }
}

TEST(RemarkAltimeter, LeavesTheBodysSettingAndItsPrintOutAlone) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("KQXT 180755Z 24005KT 9999 SCT100 15/M15 A3019 RMK SLP232 Q1022 A2983", m),
            kDecodeOk);
  EXPECT_EQ(m.altInHg, 30.19);
  // A Q group behind RMK must not make the report count as having a metric setting in its body.
  EXPECT_EQ(m.altMetricPresent, 0);
  EXPECT_EQ(m.rmkAltHpa, 1022);
  EXPECT_EQ(m.rmkAltInHg, 29.83f);
  // The printed text has to be the same with and without the Q group, so the remark's setting is
  // stored but does not show.
  EXPECT_EQ(test::decodeAndFormat("KQXT 180755Z 24005KT 9999 SCT100 15/M15 A3019 RMK SLP232 Q1022"),
            test::decodeAndFormat("KQXT 180755Z 24005KT 9999 SCT100 15/M15 A3019 RMK SLP232"));
}

}  // namespace
}  // namespace skyglean
