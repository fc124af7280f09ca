#include "lex/pattern.h"

#include <gtest/gtest.h>

namespace skyglean {
namespace {

TEST(MatchPattern, MatchesPrefixesOfClassesAndLiterals) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } const cases[] = {
      {"", "", true},
      {"anything", "", true},
      {"", "d", false},
      {"P0012", "'P'ddd", true},  // prefix match: the fifth character is not looked at
      {"P001", "'P'dddd", false},
      {"MM/M05", "aa'/''M'dd", true},
      {"MM/M05", "aa'/'dd", false},
      {"12/08", "dd'/'aa", false},
      {"12/MM", "dd'/'aa", true},
      {"M12/MM", "'M'dd'/'aa", true},
      {"a1", "ac", true},
      {"aB", "iu", true},
      {"Ab", "iu", false},
      {"!x", "tg", true},
      {"x!", "tg", false},
      {"\x01~", "np", true},
      {" x", "sg", true},
      {"\tx", "sg", false},
      {"\tx", "wg", true},
      {" \t\n x", "m'x'", true},
      {"x", "m", false},
      {"12", "dz", false},  // an element outside the table fails
      {"\xC3", "g", false},
      {"P", "'P", true},  // a quote without its closing character at the pattern's end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
    EXPECT_EQ(matchPattern(c.text, c.pattern), c.match);
  }
}

}  // namespace
}  // namespace skyglean
