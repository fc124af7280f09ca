#include "lex/code_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "remarks/weather_codes.h"

namespace skyglean {
namespace {

bool inTable(std::string_view text) {
  return std::find(recentWxCodes.begin(), recentWxCodes.end(), text) != recentWxCodes.end();
}

// The indexed test agrees with a plain search of the table for every code, every code
// cut short or run on by a character, and texts no code begins like.
TEST(IsCodeOf, AgreesWithASearchOfTheTable) {
  std::vector<std::string> texts = {"", "-", "+", "X", "VC", "RMK", "SHRAX", "+FZFGX"};
  for (const std::string_view code : recentWxCodes) {
    texts.emplace_back(code);
    texts.emplace_back(code.substr(0, code.size() - 1));
    texts.push_back(std::string(code) + "A");
    texts.push_back(std::string(code) + "/");
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(isCodeOf<recentWxCodes>(text), inTable(text)) << text;
  }
}

}  // namespace
}  // namespace skyglean
