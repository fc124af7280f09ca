// Sector visibility (VIS dir[whole] [fraction], VIS dir value), hail (GR [size], GS) and virga.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Checks the decoders for visibility by sector, for hail and for virga, each given a view of the
// group list that starts at its keyword. Table rows place the remark behind RMK and compare the
// return value, the index and the stored fields. What a decoder cannot use must stay in the list,
// so the index matters as much as the value. A second set of tests feeds combinations from one
// shared list of malformed groups and checks limits on the index, finite numbers and the direction
// text.
const float MF = MISSING_FLOAT;

// The entries aim at zero denominators, numbers too long for a float or an int, and bytes outside
// printable ASCII. The virga test expects an index of exactly 1 for each entry, so nothing that is
// a valid compass direction may be added here.
std::vector<std::string> hostileGroups() {
  return {"-",
          "/",
          "//",
          "1/0",
          "0/0",
          "M1/0",
          std::string(300, '9'),
          std::string(150, '9') + "/" + std::string(150, '9'),
          "1/" + std::string(300, '0'),
          "\x01\x1f",
          "\x80\xff",
          "N\xff",
          "NE" + std::string(300, '7'),
          "1/\x80"};
}

// The value may be joined to the octant or stand apart, and the two forms treat a bad fraction
// differently. Joined, as in NE2 1/X, it refuses the whole remark; apart, as in NE 2 1/X, the 2 is
// kept and 1/X is left for the next decoder. The joined form also needs a group after it, so NE2
// at the end of the line is refused while NE 2 is taken.
TEST(SectorVsby, DecodesDirectionAndMiles) {
  struct Case {
    const char* remarks;
    bool decoded;
    // Groups used, VIS included: NE 1 1/2 behind VIS makes 4, and NE2 1/2 makes 3.
    int moved;
    const char* dir;
    // Whole miles plus the fraction, so 1 3/16 is 1 + 0.1875 = 1.1875. MF means that nothing was
    // stored.
    float miles;
  } const cases[] = {
      {"VIS NE2 1/2", true, 3, "NE", 2.5f},
      {"VIS NE 1/2", true, 3, "NE", 0.5f},
      {"VIS NW1 1/4", true, 3, "NW", 1.25f},
      {"VIS SW3 AO2", true, 2, "SW", 3.0f},
      {"VIS SE10 SLP123", true, 2, "SE", 10.0f},
      {"VIS N1 3/16", true, 3, "N", 1.1875f},
      {"VIS E 1/3", true, 3, "E", 1.0f / 3.0f},
      {"VIS W5 /2", true, 3, "W", 5.0f},
      // The octant alone: the value is read from the groups after it, exactly those.
      {"VIS NE 2", true, 3, "NE", 2.0f},
      {"VIS NE 1 1/2", true, 4, "NE", 1.5f},
      {"VIS SW 15 SLP144", true, 3, "SW", 15.0f},
      {"VIS NE 7 SLP226", true, 3, "NE", 7.0f},
      {"VIS S 2 1/2 AO2", true, 4, "S", 2.5f},
      {"VIS N 0", true, 3, "N", 0.0f},
      {"VIS NE 2 1/X", true, 3, "NE", 2.0f},
      {"VIS NE 2 1/0", true, 3, "NE", 2.0f},
      {"VIS NE 2 RY11", true, 3, "NE", 2.0f},
      // An octant with no value behind it is no sector visibility.
      {"VIS NE RWY", false, 0, "", MF},
      {"VIS NE", false, 0, "", MF},
      {"VIS E SE 5", false, 0, "", MF},
      {"VIS NE 2SM", false, 0, "", MF},
      {"VIS NE M1/2", false, 0, "", MF},
      {"VIS NE 1/X", false, 0, "", MF},
      {"VIS NE 1/0", false, 0, "", MF},
      {"VIS NE 1/2/3", false, 0, "", MF},
      {"VIS NE2", false, 0, "", MF},
      {"VIS NE2 1/X", false, 0, "", MF},
      {"VIS NE2 1/2/3", false, 0, "", MF},
      {"VIS NE2 X1/2", false, 0, "", MF},
      {"VIS NE2 1/", false, 0, "", MF},
      // A zero denominator is no fraction.
      {"VIS NE2 1/0", false, 0, "", MF},
      {"VIS NE2 0/00", false, 0, "", MF},
      {"VIS X2 1/2", false, 0, "", MF},
      {"VIS ne2 1/2", false, 0, "", MF},
      // Anything but digits after the octant gives no whole number: refused.
      {"VIS N1/2 AO2", false, 0, "", MF},
      {"VIS NNE2 AO2", false, 0, "", MF},
      {"VIS NE2X AO2", false, 0, "", MF},
      {"VIS NE-2 AO2", false, 0, "", MF},
      {"VIS", false, 0, "", MF},
      {"VISNE2 1/2", false, 0, "", MF},
      {"VIS 2 1/2", false, 0, "", MF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkSectorVsby(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.moved);
    EXPECT_EQ(textOf(m.sectorVsbyDir), c.dir);
    // Exact comparison works because halves, quarters and sixteenths have exact float values, and
    // the third is expected as the same single-precision quotient.
    EXPECT_EQ(m.sectorVsby, c.miles);
  }
}

TEST(SectorVsby, SumIsRoundedToSinglePrecision) {
  // 16777216 + 1/3 is not representable in a float: the sum rounds back to the whole.
  const GroupFixture f("VIS N16777217 1/3");
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkSectorVsby(f.at(0), m, index));
  // From 2^24 = 16777216 on, floats are 2 apart. The cast therefore already gives 16777216, and a
  // third is less than half a step, so adding it changes nothing.
  EXPECT_EQ(m.sectorVsby, static_cast<float>(16777217) + 1.0f / 3.0f);
  EXPECT_EQ(m.sectorVsby, 16777216.0f);
  // With the octant apart the same value spans four groups, and the sum must round in the same
  // way.
  const GroupFixture apart("VIS N 16777217 1/3");
  index = 0;
  ASSERT_TRUE(parseRmkSectorVsby(apart.at(0), m, index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(m.sectorVsby, 16777216.0f);
}

TEST(SectorVsby, HostileGroupsNeitherCrashNorStoreNonFinite) {
  const std::vector<std::string> groups = hostileGroups();
  for (const std::string& sector : groups) {
    for (const std::string& next : groups) {
      SCOPED_TRACE(sector + " " + next);
      const GroupFixture f("VIS " + sector + " " + next);
      DecodedMetar m = blankRecord();
      int index = 0;
      parseRmkSectorVsby(f.at(0), m, index);
      // The joined form uses at most VIS, the sector group and one fraction.
      EXPECT_LE(index, 3);
      // A run of 300 nines is beyond the float range and 0/0 is not a number, so neither may reach
      // the field. A refused remark leaves the missing value, which is finite as well.
      EXPECT_TRUE(std::isfinite(m.sectorVsby));
      // The last byte of the array has to stay the terminator, however long the sector group is.
      EXPECT_EQ(m.sectorVsbyDir[sizeof m.sectorVsbyDir - 1], '\0');
      // The octant alone reads its value from the two groups after it.
      for (const std::string& last : groups) {
        const GroupFixture apart("VIS NE " + sector + " " + next + " " + last);
        DecodedMetar a = blankRecord();
        index = 0;
        parseRmkSectorVsby(apart.at(0), a, index);
        // One more than above, because whole miles and fraction both follow the octant here.
        EXPECT_LE(index, 4);
        EXPECT_TRUE(std::isfinite(a.sectorVsby));
      }
    }
  }
}

// A size that cannot be read does not refuse GR: the flag is set, only the keyword is used and the
// next group stays. M1/4 is stored as half of a quarter, 0.125, and no other M form is taken. GS
// never reads a size, so GS 1/2 moves by one. GR as the last group is refused, whereas GS is
// accepted there.
TEST(Hail, DecodesHailAndSize) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    short hail;
    float size;
  } const cases[] = {
      {"GS", true, 1, 1, MF},
      {"GS 1/2", true, 1, 1, MF},
      {"GR 1/2", true, 2, 1, 0.5f},
      {"GR 3/4 AO2", true, 2, 1, 0.75f},
      {"GR 1 3/4", true, 3, 1, 1.75f},
      {"GR M1/4", true, 2, 1, 0.125f},
      {"GR 2 SLP123", true, 2, 1, 2.0f},
      {"GR 2", true, 2, 1, 2.0f},
      {"GR 02 1/8", true, 3, 1, 2.125f},
      {"GR SLP123", true, 1, 1, MF},
      {"GR 1/X", true, 1, 1, MF},
      {"GR M1/2", true, 1, 1, MF},
      {"GR 1/2/3", true, 1, 1, MF},
      // A zero denominator is no fraction: GR alone, or the whole inches alone.
      {"GR 1/0", true, 1, 1, MF},
      {"GR 0/0", true, 1, 1, MF},
      {"GR 1 1/0", true, 2, 1, 1.0f},
      {"GR 1 1/X", true, 2, 1, 1.0f},
      // The two-group form takes the whole inches from a group of digits only.
      {"GR 1A 1/2", true, 1, 1, MF},
      {"GR", false, 0, 0, MF},
      {"GRS 1/2", false, 0, 0, MF},
      {"GSX", false, 0, 0, MF},
      {"gr 1/2", false, 0, 0, MF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkHail(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.moved);
    EXPECT_EQ(m.hail, c.hail);
    EXPECT_EQ(m.hailSize, c.size);
  }
}

TEST(Hail, HostileGroupsNeitherCrashNorStoreNonFinite) {
  const std::vector<std::string> groups = hostileGroups();
  for (const std::string& size : groups) {
    for (const std::string& next : groups) {
      SCOPED_TRACE(size + " " + next);
      const GroupFixture f("GR " + size + " " + next);
      DecodedMetar m = blankRecord();
      int index = 0;
      // Two groups always follow GR here, so the keyword is accepted whatever they contain.
      EXPECT_TRUE(parseRmkHail(f.at(0), m, index));
      EXPECT_GE(index, 1);
      EXPECT_LE(index, 3);
      EXPECT_TRUE(std::isfinite(m.hailSize));
    }
  }
  DecodedMetar m = blankRecord();
  int index = 0;
  // An empty list must be refused before its first group is read.
  EXPECT_FALSE(parseRmkHail(Groups{}, m, index));
  EXPECT_EQ(index, 0);
}

// The direction has to be a whole group naming one of the accepted compass points. SSW is not cut
// to S or SW; it stays in the list and virga is recorded without a direction.
TEST(Virga, DecodesVirgaAndDirection) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    short virga;
    const char* dir;
  } const cases[] = {
      {"VIRGA SW", true, 2, 1, "SW"},     {"VIRGA N", true, 2, 1, "N"},
      {"VIRGA NW AO2", true, 2, 1, "NW"}, {"VIRGA SSW", true, 1, 1, ""},
      {"VIRGA AO2", true, 1, 1, ""},      {"VIRGA sw", true, 1, 1, ""},
      {"VIRGA", true, 1, 1, ""},          {"VIRGAS SW", false, 0, 0, ""},
      {"VIRG SW", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkVirga(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.moved);
    EXPECT_EQ(m.virga, c.virga);
    EXPECT_EQ(textOf(m.virgaDir), c.dir);
  }
}

TEST(Virga, HostileGroupsNeitherCrashNorOverrun) {
  for (const std::string& next : hostileGroups()) {
    SCOPED_TRACE(next);
    const GroupFixture f("VIRGA " + next);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_TRUE(parseRmkVirga(f.at(0), m, index));
    // No malformed group is a direction, so only the keyword is used and the direction stays
    // empty.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(textOf(m.virgaDir), "");
  }
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_FALSE(parseRmkVirga(Groups{}, m, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace skyglean
