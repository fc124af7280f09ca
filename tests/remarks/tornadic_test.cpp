// Tornadic activity: keyword, then detail groups in any order until one fits none.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

constexpr int M = MAXINT;

struct Expected {
  const char* type = "";
  int begHour = M, begMinute = M, endHour = M, endMinute = M;
  int distance = M;
  const char* loc = "";
  const char* dir = "";
  const char* movDir = "";
};

void expectFields(const DecodedMetar& m, const Expected& e) {
  EXPECT_EQ(textOf(m.tornadicType), e.type);
  EXPECT_EQ(m.tornadicBegHour, e.begHour);
  EXPECT_EQ(m.tornadicBegMinute, e.begMinute);
  EXPECT_EQ(m.tornadicEndHour, e.endHour);
  EXPECT_EQ(m.tornadicEndMinute, e.endMinute);
  EXPECT_EQ(m.tornadicDistance, e.distance);
  EXPECT_EQ(textOf(m.tornadicLoc), e.loc);
  EXPECT_EQ(textOf(m.tornadicDir), e.dir);
  EXPECT_EQ(textOf(m.tornadicMovDir), e.movDir);
}

TEST(Tornadic, DecodesKeywordAndDetails) {
  struct Case {
    const char* remarks;  // decoded from the group after RMK
    bool decoded;
    int consumed;
    Expected e;
  } const cases[] = {
      {"TORNADO B13 6 NE", true, 4, {"TORNADO", M, 13, M, M, 6, "", "NE", ""}},
      {"FUNNEL CLOUD B1530E1600 3 SW MOV NE",
       true,
       7,
       {"FUNNEL CLOUD", 15, 30, 16, 0, 3, "", "SW", "NE"}},
      {"FUNNEL CLOUDS", true, 2, {"FUNNEL CLOUD"}},
      {"TORNADOS", true, 1, {"TORNADOS"}},
      {"TORNADOES E1600", true, 2, {"TORNADOES", M, M, 16, 0}},
      {"WATERSPOUTS N AO2", true, 2, {"WATERSPOUTS", M, M, M, M, M, "", "N"}},
      {"WATERSPOUT DSNT W", true, 3, {"WATERSPOUT", M, M, M, M, M, "DSNT", "W"}},
      {"TORNADO VC STN", true, 3, {"TORNADO", M, M, M, M, M, "VC STN"}},
      {"TORNADO VCY NE", true, 3, {"TORNADO", M, M, M, M, M, "VC", "NE"}},
      {"TORNADO VC SE", true, 3, {"TORNADO", M, M, M, M, M, "VC", "SE"}},
      // VC as the last group is left where it is.
      {"TORNADO VC", true, 1, {"TORNADO"}},
      // A distance counts only before a direction.
      {"TORNADO 6 MOV E", true, 1, {"TORNADO"}},
      {"TORNADO 6", true, 1, {"TORNADO"}},
      {"TORNADO 6 E", true, 3, {"TORNADO", M, M, M, M, 6, "", "E"}},
      {"TORNADO MOV XYZ", true, 2, {"TORNADO"}},
      {"TORNADO MOV", true, 2, {"TORNADO"}},
      // A group after MOV that is no direction is taken as the next detail.
      {"TORNADO MOV DSNT", true, 3, {"TORNADO", M, M, M, M, M, "DSNT"}},
      {"TORNADO B12345", true, 2, {"TORNADO"}},
      {"TORNADO E0005", true, 2, {"TORNADO", M, M, M, 5}},
      {"TORNADO", true, 1, {"TORNADO"}},
      {"TORNADO E1600B1530", true, 2, {"TORNADO", 15, 30, 16, 0}},
      // A group beginning with B is a time group whatever follows.
      {"TORNADO BKN020 NE", true, 3, {"TORNADO", M, M, M, M, M, "", "NE"}},
      // The characters between B and E must be digits; the end is read as it comes.
      {"TORNADO B15X0E1600", true, 2, {"TORNADO"}},
      {"TORNADO B1530E16XX", true, 2, {"TORNADO", 15, 30, M, 16}},
      {"TORNADO BE", true, 2, {"TORNADO", M, 0, M, 0}},
      {"TORNADO E1600B15X", true, 2, {"TORNADO"}},
      // A later detail of the same kind overwrites the earlier one.
      {"TORNADO NE SW B10 B20", true, 5, {"TORNADO", M, 20, M, M, M, "", "SW"}},
      {"FUNNEL XYZ", false, 1, {}},
      {"FUNNEL", false, 0, {}},
      {"TORNADOX B13", false, 0, {}},
      {"CLOUD", false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkTornadic(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.consumed);
    expectFields(m, c.e);
  }
}

TEST(Tornadic, TimeValuesSplitBySize) {
  struct Case {
    const char* group;
    int begHour, begMinute;
  } const cases[] = {
      {"B1530", 15, 30},
      {"B13", M, 13},
      {"B0005", M, 5},
      {"B0100", 1, 0},
      {"B59", M, 59},
      {"B100", 1, 0},
      {"B2359", 23, 59},
      // A time no clock shows is consumed and stores nothing.
      {"B99", M, M},
      {"B60", M, M},
      {"B2400", M, M},
      {"B1560", M, M},
      {"B1560E1600", M, M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const GroupFixture f(std::string("TORNADO ") + c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_TRUE(parseRmkTornadic(f.at(0), m, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(m.tornadicBegHour, c.begHour);
    EXPECT_EQ(m.tornadicBegMinute, c.begMinute);
  }
}

TEST(Tornadic, HostileGroupsNeitherCrashNorOverrun) {
  const std::string longGroup(300, 'B');
  const std::string controls = "TORNADO \x01\x1f B\x80\xff E\x7f \xfe";
  const std::string lines[] = {
      "TORNADO " + longGroup,
      "TORNADO " + std::string(300, '9') + " NE",
      "TORNADO E" + std::string(40, '9') + "B" + std::string(40, '9'),
      controls,
      "FUNNEL \x01",
      "T",
      "TORNADO B E B E N S MOV MOV MOV",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const GroupFixture f(line);
    DecodedMetar m = blankRecord();
    int index = 0;
    parseRmkTornadic(f.at(0), m, index);
    EXPECT_GE(index, 0);
    EXPECT_LE(index, f.list.count);
    EXPECT_LT(textOf(m.tornadicType).size(), sizeof m.tornadicType);
    EXPECT_LT(textOf(m.tornadicLoc).size(), sizeof m.tornadicLoc);
    EXPECT_LT(textOf(m.tornadicDir).size(), sizeof m.tornadicDir);
    EXPECT_LT(textOf(m.tornadicMovDir).size(), sizeof m.tornadicMovDir);
  }
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_FALSE(parseRmkTornadic(Groups{}, m, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace skyglean
