// Clouds and weather in the vicinity: CB DSNT N, TCU ALQDS, ACSL NE-SE, with the distance, the
// directions joined by AND and the movement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remarks/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// An entry as one text: type/location/distance/direction/movement.
std::vector<std::string> entriesOf(const DecodedMetar& m) {
  std::vector<std::string> out;
  for (const VicinityPhenomenon& c : m.vicinity) {
    if (c.phenomenon[0] == '\0') break;
    out.push_back(std::string(textOf(c.phenomenon)) + "/" + std::string(textOf(c.location)) + "/" +
                  (c.distance == MAXINT ? "" : std::to_string(c.distance)) + "/" +
                  std::string(textOf(c.direction)) + "/" + std::string(textOf(c.movDir)));
  }
  return out;
}

TEST(Vicinity, ReadsEachDirectionAsAnEntry) {
  struct Case {
    const char* remark;  // decoded from its first group
    int consumed;        // 0: refused
    std::vector<std::string> entries;
  } const cases[] = {
      {"CB DSNT N", 3, {"CB/DSNT//N/"}},
      {"TCU ALQDS SLP096", 2, {"TCU///ALQDS/"}},
      {"ACSL NE-SE T01001050", 2, {"ACSL///NE-SE/"}},
      {"CB S MOV E PNO", 4, {"CB///S/E"}},
      {"CB DSNT NE-SE-SW P0001", 3, {"CB/DSNT//NE-SE-SW/"}},
      {"CB DSNT N-NE AND SE T02940067", 5, {"CB/DSNT//N-NE/", "CB/DSNT//SE/"}},
      {"CB VC ALQDS MOV W", 5, {"CB/VC//ALQDS/W"}},
      {"CB ALQDS AND OHD", 4, {"CB///ALQDS/", "CB/OHD///"}},
      {"TCU 10KM N-NE MOV NE", 5, {"TCU//10/N-NE/NE"}},
      {"CB TO W AND NW", 5, {"CB///W/", "CB///NW/"}},
      {"SCSL DSNT SE", 3, {"SCSL/DSNT//SE/"}},
      {"ACC N AND S", 4, {"ACC///N/", "ACC///S/"}},
      {"TCU NE-SE FIRST", 2, {"TCU///NE-SE/"}},
      // Weather in the vicinity.
      {"SHRA DSNT N VIRGA", 3, {"SHRA/DSNT//N/"}},
      {"BLDU NE AND NW-N OCNL", 4, {"BLDU///NE/", "BLDU///NW-N/"}},
      {"FG ALQDS", 2, {"FG///ALQDS/"}},
      {"TS DSNT N", 3, {"TS/DSNT//N/"}},
      // MOV without a compass word, and AND without a direction, stay for the next pass.
      {"CB 40KM E MOV UNKNOWN", 3, {"CB//40/E/"}},
      {"CB W AND", 2, {"CB///W/"}},
      // Refused: no direction, a direction not of the compass, an unknown cloud.
      {"CB", 0, {}},
      {"CB/TCU", 0, {}},
      {"CB DSNT", 0, {}},
      {"CB DIST NE", 0, {}},
      {"CB NE/NW", 0, {}},
      {"CB OVER RWY", 0, {}},
      {"CB N-", 0, {}},
      {"CB NNE", 0, {}},
      {"CB N-NE-E-SE-S-SW", 0, {}},
      {"CU DSNT N", 0, {}},
      {"XX DSNT N", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remark);
    test::GroupFixture f(c.remark);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int entry = 0;
    EXPECT_EQ(test::offer(parseRmkVicinity, f.at(0), m, index, entry), c.consumed > 0);
    EXPECT_EQ(index, c.consumed);
    EXPECT_EQ(entry, static_cast<int>(c.entries.size()));
    EXPECT_EQ(entriesOf(m), c.entries);
  }
}

TEST(Vicinity, DirectionsBeyondTheLastEntryAreConsumedAndStoredNowhere) {
  test::GroupFixture f("CB N AND NE AND E");
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int entry = 5;
  EXPECT_TRUE(test::offer(parseRmkVicinity, f.at(0), m, index, entry));
  EXPECT_EQ(index, 6);
  EXPECT_EQ(entry, 6);
  EXPECT_EQ(textOf(m.vicinity[5].direction), "N");
}

TEST(Vicinity, TheWalkFillsEntriesFromSeveralRemarks) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("KXYZ 121756Z 27015KT 10SM FEW040 18/12 A2992 RMK AO2 LTG DSNT SE SLP085 "
                     "CB DSNT N-NE AND SE TCU 35KM SW MOV NE T02940067",
                     m),
            kDecodeOk);
  EXPECT_EQ(entriesOf(m),
            (std::vector<std::string>{"CB/DSNT//N-NE/", "CB/DSNT//SE/", "TCU//35/SW/NE"}));
  EXPECT_EQ(m.dsntLtg, 1);
  EXPECT_EQ(textOf(m.lightningDir), "SE");
  EXPECT_EQ(m.tempTenths, 29.4f);
}

}  // namespace
}  // namespace skyglean
