// Dispatch visual range: DVR/[M|P]vvvv[V[M|P]vvvv]FT in one group.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

constexpr int M = MAXINT;

TEST(Dvr, ValueFormsAndIndexMoves) {
  struct Case {
    const char* group;
    bool decoded;
    int moved;
    short variable, below, above;
    int value, minimum, maximum;
  } const cases[] = {
      {"DVR/1200FT", true, 1, 0, 0, 0, 1200, M, M},
      {"DVR/M0600FT", true, 1, 0, 1, 0, 600, M, M},
      {"DVR/P6000FT", true, 1, 0, 0, 1, 6000, M, M},
      {"DVR/0600V1000FT", true, 1, 1, 0, 0, M, 600, 1000},
      {"DVR/M0600V1000FT", true, 1, 1, 1, 0, M, 600, 1000},
      {"DVR/0600VP6000FT", true, 1, 1, 0, 1, M, 600, 6000},
      {"DVR/M0600VP6000FT", true, 1, 1, 1, 1, M, 600, 6000},
      {"DVR/FT", true, 1, 0, 0, 0, 0, M, M},
      {"DVR/MFT", true, 1, 0, 1, 0, 0, M, M},
      {"DVR/VFT", true, 1, 1, 0, 0, M, 0, 0},
      // A range not reported stays missing, marked or a bound of a variable one.
      {"DVR/////FT", true, 1, 0, 0, 0, M, M, M},
      {"DVR/M////FT", true, 1, 0, 1, 0, M, M, M},
      {"DVR/////V6000FT", true, 1, 1, 0, 0, M, M, 6000},
      {"DVR/12//FT", true, 1, 0, 0, 0, M, M, M},
      // The digits are not tested: a non-digit ends the number.
      {"DVR/12X4FT", true, 1, 0, 0, 0, 12, M, M},
      // A marker anywhere after the slash raises its flag, and a marked single value is
      // read from its second character on.
      {"DVR/1200MFT", true, 1, 0, 1, 0, 200, M, M},
      {"DVR/12P00FT", true, 1, 0, 0, 1, 2, M, M},
      // Long digit runs are held at the int bound.
      {"DVR/99999999999999FT", true, 1, 0, 0, 0, M, M, M},
      {"DVR/0600V99999999999999FT", true, 1, 1, 0, 0, M, 600, M},
      // No slash in fourth place: passed over with false.
      {"DVR1200FT", false, 1, 0, 0, 0, M, M, M},
      {"DVRX", false, 1, 0, 0, 0, M, M, M},
      {"DVRFT", false, 1, 0, 0, 0, M, M, M},
      // Not this remark.
      {"DVR/1200", false, 0, 0, 0, 0, M, M, M},
      {"DVR/1200FTX", false, 0, 0, 0, 0, M, M, M},
      {"DVR/1200ft", false, 0, 0, 0, 0, M, M, M},
      {"DVR/T", false, 0, 0, 0, 0, M, M, M},
      {"DVR/", false, 0, 0, 0, 0, M, M, M},
      {"DVR", false, 0, 0, 0, 0, M, M, M},
      {"DV/1200FT", false, 0, 0, 0, 0, M, M, M},
      {"dvr/1200FT", false, 0, 0, 0, 0, M, M, M},
      {"XDVR/1200FT", false, 0, 0, 0, 0, M, M, M},
      {"", false, 0, 0, 0, 0, M, M, M},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 7;
    EXPECT_EQ(parseRmkDvr(c.group, m, index), c.decoded);
    EXPECT_EQ(index - 7, c.moved);
    EXPECT_EQ(m.dvr.vrblVisRange, c.variable);
    EXPECT_EQ(m.dvr.belowMinDvr, c.below);
    EXPECT_EQ(m.dvr.aboveMaxDvr, c.above);
    EXPECT_EQ(m.dvr.visRange, c.value);
    EXPECT_EQ(m.dvr.minVisRange, c.minimum);
    EXPECT_EQ(m.dvr.maxVisRange, c.maximum);
  }
}

TEST(Dvr, HostileGroupsAreHarmless) {
  std::string low, high;
  for (int b = 1; b < 32; ++b) low.push_back(static_cast<char>(b));
  for (int b = 128; b < 256; ++b) high.push_back(static_cast<char>(b));
  const std::string groups[] = {
      "D",
      "DVR/" + low + "FT",
      "DVR/" + high + "FT",
      "DVR/" + std::string(300, 'V') + "FT",
      "DVR/" + std::string(300, 'M') + "FT",
      "DVR/" + std::string(300, '9') + "V" + std::string(300, '9') + "FT",
      std::string("DVR/\0FT", 7),
      std::string("DVR\0", 4),
      "DVR" + high,
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 0;
    parseRmkDvr(g, m, index);
    EXPECT_TRUE(index == 0 || index == 1);
  }
}

}  // namespace
}  // namespace skyglean
