// Inputs the fuzzers stopped on, kept as cases. Each runs through the whole program
// and must end with a well-formed print-out holding the line shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/entry_run.h"

namespace skyglean {
namespace {

struct Case {
  const char* why;
  std::string tail;
  std::string line;  // a line of the print-out
};

TEST(FuzzRegression, FoundInputsPrintWellFormed) {
  const Case cases[] = {
      // A Q group of 11 digits has more than the four digits of a setting and is
      // refused; the rest of the report, remarks too, still prints.
      {"refused long metric altimeter",
       "ROIG 180700Z 04016KT 9999 LIRZFEW035 SCT040 BKN070 18 180650Z 36007KT T/S OVC09 "
       "Q10250262998 RMK AO2 LTG DSNT NE-SE RAB2",
       "DISTANT LIGHTNING   : TRUE\n"},
      // Groups are cut at blanks only, so a line feed is part of a group: here the
      // cloud layer's trailing characters, printed as coded.
      {"line feed inside a cloud group",
       "SPECI RJTT 301545Z 19038G56KT 3000 R34L/M0050VP2000U R22/0400VP2000U "
       "R16L/0450VP2000U R23/0400V1000D SHRA BR FEW00/ SCT015 BKN020\n25/24 Q0982 RMK 1ST005 "
       "3CU015 6CU020 A2900",
       "OTHER CLOUD PHENOM  : \n25\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const check::EntryRun run = check::runEntry(std::vector<std::string>{c.tail});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(check::entryFault(run), "");
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace skyglean
