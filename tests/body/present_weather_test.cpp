/*
 * Checks how a present weather group is split into items, each an optional sign and one code from
 * a table, stored in successive entries of wxObstruct. The caller's count says how many entries
 * are in use and where the next item goes, and the index moves by one for a whole group, however
 * many items it holds. A group is taken completely or not at all: one bad code, or too few free
 * entries, leaves the count and index alone. The later tests cover a full table, reused entries
 * and malformed bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Collects the stored items up to the first empty entry. It depends on the entries being filled
// from the start without gaps: an item stored after an empty entry would not be seen. A full table
// has no empty entry, and the loop then ends with the array.
std::vector<std::string> entries(const DecodedMetar& m) {
  std::vector<std::string> out;
  for (const auto& e : m.wxObstruct) {
    if (e[0] == '\0') break;
    out.emplace_back(textOf(e));
  }
  return out;
}

// A sign belongs only to the item it stands before and is not carried on: +TSRA gives +TS and RA,
// while -RA-SN has a sign for each. A sign with no code after it, as in RA+, makes the whole group
// fail, even though RA was good.
TEST(PresentWeather, ReadsAGroupAsSignedItems) {
  struct Case {
    const char* group;
    bool accepted;
    std::vector<std::string> stored;
  } const cases[] = {
      {"-SHRA", true, {"-SHRA"}},
      {"+TSRA", true, {"+TS", "RA"}},
      {"RASN", true, {"RA", "SN"}},
      {"-RA-SN", true, {"-RA", "-SN"}},
      {"VCSH", true, {"VCSH"}},
      {"BR", true, {"BR"}},
      {"FZFG", true, {"FZFG"}},
      {"+VCBLDU", true, {"+VCBLDU"}},  // the longest item fills its entry exactly
      {"-FZDZSNGS", true, {"-FZDZ", "SN", "GS"}},
      // Codes of the international code that real reports use.
      {"-SNPL", true, {"-SN", "PL"}},
      {"BLSN", true, {"BLSN"}},
      {"+BLSN", true, {"+BLSN"}},
      {"UP", true, {"UP"}},
      {"-FZUP", true, {"-FZUP"}},
      {"VCTS", true, {"VCTS"}},
      {"VCVA", true, {"VCVA"}},
      {"-VCVA", true, {"-VCVA"}},
      {"PRFG", true, {"PRFG"}},
      {"+SHPLSN", true, {"+SHPL", "SN"}},
      // A group that fails part-way stores nothing.
      {"SHGSX", false, {}},
      {"RAXX", false, {}},
      {"-SNBLXX", false, {}},
      {"+", false, {}},
      {"-", false, {}},
      {"RA+", false, {}},
      {"+-RA", false, {}},
      {"VCRA", false, {}},
      {"SHDZ", false, {}},
      {"ra", false, {}},
      {"-ra", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 4;
    int count = 0;
    EXPECT_EQ(test::offer(parsePresentWeather, c.group, m, index, count), c.accepted);
    EXPECT_EQ(index, c.accepted ? 5 : 4);
    // The expected count comes from the list of items, so it is 0 for each refused group, and the
    // entries must be empty too.
    EXPECT_EQ(count, static_cast<int>(c.stored.size()));
    EXPECT_EQ(entries(m), c.stored);
  }
}

// Codes made of two or three parts must come back as one item. VCBLSN has to be matched whole,
// although BLSN and SN are codes by themselves.
TEST(PresentWeather, EveryTableCodeIsOneItem) {
  const char* const codes[] = {
      "BCFG", "BLDU", "BLSA",   "BLPY",   "BR",     "FZBR", "VCBR", "DRDU", "DRSA", "DRSN",
      "DZ",   "DS",   "FZFG",   "FZDZ",   "FZRA",   "FG",   "FC",   "FU",   "GS",   "GR",
      "HZ",   "IC",   "MIFG",   "PE",     "PO",     "RA",   "SHRA", "SHSN", "SHPE", "SHGS",
      "SHGR", "SN",   "SG",     "SQ",     "SA",     "SS",   "TS",   "VA",   "VCFG", "VCFC",
      "VCSH", "VCPO", "VCBLDU", "VCBLSA", "VCBLSN", "PL",   "BLSN", "DU",   "UP",   "PY",
      "PRFG", "VCTS", "VCDS",   "VCSS",   "SHPL",   "SHUP", "FZUP", "VCVA"};
  // Fails if a code is dropped from or added to the list above without this number being changed
  // as well.
  ASSERT_EQ(std::size(codes), 58u);
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int count = 0;
    EXPECT_TRUE(test::offer(parsePresentWeather, code, m, index, count));
    EXPECT_EQ(entries(m), std::vector<std::string>{code});
  }
  // Codes the table lacks, and descriptors before what they do not form a code with.
  for (const char* other : {"SH", "SHDZ", "VC", "VCRA", "BC", "MI", "FZ", "DR", "PR", "BL"}) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int count = 0;
    EXPECT_FALSE(test::offer(parsePresentWeather, other, m, index, count)) << other;
    EXPECT_EQ(count, 0) << other;
  }
}

TEST(PresentWeather, FillsTheFreeEntriesOnly) {
  // A group with more items than free entries stores nothing; one that fits goes on
  // at the next free entry.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  // With nine of the ten entries in use, one is free. RASN needs two and is refused.
  int count = 9;
  EXPECT_FALSE(test::offer(parsePresentWeather, "RASN", m, index, count));
  EXPECT_EQ(count, 9);
  // RA alone would have fitted here, so an empty entry shows that the first item was not left
  // behind when the second found no room.
  EXPECT_EQ(m.wxObstruct[9][0], '\0');
  EXPECT_TRUE(test::offer(parsePresentWeather, "-RA", m, index, count));
  EXPECT_EQ(count, 10);
  EXPECT_EQ(textOf(m.wxObstruct[9]), "-RA");
  EXPECT_EQ(index, 1);
  // Full, the table takes nothing more.
  EXPECT_FALSE(test::offer(parsePresentWeather, "BR", m, index, count));
  EXPECT_EQ(count, 10);
  EXPECT_EQ(index, 1);

  // A refused group leaves the count where it was, and the next group goes on there.
  count = 0;
  EXPECT_TRUE(test::offer(parsePresentWeather, "-RA", m, index, count));
  EXPECT_FALSE(test::offer(parsePresentWeather, "BRXX", m, index, count));
  EXPECT_TRUE(test::offer(parsePresentWeather, "+SHSN", m, index, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(textOf(m.wxObstruct[0]), "-RA");
  EXPECT_EQ(textOf(m.wxObstruct[1]), "+SHSN");
}

TEST(PresentWeather, AnOverwrittenEntryKeepsNothingOfTheOldOne) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int count = 0;
  ASSERT_TRUE(test::offer(parsePresentWeather, "+VCBLSN", m, index, count));
  count = 0;
  ASSERT_TRUE(test::offer(parsePresentWeather, "BR", m, index, count));
  // All eight bytes are compared, because a text comparison would stop at the first null and miss
  // remains of +VCBLSN behind BR. Tests that compare whole records byte by byte need those bytes
  // to be zero.
  EXPECT_EQ(std::memcmp(m.wxObstruct[0], "BR\0\0\0\0\0\0", 8), 0);
}

TEST(PresentWeather, HostileGroupsDoNotCrash) {
  std::vector<std::string> groups = {"+", "--", std::string(300, '+'), std::string(300, 'R'),
                                     "RA" + std::string(1, '\0') + "SN"};
  std::string repeated;
  // Forty valid items in one group, 280 characters, far more than the table can hold.
  for (int i = 0; i < 40; ++i) repeated += "+VCBLSA";
  groups.push_back(repeated);
  std::string low, high;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  // These bytes are negative where char is signed, so a decoder that used them directly as an
  // array index would read outside the array. The good code RA is put in front so that reading
  // gets past the start of the group.
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  groups.push_back(low);
  groups.push_back("RA" + high);
  for (const auto& g : groups) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int count = 0;
    // The answer is ignored: what counts here is that the counter stays within the table and that
    // each entry keeps a terminator.
    test::offer(parsePresentWeather, g, m, index, count);
    EXPECT_LE(count, 10);
    // The search is limited to the size of the entry, so an entry filled to its last byte without
    // a null fails here instead of being read past its end.
    for (const auto& e : m.wxObstruct) EXPECT_NE(std::memchr(e, '\0', sizeof e), nullptr);
  }
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int count = -1;  // a counter outside the table writes nothing
  EXPECT_FALSE(test::offer(parsePresentWeather, "RA", m, index, count));
  EXPECT_EQ(count, -1);
}

}  // namespace
}  // namespace skyglean
