// Cloud types and their eighths: layers in one group (SC4AC2) and a layer with its
// height (1CU010).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "remarks/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

using Layers = std::vector<std::pair<std::string, int>>;

// Stops at the first entry with an empty type, so a gap would hide whatever stands behind it.
// Heights are not part of a Layers value; the tests compare cloudHgtFt on their own.
Layers layersOf(const DecodedMetar& m) {
  Layers out;
  for (const CloudOktas& c : m.cloudOktas) {
    if (c.cloudType[0] == '\0') break;
    out.emplace_back(textOf(c.cloudType), c.oktas);
  }
  return out;
}

// One group may carry several layers, so the two counters move differently: ST1TCU2AC3 takes one
// group and fills three entries, leaving index at 1 and entry at 3.
TEST(CloudOktas, ReadsEveryLayerOfTheGroup) {
  struct Case {
    const char* group;
    Layers layers;  // empty: refused
  } const cases[] = {
      {"SC8", {{"SC", 8}}},
      {"AC3AS2", {{"AC", 3}, {"AS", 2}}},
      {"SC1AS0", {{"SC", 1}, {"AS", 0}}},
      {"SF5NS3", {{"SF", 5}, {"NS", 3}}},
      {"ST9TCU9AC9", {}},  // nine eighths
      {"ST1TCU2AC3", {{"ST", 1}, {"TCU", 2}, {"AC", 3}}},
      {"SF1SC3ACC2AS1", {{"SF", 1}, {"SC", 3}, {"ACC", 2}, {"AS", 1}}},
      {"CF1SC2CS1", {{"CF", 1}, {"SC", 2}, {"CS", 1}}},
      // Weather that hides part of the sky stands as a layer.
      {"FG2SC6", {{"FG", 2}, {"SC", 6}}},
      {"BLSN3SC2", {{"BLSN", 3}, {"SC", 2}}},
      {"SN1FU1", {{"SN", 1}, {"FU", 1}}},
      // Refused: no eighths, a cut layer, an unknown type, a sign, other remarks.
      {"SC", {}},
      {"SC4AC", {}},
      {"SC45", {}},
      {"XX4", {}},
      {"-SN2", {}},
      {"4SC", {}},
      {"SC4/", {}},
      {"AO2", {}},
      {"SCT020", {}},
      {"TSB08E29", {}},
      {"SHRAB33", {}},
      {"SC025", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    int entry = 0;
    const bool decoded = test::offer(parseRmkCloudOktas, c.group, m, index, entry);
    // The expected list doubles as the verdict: a row without layers must be refused.
    EXPECT_EQ(decoded, !c.layers.empty());
    EXPECT_EQ(index, decoded ? 1 : 0);
    EXPECT_EQ(entry, static_cast<int>(c.layers.size()));
    // Also compared after a refusal. SC4AC begins with a complete layer, yet SC must not stay
    // behind in entry 0.
    EXPECT_EQ(layersOf(m), c.layers);
  }
}

// With entry 7 the next to fill, SC4AC2 needs one entry more than is left, and its first layer is
// not stored alone. SC4 then goes into that same entry, which shows that the refusal left it free.
TEST(CloudOktas, AGroupThatDoesNotFitTheFreeEntriesIsRefusedWhole) {
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_FALSE(test::offerAt(7, parseRmkCloudOktas, "SC4AC2", m, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(m.cloudOktas[7].cloudType[0], '\0');
  EXPECT_TRUE(test::offerAt(7, parseRmkCloudOktas, "SC4", m, index));
  EXPECT_EQ(textOf(m.cloudOktas[7].cloudType), "SC");
}

// The leading digit counts eighths from 1 to 8, so 0CU010 and 9CU010 are refused. The height is
// exactly three digits in hundreds of feet: 025 gives 2500. 10142 starts like a layer too, but is
// a temperature group.
TEST(CloudLayerOktas, ReadsEighthsTypeAndHeight) {
  struct Case {
    const char* group;
    bool decoded;
    const char* type;
    int oktas;
    int feet;
  } const cases[] = {
      {"1CU010", true, "CU", 1, 1000}, {"5CU040", true, "CU", 5, 4000},
      {"1CB025", true, "CB", 1, 2500}, {"1TCU020", true, "TCU", 1, 2000},
      {"8ST000", true, "ST", 8, 0},    {"0CU010", false, "", 0, 0},
      {"9CU010", false, "", 0, 0},     {"1CU01", false, "", 0, 0},
      {"1CU0100", false, "", 0, 0},    {"1XX010", false, "", 0, 0},
      {"1CU/10", false, "", 0, 0},     {"10142", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    int entry = 0;
    EXPECT_EQ(test::offer(parseRmkCloudLayerOktas, c.group, m, index, entry), c.decoded);
    EXPECT_EQ(entry, c.decoded ? 1 : 0);
    EXPECT_EQ(textOf(m.cloudOktas[0].cloudType), c.type);
    // The numbers of a refused row are not compared; its empty type and unmoved counters are what
    // count.
    if (c.decoded) {
      EXPECT_EQ(m.cloudOktas[0].oktas, c.oktas);
      EXPECT_EQ(m.cloudOktas[0].cloudHgtFt, c.feet);
    }
  }
}

// Layers from separate groups add up in report order instead of discarding each other as repeated
// counted remarks do.
TEST(CloudOktas, TheWalkFillsOneListFromBothFormsAndKeepsTheOtherRemarks) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("METAR MMMX 121756Z 27015KT 10SM FEW010 18/12 A2992 RMK 1CU010 3CU025 "
                     "1CB025 A3037 SLP132",
                     m),
            kDecodeOk);
  EXPECT_EQ(layersOf(m), (Layers{{"CU", 1}, {"CU", 3}, {"CB", 1}}));
  EXPECT_EQ(m.cloudOktas[1].cloudHgtFt, 2500);
  EXPECT_EQ(m.slp, 1013.2f);

  // The same record is decoded into again. Only ST and SC may be listed afterwards, so the CB left
  // in the third entry by the first report has to be gone.
  ASSERT_EQ(DcdMETAR("CYQY 180731Z 11018G27KT 4SM -SHRA BR BKN005 OVC012 04/04 A2969 RMK "
                     "ST6SC2 PRESFR SLP057",
                     m),
            kDecodeOk);
  EXPECT_EQ(layersOf(m), (Layers{{"ST", 6}, {"SC", 2}}));
  EXPECT_EQ(m.presfr, 1);
  // A group such as ST6SC2 carries no height, so the field reads MAXINT and not the 1000 feet of
  // the earlier report.
  EXPECT_EQ(m.cloudOktas[0].cloudHgtFt, MAXINT);
}

}  // namespace
}  // namespace skyglean
