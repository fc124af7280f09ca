// One-word status and maintenance indicators, and CHINO / VISNO with a location.
#include <gtest/gtest.h>

#include <string>

#include "remarks/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;
using test::GroupFixture;

// Checks the indicators that consist of one keyword and the two that may carry a location. Rows
// tie a keyword to its decoder and, through a member pointer, to the flag it should raise, so one
// loop can serve all decoders. The sum over the flags then shows whether a decoder touched a flag
// that is not its own. The decoders with a location share one checking routine, which also follows
// how many groups were used.
struct OneWord {
  const char* keyword;
  GroupDecoder decode;
  short DecodedMetar::*flag;
};

// The loops below and flagSum both walk this table. A new one-word indicator needs a row here, or
// its flag is not watched when the others are tested.
const OneWord kOneWords[] = {
    {"NOSPECI", parseRmkNoSpeci, &DecodedMetar::noSpeci},
    {"LAST", parseRmkLast, &DecodedMetar::last},
    {"PWINO", parseRmkPwino, &DecodedMetar::pwino},
    {"FZRANO", parseRmkFzrano, &DecodedMetar::fzrano},
    {"TSNO", parseRmkTsno, &DecodedMetar::tsno},
    {"$", parseRmkMaintIndicator, &DecodedMetar::dollarSign},
    {"RVRNO", parseRmkRvrno, &DecodedMetar::rvrNo},
    {"PNO", parseRmkPno, &DecodedMetar::pno},
};

// Every flag the indicators can raise, so that "only its own" can be checked.
short flagSum(const DecodedMetar& m) {
  short sum = 0;
  for (const auto& w : kOneWords) sum = static_cast<short>(sum + m.*w.flag);
  // These two flags are added by hand because their decoders take the group list and so have no
  // row in the table.
  return static_cast<short>(sum + m.chino + m.visno);
}

TEST(StatusIndicators, EachKeywordSetsOnlyItsOwnFlag) {
  for (const auto& w : kOneWords) {
    SCOPED_TRACE(w.keyword);
    // Offered to every one-word decoder, exactly one accepts it.
    for (const auto& other : kOneWords) {
      DecodedMetar m = blankRecord();
      int index = 5;
      // Both references point into the same array, so comparing addresses tells whether this is
      // the keyword's own decoder.
      const bool own = &other == &w;
      EXPECT_EQ(test::offer(other.decode, w.keyword, m, index), own) << other.keyword;
      EXPECT_EQ(index, own ? 6 : 5);
      EXPECT_EQ(m.*w.flag, own ? 1 : 0);
      // With the own flag at 1, a sum of 1 proves that no other flag was raised. For a foreign
      // decoder the sum must stay 0.
      EXPECT_EQ(flagSum(m), own ? 1 : 0);
    }
  }
}

// The groups contain, shorten, pad or recase a keyword, so a search inside the group or a prefix
// comparison would fail here.
TEST(StatusIndicators, TheKeywordMustBeTheWholeGroup) {
  const char* const near[] = {"PNOX", "$$",     "XPNO", "LAST1",     "NOSPEC", "TSN",
                              "tsno", "RVRNO/", " PNO", "PWINO RY1", "",       "FZRAN"};
  for (const char* g : near) {
    SCOPED_TRACE(g);
    for (const auto& w : kOneWords) {
      DecodedMetar m = blankRecord();
      int index = 0;
      EXPECT_FALSE(test::offer(w.decode, g, m, index)) << w.keyword;
      EXPECT_EQ(index, 0);
      EXPECT_EQ(flagSum(m), 0);
    }
  }
}

using LocationDecoder = bool (*)(Groups, DecodedMetar&, int&);

// Describes one keyword with a location, so that both decoders run through the same cases.
struct WithLocation {
  const char* keyword;
  LocationDecoder decode;
  short DecodedMetar::*flag;
  // Points to a seven-byte array: six characters and the terminator. The size is part of the type,
  // so a field of another length no longer compiles here.
  char (DecodedMetar::*location)[7];
  const char* otherKeyword;
};

// A location that does not qualify never refuses the keyword; it only lowers the groups used from
// 2 to 1. The limit is six characters: RY1234 fits and is stored, while RY12345 has seven and is
// left whole in the list.
void checkLocation(const WithLocation& w) {
  struct Case {
    const char* after;  // groups behind the keyword
    bool decoded;
    int consumed;
    const char* location;
  } const cases[] = {
      {"RY11", true, 2, "RY11"},
      {"RY29 AO2", true, 2, "RY29"},
      {"RY1", true, 2, "RY1"},
      {"RY123", true, 2, "RY123"},
      {"RY1L", true, 2, "RY1L"},
      {"RWY15", true, 2, "RWY15"},
      {"RWY04R", true, 2, "RWY04R"},
      {"RY1234", true, 2, "RY1234"},
      // A compass direction is the location too.
      {"N", true, 2, "N"},
      {"NE", true, 2, "NE"},
      // Nothing, or something behind the keyword that is no location: the keyword
      // alone sets the flag and the group is left for the next remark.
      {"", true, 1, ""},
      {"$", true, 1, ""},
      {"AO2", true, 1, ""},
      {"RY", true, 1, ""},
      {"RWY", true, 1, ""},
      {"RWYL", true, 1, ""},
      {"RY1LL", true, 1, ""},
      {"RY1X", true, 1, ""},
      {"R", true, 1, ""},
      {"ry11", true, 1, ""},
      {"NNE", true, 1, ""},
      // A runway that does not fit the six-character field is left, not cut.
      {"RWY04RR", true, 1, ""},
      {"RY12345", true, 1, ""},
      {"RY123456789", true, 1, ""},
  };
  for (const auto& c : cases) {
    // An empty entry leaves only a blank behind the keyword, which covers the keyword as the last
    // group.
    const std::string line = std::string("RMK ") + w.keyword + " " + c.after;
    SCOPED_TRACE(line);
    GroupFixture f(line);
    DecodedMetar m = blankRecord();
    int index = 1;
    EXPECT_EQ(w.decode(f.at(1), m, index), c.decoded);
    EXPECT_EQ(index, 1 + c.consumed);
    EXPECT_EQ(m.*w.flag, c.decoded ? 1 : 0);
    EXPECT_EQ(flagSum(m), c.decoded ? 1 : 0);
    EXPECT_EQ(textOf(m.*w.location), c.location);
  }
  // The other indicator's keyword and near misses are not this one.
  for (const std::string& first : {std::string(w.otherKeyword), std::string(w.keyword) + "X",
                                   std::string(w.keyword).substr(1), std::string("RY11")}) {
    SCOPED_TRACE(first);
    // A valid runway follows the wrong first group, so a location by itself must not raise the
    // flag.
    GroupFixture f(first + " RY11");
    DecodedMetar m = blankRecord();
    int index = 0;
    EXPECT_FALSE(w.decode(f.at(0), m, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(flagSum(m), 0);
  }
}

// Each constant names the other's keyword, which catches a decoder that accepts both words.
const WithLocation kChino{"CHINO", parseRmkChino, &DecodedMetar::chino, &DecodedMetar::chinoLoc,
                          "VISNO"};
const WithLocation kVisno{"VISNO", parseRmkVisno, &DecodedMetar::visno, &DecodedMetar::visnoLoc,
                          "CHINO"};

TEST(Chino, ReadsTheRunwayBehindTheKeyword) { checkLocation(kChino); }

TEST(Visno, ReadsTheRunwayBehindTheKeyword) { checkLocation(kVisno); }

TEST(Chino, ALongerLocationLeavesNoTraceOfAnEarlierOne) {
  GroupFixture f("CHINO RY123 CHINO RY1");
  DecodedMetar m = blankRecord();
  int index = 0;
  ASSERT_TRUE(parseRmkChino(f.at(0), m, index));
  // Continues at the position the first call left, which is 2, the second CHINO.
  ASSERT_TRUE(parseRmkChino(f.at(index), m, index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(textOf(m.chinoLoc), "RY1");
  // RY123 had filled positions 3 and 4. A terminator at 3 would be enough for reading, but the
  // check at 4 requires the old tail to be cleared as well.
  EXPECT_EQ(m.chinoLoc[3], '\0');
  EXPECT_EQ(m.chinoLoc[4], '\0');
}

TEST(StatusIndicators, HostileGroupsAreRefusedSafely) {
  const std::string hostile[] = {
      "",
      "$",
      "CHINO",
      "VISNO",
      "RY",
      std::string("RY").append(300, '9'),
      std::string(300, '$'),
      "RY\x01\x02\x03",
      "RY1\x80\xff",
      "\x01\x1f\x7f\x80\xff",
  };
  for (const auto& line : hostile) {
    for (const auto& next : hostile) {
      GroupFixture f(line + " " + next);
      for (int pos = -1; pos <= f.list.count; ++pos) {
        DecodedMetar m = blankRecord();
        int index = pos;
        // The decoders share one index, and at most one of them may accept the group, so the total
        // advance is limited to 1.
        for (const auto& w : kOneWords) test::offer(w.decode, f.group(pos), m, index);
        EXPECT_LE(index, pos + 1);
        index = pos;
        parseRmkChino(f.at(pos), m, index);
        EXPECT_LE(index, pos + 2);
        index = pos;
        parseRmkVisno(f.at(pos), m, index);
        EXPECT_LE(index, pos + 2);
        // The seventh byte must stay the terminator even with 300 figures behind RY.
        EXPECT_EQ(m.chinoLoc[6], '\0');
        EXPECT_EQ(m.visnoLoc[6], '\0');
        EXPECT_LE(textOf(m.chinoLoc).size(), 6u);
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
