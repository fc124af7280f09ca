// The report code's tables shared by the body and the remarks, and their searches.
#include "lex/report_code.h"

#include <gtest/gtest.h>

namespace skyglean {
namespace {

TEST(CompassWords, TakesTheEightWordsWholeAndTheLongestAtTheStart) {
  for (const char* w : {"N", "NE", "E", "SE", "S", "SW", "W", "NW"})
    EXPECT_TRUE(isCompassDirection(w)) << w;
  for (const char* w : {"", "NNE", "n", "NE ", "SSW", "NW1"})
    EXPECT_FALSE(isCompassDirection(w)) << w;

  // The two-letter word wins over its first letter: "NE1" gives "NE", not "N", while "NNE" gives
  // "N" because "NN" is no word. Without a word at the start the result is empty.
  struct Case {
    const char* text;
    const char* lead;
  } const cases[] = {
      {"NE1", "NE"}, {"N1", "N"}, {"NNE", "N"}, {"SW", "SW"}, {"SSW", "S"},
      {"W", "W"},    {"E2", "E"}, {"X", ""},    {"", ""},     {"ne", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingCompassWord(c.text), c.lead) << c.text;
}

// The accepted layers come from the table itself, so an entry added there is tested here too, but
// it must not equal a group refused below.
TEST(PartialObscurationLayers, AreTheTableWhole) {
  for (const std::string_view layer : kPartialObscurationLayers)
    EXPECT_TRUE(isPartialObscurationLayer(layer)) << layer;
  for (const char* g : {"", "FEW", "OVC000", "OVC///", "FEW001", "FEW000CB", "few000"})
    EXPECT_FALSE(isPartialObscurationLayer(g)) << g;
}

}  // namespace
}  // namespace skyglean
