/*
 * Checks the decoders for the sky: cloud layers, clear sky, vertical visibility, partial
 * obscuration and clouds an instrument could not observe in full. isCloudLayer, storeCloudLayer
 * and cloudHeightMeters are tested directly first, then the parsers built around the same shapes.
 * The parsers advance a group index and, where they fill a table, an entry number that the caller
 * hands from one call to the next. A refused group must leave the record and both counters alone,
 * and hostile input must leave the text fields terminated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Only the first six characters decide: a known cover and three digits. Whatever follows is let
// through, so OVC0100 and FEW010XXXXXXX count as layers. A figure may stand in front of CU or SC,
// but 3AC020 is refused.
TEST(CloudLayer, RecognisesCoverAndThreeHeightDigits) {
  for (const char* g : {"BKN020", "OVC999", "SCT000", "FEW010", "3CU020", "8SC100", "BKN020CB",
                        "OVC0100", "FEW010XXXXXXX"})
    EXPECT_TRUE(isCloudLayer(g)) << g;
  for (const char* g : {"", "BKN", "BKN02", "3AC020", "ACU020", "BKN02X", "bkn020", "SKC020",
                        "BKN///", "VV0020", "CLR"})
    EXPECT_FALSE(isCloudLayer(g)) << g;
}

// This ties two ways of reading a height together: for BKN0201 both must give 201 * 30 = 6030, not
// the 600 of the first three digits. The list also holds texts that are not layers, since
// storeCloudLayer is called here without isCloudLayer before it.
TEST(CloudLayer, AStoredHeightIsTheConversionOfTheTextFromTheFourthCharacter) {
  // Three height digits standing alone are read in place; a longer digit run, or
  // anything else, goes through the conversion of the whole run.
  for (const char* group : {"BKN000", "BKN020", "BKN999", "BKN020CB", "BKN9990", "BKN0201",
                            "OVC00012", "SCT///", "3CU 12", "BKN-12", "BKN99X"}) {
    DecodedMetar m = test::blankRecord();
    storeCloudLayer(group, m, 2);
    EXPECT_EQ(m.cloudGroup[2].cloudHgtMeters, cloudHeightMeters(std::string_view(group).substr(3)))
        << group;
  }
}

TEST(CloudLayer, HeightsAreThirtyMetresPerHundredFeet) {
  EXPECT_EQ(cloudHeightMeters("020CB"), 600);
  EXPECT_EQ(cloudHeightMeters("000"), 0);
  EXPECT_EQ(cloudHeightMeters("998"), 29940);
  // 999 stands apart: it gives 30000 and not 999 * 30 = 29970. The exception belongs to the number
  // 999 only, as 998 and 9990 on either side follow the plain factor of 30.
  EXPECT_EQ(cloudHeightMeters("999"), 30000);
  EXPECT_EQ(cloudHeightMeters("9990"), 299700);
  EXPECT_EQ(cloudHeightMeters(""), 0);
  // Long digit runs clamp instead of overflowing.
  EXPECT_EQ(cloudHeightMeters("99999999"), INT_MAX);
  // Fifty digits overflow while the number is still being read, whereas 99999999 fits an int and
  // overflows only when multiplied by 30. Both places have to clamp.
  EXPECT_EQ(cloudHeightMeters(std::string(50, '9')), INT_MAX);
  EXPECT_EQ(cloudHeightMeters("-99999999"), INT_MIN);
}

TEST(CloudLayer, StoresCoverHeightAndSuffix) {
  // The text is cut into three characters of cover, three of height and the rest as suffix:
  // OVC010TCU gives OVC, 010 and TCU, and 10 * 30 = 300 metres. For BKN0200 the height text and
  // the metres differ, since the text keeps 020 while the conversion sees 200.
  struct Case {
    const char* group;
    const char* cover;
    const char* height;
    const char* other;
    int meters;
  } const cases[] = {
      {"BKN020", "BKN", "020", "", 600},
      {"BKN020CB", "BKN", "020", "CB", 600},
      {"OVC010TCU", "OVC", "010", "TCU", 300},
      {"OVC999", "OVC", "999", "", 30000},
      {"3CU020", "3CU", "020", "", 600},
      {"SCT030///", "SCT", "030", "///", 900},
      // A suffix that does not fit is cut, keeping the layer and its leading type.
      {"FEW040TCUBKN070", "FEW", "040", "TCU", 1200},
      // The conversion reads the whole digit run behind the cover.
      {"BKN0200", "BKN", "020", "0", 6000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    storeCloudLayer(c.group, m, 2);
    const CloudLayer& l = m.cloudGroup[2];
    EXPECT_EQ(textOf(l.cloudType), c.cover);
    EXPECT_EQ(textOf(l.cloudHgtChar), c.height);
    EXPECT_EQ(textOf(l.otherCldPhenom), c.other);
    EXPECT_EQ(l.cloudHgtMeters, c.meters);
  }
}

TEST(CloudLayer, ALayerWithoutSuffixClearsAnEarlierOne) {
  DecodedMetar m = test::blankRecord();
  storeCloudLayer("BKN020TCU", m, 0);
  storeCloudLayer("OVC050", m, 0);
  // Both calls write to entry 0. Without the clearing, the OVC layer would show the TCU of the
  // layer stored before it.
  EXPECT_EQ(m.cloudGroup[0].otherCldPhenom[0], '\0');
}

// The expected outcome for a line of groups: whether the first call accepts, how many groups it
// takes, and the covers stored, in the order of their entries.
struct SkyCase {
  const char* line;
  bool accepted;
  int consumed;
  std::vector<std::string> covers;
};

// Empty entries are skipped, so the result shows the order of the stored layers but not a gap
// between them.
std::vector<std::string> coversOf(const DecodedMetar& m) {
  std::vector<std::string> covers;
  for (const auto& l : m.cloudGroup)
    if (l.cloudType[0] != '\0') covers.emplace_back(textOf(l.cloudType));
  return covers;
}

// One call takes layers for as long as they follow each other: 12/08 ends the run, and of seven
// layers the seventh stays unread because the table has six entries. CLR or SKC takes one group
// and ends there, even with BKN020 behind it.
TEST(SkyCondition, TakesClearSkyAndLayerRuns) {
  const SkyCase cases[] = {
      {"CLR 12/08", true, 1, {"CLR"}},
      {"SKC BKN020", true, 1, {"SKC"}},
      {"FEW010 SCT025 BKN040 OVC100 12/08", true, 4, {"FEW", "SCT", "BKN", "OVC"}},
      {"FEW010 SCT020 SCT030 BKN040 BKN050 OVC060 OVC070",
       true,
       6,
       {"FEW", "SCT", "SCT", "BKN", "BKN", "OVC"}},
      {"BKN020 OVC050", true, 2, {"BKN", "OVC"}},
      {"BKN020 12/08 OVC050", true, 1, {"BKN"}},
      {"FEW000", true, 1, {"FEW"}},
      {"BKN///", false, 0, {}},
      {"CLRX", false, 0, {}},
      {"BKN02", false, 0, {}},
      {"12/08", false, 0, {}},
      {"VV002", false, 0, {}},  // the vertical visibility is a state of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test::GroupFixture f(c.line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int layers = 0;
    EXPECT_EQ(test::offer(parseSkyCondition, f.at(0), m, index, layers), c.accepted);
    EXPECT_EQ(index, c.consumed);
    EXPECT_EQ(coversOf(m), c.covers);
    EXPECT_EQ(m.vertVsby, MAXINT);
  }
}

TEST(SkyCondition, GoesOnAtTheNextFreeEntry) {
  // The walk hands over the next free entry: a layer run after stored layers adds to
  // them and stops when all six are full.
  test::GroupFixture f("SCT018 F020CB BKN080 OVC100");
  // The first call stores SCT018 and stops at F020CB, which is not a layer. The test steps over
  // that group itself by offering the line from group 2.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int layers = 0;
  ASSERT_TRUE(test::offer(parseSkyCondition, f.at(0), m, index, layers));
  ASSERT_TRUE(test::offer(parseSkyCondition, f.at(2), m, index, layers));
  EXPECT_EQ(layers, 3);
  // The index counts accepted groups only, 1 + 2 = 3, and does not include F020CB, which the test
  // skipped.
  EXPECT_EQ(index, 3);
  EXPECT_EQ(coversOf(m), (std::vector<std::string>{"SCT", "BKN", "OVC"}));
  // Setting the entry by hand leaves two free places, 4 and 5, which BKN080 and OVC100 fill
  // exactly.
  layers = 4;
  ASSERT_TRUE(test::offer(parseSkyCondition, f.at(2), m, index, layers));
  EXPECT_EQ(layers, 6);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(textOf(m.cloudGroup[5].cloudType), "OVC");
  // Full, the table takes no more layers.
  EXPECT_FALSE(test::offer(parseSkyCondition, f.at(0), m, index, layers));
  EXPECT_EQ(index, 5);
}

TEST(SkyCondition, AClearSkyIsTheWholeSky) {
  // Alone it sets only the cover and leaves no entry free.
  test::GroupFixture clr("CLR");
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int layers = 0;
  ASSERT_TRUE(test::offer(parseSkyCondition, clr.at(0), m, index, layers));
  // The expected record is built by hand and compared as a whole, so a height, a suffix or any
  // other field set along with CLR would fail.
  DecodedMetar expected = test::blankRecord();
  std::strcpy(expected.cloudGroup[0].cloudType, "CLR");
  EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
  // Jumping to 6 marks the table as full, so a layer offered later is refused and cannot stand
  // beside a clear sky.
  EXPECT_EQ(layers, 6);
  // After a stored layer it contradicts the layer and is refused untouched.
  for (const char* word : {"CLR", "SKC"}) {
    test::GroupFixture f(std::string("OVC010TCU ") + word);
    DecodedMetar d = test::blankRecord();
    index = 0;
    layers = 0;
    ASSERT_TRUE(test::offer(parseSkyCondition, f.at(0), d, index, layers));
    // The copy is taken after the layer went in, so the comparison below covers the stored layer
    // as well as the empty rest.
    const DecodedMetar stored = d;
    EXPECT_FALSE(test::offer(parseSkyCondition, f.at(1), d, index, layers)) << word;
    EXPECT_EQ(index, 1);
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(std::memcmp(&d, &stored, sizeof d), 0);
  }
}

// The height follows the same scale as the layers, including the special 999: VV002 gives 60 and
// VV999 gives 30000. Exactly three digits are needed; with slashes the group is refused and the
// field stays MAXINT.
TEST(VerticalVisibility, HundredsOfFeetInMetres) {
  struct Case {
    const char* group;
    bool accepted;
    int vertVsby;
  } const cases[] = {
      {"VV002", true, 60},      {"VV999", true, 30000},    {"VV000", true, 0},
      {"VV///", false, MAXINT}, {"VV0020", false, MAXINT}, {"VV02", false, MAXINT},
      {"VV-02", false, MAXINT}, {"vv002", false, MAXINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    test::GroupFixture f(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    EXPECT_EQ(test::offer(parseVerticalVisibility, f.group(0), m, index), c.accepted);
    EXPECT_EQ(index, c.accepted ? 1 : 0);
    EXPECT_EQ(m.vertVsby, c.vertVsby);
    EXPECT_EQ(m.cloudGroup[0].cloudType[0], '\0');
  }
}

// The table has two entries, so 2 and -1 are refused. FEW, SCT and BKN are taken with 000 or ///,
// while OVC, a real height such as 020 and a seventh character are not.
TEST(PartialObscuration, TakesOneWholeGroupIntoItsEntry) {
  struct Case {
    const char* group;
    int entry;
    bool accepted;
  } const cases[] = {
      {"FEW000", 0, true},  {"BKN///", 0, true},   {"SCT000", 1, true},  {"FEW///", 1, true},
      {"FEW000", 2, false}, {"FEW000", -1, false}, {"OVC000", 0, false}, {"FEW0000", 0, false},
      {"FEW00", 0, false},  {"BKN020", 0, false},  {"BKN", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " at " + std::to_string(c.entry));
    // A second group that would also be accepted follows, so an index of 1 proves that the call
    // stopped after one.
    test::GroupFixture f(std::string(c.group) + " SCT000");
    DecodedMetar m = test::blankRecord();
    const DecodedMetar blank = m;
    int index = 0;
    int entry = c.entry;
    EXPECT_EQ(test::offer(parsePartialObscuration, f.at(0), m, index, entry), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(entry, c.entry);
      EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
      continue;
    }
    // One group a call: the walk offers the next one.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(entry, c.entry + 1);
    EXPECT_EQ(textOf(m.partialObscurationAmt[c.entry]), c.group);
    // With two entries, 1 - entry names the other one, which has to stay empty.
    EXPECT_EQ(m.partialObscurationAmt[1 - c.entry][0], '\0');
  }
}

TEST(SkyCondition, HostileGroupsDoNotCrash) {
  // low collects the control characters and high the bytes from 128 up, which are negative where
  // char is signed and so test any comparison or lookup made with them.
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  const std::vector<std::string> lines = {
      "B",
      "VV",
      "VV9",
      std::string(300, 'V'),
      "BKN" + std::string(300, '9'),
      "OVC001" + std::string(300, 'X'),
      "BKN020" + low,
      "BKN020" + high + " " + high,
      low,
      high,
      "FEW000 " + std::string(200, '/'),
      "9CU999" + std::string(20, '9'),
  };
  for (const auto& line : lines) {
    test::GroupFixture f(line);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int layers = 0;
    test::offer(parseSkyCondition, f.at(0), m, index, layers);
    test::offer(parseVerticalVisibility, f.group(0), m, index);
    test::offer(parsePartialObscuration, f.at(0), m, index);
    // The three calls share the index, and none of these lines holds a run of several layers, so
    // each call can add at most one.
    EXPECT_LE(index, 3);
    // Each text field must hold its terminator within its own size, or reading it as a string
    // would run into the next field.
    for (const auto& l : m.cloudGroup) {
      EXPECT_NE(std::memchr(l.cloudType, '\0', sizeof l.cloudType), nullptr);
      EXPECT_NE(std::memchr(l.cloudHgtChar, '\0', sizeof l.cloudHgtChar), nullptr);
      EXPECT_NE(std::memchr(l.otherCldPhenom, '\0', sizeof l.otherCldPhenom), nullptr);
    }
  }
  // Entry numbers outside the table are not written.
  DecodedMetar m = test::blankRecord();
  storeCloudLayer("BKN020", m, 6);
  storeCloudLayer("BKN020", m, -1);
  // Here the entry is valid but the text has no height, so nothing at all may be stored, not even
  // the cover.
  storeCloudLayer("BKN", m, 0);
  const DecodedMetar blank = test::blankRecord();
  EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
}

// A group has a cover, a height and an optional type of CB, TCU or ///, and slashes are kept as
// text. The metres are MAXINT only when the height itself is slashes: ///026/// still gives 26 *
// 30 = 780. BKN020/// belongs here because its type is missing, though cover and height are known.
TEST(CloudNotObserved, KeepsEachPartAsCoded) {
  struct Case {
    const char* group;
    const char* cover;
    const char* height;
    const char* type;
    int meters;
  } const cases[] = {
      {"//////", "///", "///", "", MAXINT},     {"/////////", "///", "///", "///", MAXINT},
      {"//////CB", "///", "///", "CB", MAXINT}, {"//////TCU", "///", "///", "TCU", MAXINT},
      {"BKN///", "BKN", "///", "", MAXINT},     {"OVC///", "OVC", "///", "", MAXINT},
      {"SCT///CB", "SCT", "///", "CB", MAXINT}, {"FEW///TCU", "FEW", "///", "TCU", MAXINT},
      {"///011", "///", "011", "", 330},        {"///026///", "///", "026", "///", 780},
      {"///011CB", "///", "011", "CB", 330},    {"BKN020///", "BKN", "020", "///", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 9;
    int entry = 1;
    ASSERT_TRUE(test::offer(parseCloudNotObserved, c.group, m, index, entry));
    EXPECT_EQ(index, 10);
    EXPECT_EQ(entry, 2);
    const CloudLayer& l = m.cloudNotObserved[1];
    EXPECT_EQ(textOf(l.cloudType), c.cover);
    EXPECT_EQ(textOf(l.cloudHgtChar), c.height);
    EXPECT_EQ(textOf(l.otherCldPhenom), c.type);
    EXPECT_EQ(l.cloudHgtMeters, c.meters);
  }
}

TEST(CloudNotObserved, RefusesLayersObservedWholeAndOtherShapes) {
  // A layer observed whole is the sky condition's.
  for (const char* group : {"BKN020", "BKN020CB", "FEW010TCU", "/////", "///////", "////////",
                            "//////////", "BKN//", "XXX///", "BKN//1", "///01/", "//////AC",
                            "//////CBX", "///0110", "bkn///", "VV///", "NSC"}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 9;
    int entry = 0;
    EXPECT_FALSE(test::offer(parseCloudNotObserved, group, m, index, entry));
    EXPECT_EQ(index, 9);
    EXPECT_EQ(entry, 0);
    const DecodedMetar blank = test::blankRecord();
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
  DecodedMetar m = test::blankRecord();
  int index = 0;
  // The same group is accepted at entry 1 in the test above, so the refusal here can only come
  // from the entry number, one past the last.
  int entry = kCloudNotObservedEntries;
  EXPECT_FALSE(test::offer(parseCloudNotObserved, "//////", m, index, entry));
}

}  // namespace
}  // namespace skyglean
