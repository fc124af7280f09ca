// The phenomenon of a body partial obscuration, named in the remarks before the
// repeated layer group (FG FEW000).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "remarks/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

DecodedMetar withBodyAmounts(const char* first, const char* second) {
  DecodedMetar m = blankRecord();
  setText(m.partialObscurationAmt[0], first);
  setText(m.partialObscurationAmt[1], second);
  return m;
}

TEST(PartialObscurationRmk, RecordsPhenomenonBeforeMatchingLayer) {
  struct Case {
    const char* line;  // the layer group is the last one
    const char* amount0;
    const char* amount1;
    int count;
    bool decoded;
    int moved;
    const char* phenom0;
    const char* phenom1;
  } const cases[] = {
      {"RMK FG FEW000", "FEW000", "", 0, true, 1, "FG", ""},
      {"RMK BR SCT///", "FEW000", "SCT///", 1, true, 1, "", "BR"},
      // A code of the weather list that obscures nothing is still taken.
      {"RMK -RA BKN000", "BKN000", "", 0, true, 1, "-RA", ""},
      {"RMK VCBLSN BKN///", "BKN///", "", 0, true, 1, "VCBLSN", ""},
      // Out of the body's order: the group does not match its entry and is consumed.
      {"RMK BR SCT///", "FEW000", "SCT///", 0, false, 1, "", ""},
      // No partial obscuration in the body.
      {"RMK FG FEW000", "", "", 0, false, 1, "", ""},
      {"RMK FG FEW000", "FEW000", "", 1, false, 1, "", ""},
      // No weather code before it, or the remarks begin with it.
      {"RMK XX FEW000", "FEW000", "", 0, false, 1, "", ""},
      {"RMK fg FEW000", "FEW000", "", 0, false, 1, "", ""},
      {"RMK FEW000", "FEW000", "", 0, false, 1, "", ""},
      // A third repetition: the body holds only two.
      {"RMK FG FEW000", "FEW000", "SCT000", 2, false, 1, "", ""},
      {"RMK FG FEW000", "FEW000", "SCT000", 7, false, 1, "", ""},
      // Not a partial-obscuration layer: left alone.
      {"RMK FG FEW001", "FEW000", "", 0, false, 0, "", ""},
      {"RMK FG OVC000", "FEW000", "", 0, false, 0, "", ""},
      {"RMK FG FEW0000", "FEW000", "", 0, false, 0, "", ""},
      {"RMK FG FEW00", "FEW000", "", 0, false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " count " + std::to_string(c.count));
    const GroupFixture f(c.line);
    const int at = f.list.count - 1;
    DecodedMetar m = withBodyAmounts(c.amount0, c.amount1);
    int index = at;
    EXPECT_EQ(parseRmkPartialObscuration(f.at(at), m, c.count, index), c.decoded);
    EXPECT_EQ(index, at + c.moved);
    EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), c.phenom0);
    EXPECT_EQ(textOf(m.partialObscurationPhenom[1]), c.phenom1);
    EXPECT_EQ(textOf(m.partialObscurationAmt[0]), c.amount0);
    EXPECT_EQ(textOf(m.partialObscurationAmt[1]), c.amount1);
  }
}

TEST(PartialObscurationRmk, NoGroupBeforeLeavesIndex) {
  // Seen without a group before it (only possible outside the remarks walk).
  const GroupFixture f("FEW000");
  DecodedMetar m = withBodyAmounts("FEW000", "");
  int index = 0;
  EXPECT_FALSE(parseRmkPartialObscuration(f.at(0), m, 0, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), "");

  index = 5;
  EXPECT_FALSE(parseRmkPartialObscuration(Groups{}, m, 0, index));
  EXPECT_EQ(index, 5);
}

// Through the whole chain: the body stores the amount, the obscuration-aloft decoder
// steps past the phenomenon before a surface layer, and this decoder takes the pair.
TEST(PartialObscurationRmk, WholeReportWithObscurationAloftBeforeIt) {
  DecodedMetar m;
  ASSERT_EQ(
      DcdMETAR("METAR KXYZ 121756Z 27005KT 1SM BR FEW000 BKN008 A2992 RMK FU BKN020 FG FEW000", m),
      kDecodeOk);
  EXPECT_EQ(textOf(m.partialObscurationAmt[0]), "FEW000");
  EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), "FG");
  EXPECT_EQ(textOf(m.partialObscurationPhenom[1]), "");
  // FU BKN020 and the step past FG are two acceptances of one remark kind: discarded.
  EXPECT_EQ(textOf(m.obscurAloftPhenom), "");
  EXPECT_EQ(textOf(m.obscurAloftSkyCond), "");
  EXPECT_EQ(m.obscurAloftHgt, MAXINT);
}

TEST(PartialObscurationRmk, WholeReportWithTwoObscurations) {
  struct Case {
    const char* remarks;
    const char* phenom0;
    const char* phenom1;
  } const cases[] = {
      {"FG FEW000 BR SCT///", "FG", "BR"},
      // Out of order: SCT/// is compared with entry 0 and consumed without effect.
      {"BR SCT/// FG FEW000", "FG", ""},
      {"FG FEW000 BR SCT/// HZ FEW000", "FG", "BR"},
      {"FEW000", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    DecodedMetar m;
    const std::string line =
        std::string("METAR KXYZ 121756Z 27005KT 1SM BR FEW000 SCT/// OVC010 A2992 RMK ") +
        c.remarks;
    ASSERT_EQ(DcdMETAR(line, m), kDecodeOk);
    EXPECT_EQ(textOf(m.partialObscurationAmt[0]), "FEW000");
    EXPECT_EQ(textOf(m.partialObscurationAmt[1]), "SCT///");
    EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), c.phenom0);
    EXPECT_EQ(textOf(m.partialObscurationPhenom[1]), c.phenom1);
  }
}

TEST(PartialObscurationRmk, HostileGroupsNeitherCrashNorOverrun) {
  const std::string before[] = {
      std::string(300, 'F'), "\x01\x1f", "\x80\xff", "F", "+", "-RA\xff",
  };
  const std::string layers[] = {
      "FEW000", "FEW000" + std::string(200, '0'), "FEW\xff", "\x7f", "F", "///",
  };
  for (const std::string& b : before) {
    for (const std::string& l : layers) {
      SCOPED_TRACE(b + " " + l);
      const GroupFixture f("RMK " + b + " " + l);
      DecodedMetar m = withBodyAmounts("FEW000", "FEW000");
      int index = 2;
      EXPECT_FALSE(parseRmkPartialObscuration(f.at(2), m, 0, index));
      EXPECT_LE(index, 3);
      EXPECT_EQ(m.partialObscurationPhenom[0][sizeof m.partialObscurationPhenom[0] - 1], '\0');
      EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), "");
    }
  }
}

}  // namespace
}  // namespace skyglean
