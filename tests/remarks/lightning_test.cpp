// Lightning: [frequency] LTG[types] [location] [direction], and VCTS.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// The flags in one string, one letter each when set: o f n (frequency), g i c a
// (types), d p v h (locations), w (VCTS).
std::string flagsOf(const DecodedMetar& m) {
  const struct {
    short value;
    char letter;
  } flags[] = {
      {m.ocnlLtg, 'o'}, {m.frqLtg, 'f'},    {m.cnsLtg, 'n'},  {m.cgLtg, 'g'},
      {m.icLtg, 'i'},   {m.ccLtg, 'c'},     {m.caLtg, 'a'},   {m.dsntLtg, 'd'},
      {m.apLtg, 'p'},   {m.vcyStnLtg, 'v'}, {m.ovhdLtg, 'h'}, {m.ltgWithin5to10, 'w'},
  };
  std::string s;
  for (const auto& f : flags) {
    if (f.value != 0) s += f.letter;
  }
  return s;
}

TEST(Lightning, DecodesFrequencyTypesLocationAndDirection) {
  struct Case {
    const char* line;
    int at;  // index of the group offered
    bool decoded;
    int consumed;
    const char* flags;
    const char* dir;
  } const cases[] = {
      {"RMK OCNL LTGICCG DSNT NE", 2, true, 3, "ogid", "NE"},
      {"RMK LTG OHD", 1, true, 2, "h", ""},
      // OHD after a typed group too, and CONS is continuous as CNS is.
      {"RMK LTGCG OHD", 1, true, 2, "gh", ""},
      {"RMK CONS LTGICCCG OHD", 2, true, 2, "nich", ""},
      {"RMK CONS LTGICCCG OHD NE", 2, true, 3, "nich", "NE"},
      {"RMK CONS LTG DSNT", 2, true, 2, "nd", ""},
      {"RMK CONSX LTG", 2, true, 1, "", ""},
      {"RMK LTG OVHD", 1, true, 2, "h", ""},
      {"RMK LTGCG OVHD", 1, true, 2, "gh", ""},
      {"RMK FRQ LTG VC W", 2, true, 3, "fv", "W"},
      {"RMK CNS LTGCA VCY SE", 2, true, 3, "nav", "SE"},
      {"RMK LTG AP", 1, true, 2, "p", ""},
      {"RMK LTG NE", 1, true, 2, "", "NE"},
      {"RMK LTG NE SW", 1, true, 2, "", "NE"},
      {"RMK LTGCGXX", 1, true, 1, "g", ""},
      {"RMK LTGCGXXIC", 1, true, 1, "g", ""},
      {"RMK LTGICIC", 1, true, 1, "i", ""},
      {"RMK LTGCCC", 1, true, 1, "c", ""},
      {"RMK LTGX", 1, true, 1, "", ""},
      {"RMK LTG", 1, true, 1, "", ""},
      {"RMK LTGCG", 1, true, 1, "g", ""},
      {"RMK LTGCG DSNT TS", 1, true, 2, "gd", ""},
      {"RMK LTG XYZ NE", 1, true, 1, "", ""},
      // The first remark group: the group before it is RMK.
      {"RMK LTG DSNT", 1, true, 2, "d", ""},
      {"RMK VCTS NE", 1, true, 1, "w", ""},
      // Frequency words are compared whole.
      {"RMK OCNLX LTG", 2, true, 1, "", ""},
      {"RMK XLTG", 1, false, 0, "", ""},
      {"RMK LT", 1, false, 0, "", ""},
      {"RMK VCTSX", 1, false, 0, "", ""},
      {"RMK OCNL", 1, false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const GroupFixture f(c.line);
    DecodedMetar m = blankRecord();
    int index = c.at;
    EXPECT_EQ(parseRmkLightning(f.at(c.at), m, index), c.decoded);
    EXPECT_EQ(index, c.at + c.consumed);
    EXPECT_EQ(flagsOf(m), c.flags);
    EXPECT_EQ(textOf(m.lightningDir), c.dir);
  }
}

TEST(Lightning, FrequencyIsReadFromTheGroupBeforeWhateverIsBeforeIt) {
  // At the first position of the list there is nothing before: no frequency flag.
  const GroupFixture f("LTGCG");
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_TRUE(parseRmkLightning(f.at(0), m, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(flagsOf(m), "g");
}

TEST(Lightning, HostileGroupsNeitherCrashNorOverrun) {
  const std::string lines[] = {
      "LTG" + std::string(301, 'C'),
      "LTG" + std::string(300, '\xff'),
      "\x01\x1f LTG\x80 \xfe\x7f",
      "L",
      "CNS LTG DSNT",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const GroupFixture f(line);
    for (int at = 0; at <= f.list.count; ++at) {
      DecodedMetar m = blankRecord();
      int index = at;
      parseRmkLightning(f.at(at), m, index);
      EXPECT_LE(index, f.list.count);
      EXPECT_LT(textOf(m.lightningDir).size(), sizeof m.lightningDir);
    }
  }
}

}  // namespace
}  // namespace skyglean
