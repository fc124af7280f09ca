#include "lex/numeric.h"

#include <gtest/gtest.h>

namespace skyglean {
namespace {

TEST(CharsToInt, ReadsOnlyTheFirstNCharacters) {
  EXPECT_EQ(charsToInt("1230", 2), 12);
  EXPECT_EQ(charsToInt("1230", 0), 0);
}

}  // namespace
}  // namespace skyglean
