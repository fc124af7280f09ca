#include "main/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyglean {
namespace {

std::string tailOf(std::vector<const char*> args) {
  args.insert(args.begin(), "skyglean");
  return commandTail(static_cast<int>(args.size()), args.data());
}

TEST(CommandTail, JoinsArgumentsAndDropsLeadingBlanksAndTabs) {
  struct Case {
    std::vector<const char*> args;
    const char* tail;
  };
  const Case cases[] = {
      {{}, ""},
      {{""}, ""},
      {{" \t ", "\t"}, ""},
      {{"METAR KXYZ 121756Z"}, "METAR KXYZ 121756Z"},
      {{"METAR", "KXYZ", "121756Z"}, "METAR KXYZ 121756Z"},
      {{" \t METAR", "KXYZ"}, "METAR KXYZ"},
      {{"", "", "METAR"}, "METAR"},
      // Inside and at the end nothing changes: tabs, runs of blanks and quotes stay.
      {{"METAR", "", "KXYZ"}, "METAR  KXYZ"},
      {{"METAR\tKXYZ", "A2992 "}, "METAR\tKXYZ A2992 "},
      {{"\"METAR", "KXYZ'"}, "\"METAR KXYZ'"},
      {{"METAR", " "}, "METAR  "},
      // Only blanks and tabs count as leading: other white space is part of the text.
      {{"\nMETAR"}, "\nMETAR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(tailOf(c.args), c.tail);
  }
}

TEST(CommandTail, LongTailIsKeptWhole) {
  std::string group(300, 'A');
  const std::string tail = tailOf({"METAR", group.c_str(), group.c_str()});
  EXPECT_EQ(tail, "METAR " + group + " " + group);
}

}  // namespace
}  // namespace skyglean
