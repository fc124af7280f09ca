// Recent weather after the altimeter: RE and the codes of the weather before.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "body/decoders.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

TEST(RecentWeather, KeepsTheCodesAfterRe) {
  const std::pair<const char*, const char*> cases[] = {
      {"REDZ", "DZ"},     {"RERA", "RA"},
      {"RETSRA", "TSRA"}, {"RESHRA", "SHRA"},
      {"REFZRA", "FZRA"}, {"RERASN", "RASN"},
      {"RESHUP", "SHUP"}, {"RETS", "TS"},
      {"RE//", "//"},     {"RESHRASNDZ", "SHRASNDZ"},
  };
  for (const auto& [group, codes] : cases) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 4;
    int entry = 2;
    ASSERT_TRUE(test::offer(parseRecentWeather, group, m, index, entry));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(entry, 3);
    EXPECT_EQ(textOf(m.recentWxCodes[2]), codes);
  }
}

TEST(RecentWeather, RefusesWhatIsNoRecentWeather) {
  // RED is a colour state; a sign, an unknown code or a code too long for the field
  // is no recent weather, nor a group with no entry left.
  for (const char* group : {"RED", "RE", "RE-RA", "RE+TSRA", "REXX", "RERAXX", "REK", "RE/",
                            "RE///", "redz", "XREDZ", "RESHRASNDZRA", "RMK"}) {
    SCOPED_TRACE(group);
    DecodedMetar m = test::blankRecord();
    int index = 4;
    int entry = 0;
    EXPECT_FALSE(test::offer(parseRecentWeather, group, m, index, entry));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(entry, 0);
    const DecodedMetar blank = test::blankRecord();
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
  DecodedMetar m = test::blankRecord();
  int index = 0;
  int entry = kRecentWxEntries;
  EXPECT_FALSE(test::offer(parseRecentWeather, "RERA", m, index, entry));
}

}  // namespace
}  // namespace skyglean
