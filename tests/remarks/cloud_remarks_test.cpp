// Surface-based obscuration (-X...), ceiling (CIG...), variable sky condition
// (cover V cover), obscuration aloft (phenomena cover+height) and synoptic cloud types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// What a numeric field holds while no remark has set it. Zero could not serve, because CIG000
// decodes to a real height of 0.
constexpr int M = MAXINT;

// Bytes of every kind, lengths around every boundary, for the robustness cases.
std::vector<std::string> hostileGroups() {
  // The order matters: tests below pick entries 4 (300 times F) and 10 (the -X group with byte ff)
  // by position, so new entries belong at the end. None may be a valid ceiling or synoptic cloud
  // group, since those tests expect every entry to be refused. The literals are split after ff
  // because a hex escape would otherwise take in the digit 3 that follows.
  return {"",
          "-",
          "X",
          "V",
          std::string(300, 'F'),
          std::string(300, '9'),
          "-X" + std::string(300, 'F') + "5",
          "FG" + std::string(298, 'G'),
          "\x01\x02\x1f",
          "\x80\xfe\xff",
          "-X\xff"
          "3",
          "BKN\x80\x80\x80",
          "FEW" + std::string(200, '9'),
          "CIG\xff\xff\xff",
          "8/\xff\xff\xff"};
}

// A record whose text fields are all terminated.
void expectTerminated(const DecodedMetar& m) {
  // The last byte of each field must still be zero after any input; text that filled a field
  // completely would replace it. The loop variable has to stay a reference: a plain auto copy
  // would decay to a pointer, and sizeof would no longer give the size of the array.
  for (const auto& entry : m.sfcObscuration) EXPECT_EQ(entry[sizeof entry - 1], '\0');
  EXPECT_EQ(m.vrbSkyBelow[sizeof m.vrbSkyBelow - 1], '\0');
  EXPECT_EQ(m.vrbSkyAbove[sizeof m.vrbSkyAbove - 1], '\0');
  EXPECT_EQ(m.obscurAloftPhenom[sizeof m.obscurAloftPhenom - 1], '\0');
  EXPECT_EQ(m.obscurAloftSkyCond[sizeof m.obscurAloftSkyCond - 1], '\0');
  EXPECT_EQ(m.synopticCloudGroup[sizeof m.synopticCloudGroup - 1], '\0');
}

// The return value and the movement of index are separate results. A group can be accepted,
// refused but passed over (-XFGBR3 keeps FG and moves by one), or refused untouched. The final
// digit is stored as it stands, so 9 is taken as well. The length limit shows in -XFGFUHZSAPO7,
// whose 11 characters after -X fit, while one more letter gets the group refused before anything
// is stored.
TEST(SfcObscuration, DecodesPhenomenaAndEighths) {
  struct Case {
    const char* group;
    bool decoded;
    int moved;
    std::vector<std::string> phenomena;  // entries 0.. (the rest stay empty)
    int oktas;
  } const cases[] = {
      {"-XFG3", true, 1, {"FG"}, 3},
      {"-XFGHZ5", true, 1, {"FG", "HZ"}, 5},
      // First match in table order, never split further.
      {"-XTSRA2", true, 1, {"TSRA"}, 2},
      {"-XSHRA9", true, 1, {"SHRA"}, 9},
      {"-XVCBLSNFG0", true, 1, {"VCBLSN", "FG"}, 0},
      {"-XFGFUHZSA4", true, 1, {"FG", "FU", "HZ", "SA"}, 4},
      {"-XFGFUHZSAPO7", true, 1, {"FG", "FU", "HZ", "SA", "PO"}, 7},
      // A code that is not in the table ends the scan: the codes before it stay.
      {"-XFGBR3", false, 1, {"FG"}, M},
      {"-XBR3", false, 1, {}, M},
      {"-XFGF3", false, 1, {"FG"}, M},
      {"-Xfg3", false, 1, {}, M},
      {"-X"
       "\xff"
       "3",
       false,
       1,
       {},
       M},
      // No phenomena, or no eighths digit, or not this remark.
      {"-X3", false, 0, {}, M},
      {"-XFG", false, 0, {}, M},
      {"-XFG3X", false, 0, {}, M},
      {"XFG3", false, 0, {}, M},
      {"+XFG3", false, 0, {}, M},
      {"-YFG3", false, 0, {}, M},
      // Longer than the scan can hold (more than 11 characters after -X): refused whole.
      {"-XFGFUHZSAPOV7", false, 0, {}, M},
      {"-XFGFGFGFGFGFG3", false, 0, {}, M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    // Starting away from 0 shows that the decoder advances the caller's index rather than setting
    // it.
    int index = 4;
    EXPECT_EQ(parseRmkSfcObscuration(c.group, m, index), c.decoded);
    EXPECT_EQ(index, 4 + c.moved);
    // The longest row stores five codes, so entry 5 is expected empty in every row, and a code
    // written too far along would show.
    for (std::size_t k = 0; k < 6; ++k) {
      const std::string expected = k < c.phenomena.size() ? c.phenomena[k] : "";
      EXPECT_EQ(textOf(m.sfcObscuration[k]), expected) << "entry " << k;
    }
    EXPECT_EQ(m.sfcObscurOktas, c.oktas);
  }
}

TEST(SfcObscuration, SecondDecodeOverwritesFromFirstEntry) {
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkSfcObscuration("-XFGHZ5", m, index));
  ASSERT_TRUE(parseRmkSfcObscuration("-XVCBLSN2", m, index));
  EXPECT_EQ(textOf(m.sfcObscuration[0]), "VCBLSN");
  EXPECT_EQ(m.sfcObscuration[0][6], '\0');
  // HZ is left from the first group: the second one has a single code and writes only entry 0,
  // without clearing those behind it.
  EXPECT_EQ(textOf(m.sfcObscuration[1]), "HZ");
  EXPECT_EQ(m.sfcObscurOktas, 2);
  EXPECT_EQ(index, 2);
}

TEST(SfcObscuration, HostileGroupsNeitherCrashNorOverrun) {
  for (const std::string& g : hostileGroups()) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 0;
    // The result is ignored because the groups differ in it; what holds for all of them is that at
    // most one group is passed over.
    parseRmkSfcObscuration(g, m, index);
    EXPECT_LE(index, 1);
    expectTerminated(m);
  }
}

// Each form sets a field of its own and leaves the other two alone: CIGNO sets cigNo, CIG005 sets
// ceiling to 500, and CIGE010 sets estimatedCeiling to 1000. The height must be exactly three
// digits, in hundreds of feet, with nothing behind them.
TEST(CeilingRmk, DecodesCignoCeilingAndEstimate) {
  struct Case {
    const char* group;
    bool decoded;
    short cigNo;
    int ceiling, estimated;
  } const cases[] = {
      {"CIGNO", true, 1, M, M},      {"CIG005", true, 0, 500, M},   {"CIG000", true, 0, 0, M},
      {"CIG999", true, 0, 99900, M}, {"CIGE010", true, 0, M, 1000}, {"CIGE999", true, 0, M, 99900},
      {"CIG", false, 0, M, M},       {"CIG1", false, 0, M, M},      {"CIG12", false, 0, M, M},
      {"CIG1234", false, 0, M, M},   {"CIGX123", false, 0, M, M},   {"CIG12X", false, 0, M, M},
      {"CIG-12", false, 0, M, M},    {"CIGE01", false, 0, M, M},    {"CIGE01X", false, 0, M, M},
      {"CIGE0100", false, 0, M, M},  {"CIGNOX", false, 0, M, M},    {"CIGN", false, 0, M, M},
      {"XCIG005", false, 0, M, M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 2;
    EXPECT_EQ(parseRmkCeiling(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 3 : 2);
    EXPECT_EQ(m.cigNo, c.cigNo);
    EXPECT_EQ(m.ceiling, c.ceiling);
    EXPECT_EQ(m.estimatedCeiling, c.estimated);
  }
}

TEST(CeilingRmk, HostileGroupsNeitherCrashNorMoveTooFar) {
  for (const std::string& g : hostileGroups()) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 0;
    // The CIG group with three ff bytes has the length of a valid ceiling, so only the check of
    // each character can refuse it. Where char is signed, those bytes are negative.
    EXPECT_FALSE(parseRmkCeiling(g, m, index));
    EXPECT_EQ(index, 0);
  }
}

// The remark spans three groups, and the length of the first decides how it is read: three
// characters are a cover, six a cover with a height. The height comes from the first group alone,
// so SCT015 V BKN020 gives 1500. If the third group is no cover, the decoder returns false but has
// already moved past the first two.
TEST(VrbSkyCond, DecodesCoversAndHeight) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    const char* below;
    const char* above;
    int height;
  } const cases[] = {
      {"BKN V OVC", true, 3, "BKN", "OVC", M},
      {"FEW V SCT", true, 3, "FEW", "SCT", M},
      {"BKN014 V OVC", true, 3, "BKN", "OVC", 1400},
      {"SCT015 V BKN", true, 3, "SCT", "BKN", 1500},
      {"SCT015 V BKN020 AO2", true, 3, "SCT", "BKN", 1500},
      // Six characters without a height: consumed, nothing stored.
      {"SCTABC V BKN", true, 3, "", "", M},
      {"SCT01X V BKN", true, 3, "", "", M},
      // Any other length: only the covers, whatever follows them.
      {"BKN01 V OVC", true, 3, "BKN", "OVC", M},
      {"BKN0140 V OVC", true, 3, "BKN", "OVC", M},
      {"OVCX V FEWY", true, 3, "OVC", "FEW", M},
      {"BKN V XYZ", false, 2, "", "", M},
      {"BKN V ovc", false, 2, "", "", M},
      {"FEW V", false, 0, "", "", M},
      {"FEW W SCT", false, 0, "", "", M},
      {"FEW VV SCT", false, 0, "", "", M},
      {"XYZ V SCT", false, 0, "", "", M},
      {"FE V SCT", false, 0, "", "", M},
      {"CLR V SCT", false, 0, "", "", M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    // RMK takes position 0, so the remark begins at group 1; index and the argument of at() must
    // name the same group.
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkVrbSkyCond(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.moved);
    EXPECT_EQ(textOf(m.vrbSkyBelow), c.below);
    EXPECT_EQ(textOf(m.vrbSkyAbove), c.above);
    EXPECT_EQ(m.vrbSkyLayerHgt, c.height);
  }
}

TEST(VrbSkyCond, HostileGroupsNeitherCrashNorOverrun) {
  const std::vector<std::string> groups = hostileGroups();
  // The first two values reach the branches for three and six characters; the third is the
  // overlong run of F.
  for (const std::string& first : {std::string("BKN"), std::string("BKN014"), groups[4]}) {
    for (const std::string& third : groups) {
      SCOPED_TRACE(first + " V " + third);
      const GroupFixture f(first + " V " + third);
      DecodedMetar m = blankRecord();
      int index = 0;
      parseRmkVrbSkyCond(f.at(0), m, index);
      EXPECT_LE(index, 3);
      expectTerminated(m);
    }
  }
  DecodedMetar m = blankRecord();
  int index = 0;
  // An empty list has no group to look at, so the decoder must refuse before reading one.
  EXPECT_FALSE(parseRmkVrbSkyCond(Groups{}, m, index));
  EXPECT_EQ(index, 0);
}

// Returning true does not mean that something was stored. FG SCT000 moves past FG only, which
// leaves SCT000 for a later decoder of the walk. The layer is judged before the length of the
// phenomena: VCBLSNVCBLSA is passed over in front of SCT000, but refused without moving in front
// of SCT030.
TEST(ObscurAloft, DecodesPhenomenaCoverAndHeight) {
  struct Case {
    const char* remarks;
    bool decoded;
    int moved;
    const char* phenom;
    const char* cover;
    int height;
  } const cases[] = {
      {"FU BKN020", true, 2, "FU", "BKN", 2000},
      {"FUHZ BKN010", true, 2, "FUHZ", "BKN", 1000},
      {"TSRA OVC999", true, 2, "TSRA", "OVC", 99900},
      {"FG FEW001", true, 2, "FG", "FEW", 100},
      // Every code has an even length: ten characters is the longest group stored.
      {"FGFUHZSAPO BKN010", true, 2, "FGFUHZSAPO", "BKN", 1000},
      // Twelve and more do not fit the record: refused, nothing stored or consumed.
      {"FGFUHZSAPOVA BKN010", false, 0, "", "", M},
      {"FGFUHZSAPOVAFG BKN010", false, 0, "", "", M},
      {"VCBLSNVCBLSA SCT030", false, 0, "", "", M},
      // A surface layer or no layer at all: only the phenomena group is consumed.
      {"FG SCT000", true, 1, "", "", M},
      {"FU XYZ020", true, 1, "", "", M},
      {"FU BKNABC", true, 1, "", "", M},
      {"FU CLR020", true, 1, "", "", M},
      {"VCBLSNVCBLSA SCT000", true, 1, "", "", M},
      // Not phenomena of the table, or no six-character group after them.
      {"FGBR BKN010", false, 0, "", "", M},
      {"BR BKN010", false, 0, "", "", M},
      {"DU BKN010", false, 0, "", "", M},
      {"F BKN010", false, 0, "", "", M},
      {"FU BKN02", false, 0, "", "", M},
      {"FU BKN0200", false, 0, "", "", M},
      {"FU", false, 0, "", "", M},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const GroupFixture f(std::string("RMK ") + c.remarks);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(parseRmkObscurAloft(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.moved);
    EXPECT_EQ(textOf(m.obscurAloftPhenom), c.phenom);
    EXPECT_EQ(textOf(m.obscurAloftSkyCond), c.cover);
    EXPECT_EQ(m.obscurAloftHgt, c.height);
  }
}

TEST(ObscurAloft, HostileGroupsNeitherCrashNorOverrun) {
  const std::vector<std::string> groups = hostileGroups();
  for (const std::string& first : groups) {
    // BKN020 leads to the storing path and BKN000 to the one that passes over the phenomena; entry
    // 10 has four characters and so cannot be a layer.
    for (const std::string& second : {std::string("BKN020"), std::string("BKN000"), groups[10]}) {
      SCOPED_TRACE(first + " " + second);
      const GroupFixture f(first + " " + second);
      DecodedMetar m = blankRecord();
      int index = 0;
      parseRmkObscurAloft(f.at(0), m, index);
      EXPECT_LE(index, 2);
      expectTerminated(m);
    }
  }
  DecodedMetar m = blankRecord();
  int index = 0;
  EXPECT_FALSE(parseRmkObscurAloft(Groups{}, m, index));
  EXPECT_EQ(index, 0);
}

// After 8/ come exactly three characters, each a digit or a slash. They are kept as characters,
// not numbers, so a slash in the report stays distinct from the 0 of a field never set.
TEST(SynopticCloud, DecodesCloudTypeCharacters) {
  struct Case {
    const char* group;
    bool decoded;
    char low, medium, high;
  } const cases[] = {
      {"8/6//", true, '6', '/', '/'}, {"8/123", true, '1', '2', '3'},
      {"8////", true, '/', '/', '/'}, {"8/6/", false, 0, 0, 0},
      {"8/6A/", false, 0, 0, 0},      {"8/6///", false, 0, 0, 0},
      {"9/123", false, 0, 0, 0},      {"81123", false, 0, 0, 0},
      {"8/-12", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_EQ(parseRmkSynopticCloud(c.group, m, index), c.decoded);
    EXPECT_EQ(index, c.decoded ? 1 : 0);
    EXPECT_EQ(textOf(m.synopticCloudGroup), c.decoded ? c.group : "");
    EXPECT_EQ(m.cloudLow, c.low);
    EXPECT_EQ(m.cloudMedium, c.medium);
    EXPECT_EQ(m.cloudHigh, c.high);
  }
  for (const std::string& g : hostileGroups()) {
    SCOPED_TRACE(g);
    DecodedMetar m = blankRecord();
    int index = 0;
    // The entry made of 8/ and three ff bytes has the right prefix and length, so it tests the
    // check of the characters themselves.
    EXPECT_FALSE(parseRmkSynopticCloud(g, m, index));
    expectTerminated(m);
  }
}

}  // namespace
}  // namespace skyglean
