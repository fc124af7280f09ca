#include "lex/numeric.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace skyglean {
namespace {

TEST(DecimalValue, FollowsTheDecimalConversion) {
  struct Case {
    const char* text;
    int value;
  } const cases[] = {
      {"", 0},
      {"X12", 0},
      {"12", 12},
      {"-5", -5},
      {"+7", 7},
      {" \t7", 7},
      {"7X", 7},
      {"007", 7},
      {"-", 0},
      {"--5", 0},
      {"- 5", 0},
      {"1 2", 1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      // Runs beyond 32 bits clamp instead of wrapping.
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decimalValue(c.text), c.value);
  }
}

TEST(CharsToInt, ConvertsOnlyTheFirstNCharacters) {
  EXPECT_EQ(charsToInt("1230", 2), 12);
  EXPECT_EQ(charsToInt("1230", 0), 0);
  EXPECT_EQ(charsToInt("-5", 2), -5);
  EXPECT_EQ(charsToInt(" 7", 2), 7);
  EXPECT_EQ(charsToInt("7X", 2), 7);
  // A count beyond the text reads the text; a negative count reads nothing.
  EXPECT_EQ(charsToInt("12", 9), 12);
  EXPECT_EQ(charsToInt("12", -1), 0);
  EXPECT_EQ(charsToInt(std::string(5000, '9'), 5000), INT_MAX);
}

TEST(FractionValue, DividesInSinglePrecisionAndRefusesZeroDenominators) {
  EXPECT_EQ(fractionValue("1/2SM"), 0.5f);
  EXPECT_EQ(fractionValue("3/16"), 0.1875f);
  EXPECT_EQ(fractionValue("1/3"), 1.0f / 3.0f);
  EXPECT_EQ(fractionValue("1/0"), std::nullopt);
  EXPECT_EQ(fractionValue("1/0SM"), std::nullopt);
  EXPECT_EQ(fractionValue("1/SM"), std::nullopt);
  EXPECT_EQ(fractionValue("12"), std::nullopt);
}

TEST(ClassTests, CountDownAndStopAtTheEndOfTheText) {
  EXPECT_TRUE(allDigits("12", 3));
  EXPECT_FALSE(allDigits("1A3", 3));
  EXPECT_TRUE(allDigits("1A3", 1));
  EXPECT_TRUE(allDigits("A", 0));
  EXPECT_TRUE(allDigits("123", -1));
  EXPECT_FALSE(allDigits("12A", -1));
  EXPECT_TRUE(allAlnum("", 5));
  EXPECT_TRUE(allAlpha("abZ", 3));
  EXPECT_FALSE(allAlpha("ab1", 3));
  EXPECT_FALSE(allAlnum("a-1", 3));
  // Bytes above 127 belong to no class.
  EXPECT_FALSE(allAlpha("\xC3\xA9", 2));
  EXPECT_FALSE(allDigits("\xB2", 1));
}

TEST(CompassDirection, TakesTheEightWordsWhole) {
  for (const char* w : {"N", "NE", "E", "SE", "S", "SW", "W", "NW"})
    EXPECT_TRUE(isCompassDirection(w)) << w;
  for (const char* w : {"", "NNE", "n", "NE ", "SSW", "NW1"})
    EXPECT_FALSE(isCompassDirection(w)) << w;
}

}  // namespace
}  // namespace skyglean
