// Report type, station identifier, NIL/AUTO/COR markers and the observation time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Compares the whole record byte by byte, so a stray write to any field shows up, not just to the
// fields a test looks at. This relies on blankRecord giving the same bytes on each call, padding
// included.
bool unchanged(const DecodedMetar& m) {
  const DecodedMetar blank = test::blankRecord();
  return std::memcmp(&m, &blank, sizeof m) == 0;
}

// The index starts at 3, not 0, so a decoder that set it to a fixed value instead of adding one
// would be caught. "SPECI " is offered with its trailing space as part of the group, so the match
// has to cover the full length.
TEST(HeaderGroups, ReportTypeIsExactlyMetarOrSpeci) {
  struct Case {
    const char* group;
    bool accepted;
  } const cases[] = {
      {"METAR", true}, {"SPECI", true},   {"metar", false}, {"METARS", false},
      {"META", false}, {"SPECI ", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 3;
    EXPECT_EQ(test::offer(parseReportType, c.group, m, index), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(textOf(m.codeName), c.group);
      EXPECT_EQ(index, 4);
    } else {
      EXPECT_TRUE(unchanged(m));
      EXPECT_EQ(index, 3);
    }
  }
}

TEST(HeaderGroups, StationIsALetterAndThreeLettersOrDigits) {
  struct Case {
    const char* group;
    bool accepted;
  } const cases[] = {
      {"KXYZ", true},  {"K9X1", true},   {"kxyz", true},        {"Z000", true},
      {"KXY", false},  {"KXYZW", false}, {"1XYZ", false},       {"KX-Z", false},
      {"K XY", false}, {"", false},      {"K\xC3\xA9Z", false},
  };
  // The last group is four bytes long: K, the two bytes of one accented letter, and Z. It has the
  // right length, so only a test of each byte for a plain letter or digit refuses it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 1;
    EXPECT_EQ(test::offer(parseStationId, c.group, m, index), c.accepted);
    if (c.accepted) {
      // Copied as it stands, case and digits included.
      EXPECT_EQ(textOf(m.stationId), c.group);
      EXPECT_EQ(index, 2);
    } else {
      EXPECT_TRUE(unchanged(m));
      EXPECT_EQ(index, 1);
    }
  }
}

// Decodes two stations into one record. Both names fill four characters, so the second must cover
// the first completely and leave the terminator at position 4 in place.
TEST(HeaderGroups, AnotherStationReplacesTheWholeField) {
  DecodedMetar m = test::blankRecord();
  int index = 0;
  ASSERT_TRUE(test::offer(parseStationId, "KXYZ", m, index));
  ASSERT_TRUE(test::offer(parseStationId, "EG1A", m, index));
  EXPECT_EQ(textOf(m.stationId), "EG1A");
  EXPECT_EQ(m.stationId[4], '\0');
}

// Each case pairs a decoder with its word and a pointer to the member it must set, so one loop can
// check all three flags.
TEST(HeaderGroups, MarkersMatchExactlyAndSetOnlyTheirFlag) {
  struct Case {
    GroupDecoder decode;
    const char* word;
    short DecodedMetar::*flag;
  } const cases[] = {
      {parseNil, "NIL", &DecodedMetar::nilReport},
      {parseAuto, "AUTO", &DecodedMetar::autoReport},
      {parseCor, "COR", &DecodedMetar::corReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    DecodedMetar m = test::blankRecord();
    int index = 5;
    ASSERT_TRUE(test::offer(c.decode, c.word, m, index));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(m.*c.flag, 1);
    // Putting the flag back to 0 must give a blank record again, which proves that the decoder
    // wrote nothing else.
    m.*c.flag = 0;
    EXPECT_TRUE(unchanged(m));

    const std::string word = c.word;
    // Near misses made from the word itself. For NIL they are NILX, IL, xIL and the empty group:
    // one character too many, one too few, a wrong first character, and nothing at all.
    for (const std::string& other :
         {word + "X", word.substr(1), std::string("x") + word.substr(1), std::string()}) {
      SCOPED_TRACE(other);
      DecodedMetar r = test::blankRecord();
      int i = 5;
      EXPECT_FALSE(test::offer(c.decode, other, r, i));
      EXPECT_EQ(i, 5);
      EXPECT_TRUE(unchanged(r));
    }
  }
  // Each marker is its own: no decoder takes another's word.
  DecodedMetar m = test::blankRecord();
  int index = 0;
  EXPECT_FALSE(test::offer(parseNil, "AUTO", m, index));
  EXPECT_FALSE(test::offer(parseAuto, "COR", m, index));
  EXPECT_FALSE(test::offer(parseCor, "NIL", m, index));
  EXPECT_TRUE(unchanged(m));
}

// COR and the lettered forms both set corReport to 1; only corLetter tells them apart. CCB stores
// 'B', while a plain COR leaves the letter at '\0'.
TEST(HeaderGroups, ANumberedCorrectionKeepsItsLetter) {
  const std::pair<const char*, char> cases[] = {
      {"COR", '\0'}, {"CCA", 'A'}, {"CCB", 'B'}, {"CCC", 'C'}, {"CCG", 'G'}};
  for (const auto& [word, letter] : cases) {
    SCOPED_TRACE(word);
    DecodedMetar m = test::blankRecord();
    int index = 3;
    ASSERT_TRUE(test::offer(parseCorrection, word, m, index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(m.corReport, 1);
    EXPECT_EQ(m.corLetter, letter);
  }
  // CCH is the letter just after the last one accepted above, and CORA shows that the letter
  // belongs to the CC form only.
  for (const char* other : {"CCH", "CC", "CCAA", "cca", "CCZ", "CORA", ""}) {
    SCOPED_TRACE(other);
    DecodedMetar m = test::blankRecord();
    int index = 3;
    EXPECT_FALSE(test::offer(parseCorrection, other, m, index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(unchanged(m));
  }
}

// The day and the closing Z are each optional, which makes four shapes. With six digits the first
// two are the day, so 311259Z gives 31, 12 and 59. With four digits there is no day and obDay
// stays at MAXINT, the mark for a value not reported.
TEST(ObsTime, AcceptsTheFourShapes) {
  struct Case {
    const char* group;
    int day, hour, minute;
  } const cases[] = {
      {"1200Z", MAXINT, 12, 0},
      {"1200", MAXINT, 12, 0},
      {"311259Z", 31, 12, 59},
      {"311259", 31, 12, 59},
      {"0000Z", MAXINT, 0, 0},
      // The edges of the ranges.
      {"010000Z", 1, 0, 0},
      {"312359Z", 31, 23, 59},
      {"2359", MAXINT, 23, 59},
      // Four digits where the time would stand are a time when a clock can show them.
      {"0800", MAXINT, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    ASSERT_TRUE(test::offer(parseObsTime, c.group, m, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(m.obDay, c.day);
    EXPECT_EQ(m.obHour, c.hour);
    EXPECT_EQ(m.obMinute, c.minute);
  }
}

// These groups have the right number of digits, so only the range checks can refuse them. In
// 311260Z the day and hour are good and the minute is not; since the record must stay blank, all
// the parts have to be checked before the first is stored.
TEST(ObsTime, RefusesImpossibleTimes) {
  // A day outside 01 to 31, an hour above 23 or a minute above 59 is no time.
  for (const char* group : {"999999Z", "9999", "000000Z", "321200Z", "312400Z", "311260Z", "2400",
                            "2360Z", "1299", "6000"}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    EXPECT_FALSE(test::offer(parseObsTime, group, m, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(unchanged(m));
  }
}

// Several of these have an accepted length but a wrong character: 2w2152Z is as long as 311259Z.
// "-120Z" and " 1200" would get past a general number reader that allows a sign or leading space.
// The last group starts with a byte above 127, which is negative where char is signed.
TEST(ObsTime, RefusesOtherShapes) {
  for (const char* group :
       {"", "120", "1200z", "311259z", "1200X", "12000Z", "3112590Z", "31125900", "12A0Z", "-120Z",
        " 1200", "12 0", "311259ZZ", "1200ZZ", "2w2152Z", "\x81\x32\x30\x30"}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 2;
    EXPECT_FALSE(test::offer(parseObsTime, group, m, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(unchanged(m));
  }
}

TEST(HeaderGroups, HostileGroupsNeverOverrunTheTextFields) {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
  // loop would never end. Value b lands at position b - 1, so substr(126, 4) below holds 127 to
  // 130, across the point where a signed char turns negative.
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string hostile[] = {
      "",
      "K",
      std::string(1000, 'K'),
      bytes,
      bytes.substr(0, 4),
      bytes.substr(126, 4),
      std::string("METAR\0X", 7),
      "SPECIMEN",
      std::string(4, '\x7F'),
  };
  // One record and one index go through all six decoders in turn, so the index is compared with
  // its value just before each call. It may move by one or stay, whichever the answer says.
  for (const std::string& g : hostile) {
    DecodedMetar m = test::blankRecord();
    int index = 0;
    for (GroupDecoder decode :
         {parseReportType, parseStationId, parseNil, parseAuto, parseCor, parseObsTime}) {
      const int before = index;
      const bool accepted = test::offer(decode, g, m, index);
      EXPECT_EQ(index, before + (accepted ? 1 : 0));
    }
    // The last byte of each text field must still be the terminator; a copy of a long group
    // without a length limit would overwrite it.
    EXPECT_EQ(m.codeName[sizeof m.codeName - 1], '\0');
    EXPECT_EQ(m.stationId[sizeof m.stationId - 1], '\0');
  }
}

}  // namespace
}  // namespace skyglean
