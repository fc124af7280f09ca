/*
 * Pins down how text becomes an int and how characters are tested by class, each case a literal
 * beside its expected result. Conversions and products that leave the int range must end at
 * INT_MAX or INT_MIN, and text shorter than the count asked for is no error. The tests share no
 * state, so their order does not matter.
 */
#include "lex/numeric.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace skyglean {
namespace {

// Leading blanks and tabs are skipped, then one sign is taken, and figures must follow it at once:
// "--5" and "- 5" give 0. Text without a number gives 0 too, so the result alone cannot tell it
// from a real zero.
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

TEST(DigitRun, EndsAtTheFirstNonDigitAndClampsLongRuns) {
  EXPECT_EQ(digitRunAt("12AB", 0).end, 2u);
  EXPECT_EQ(digitRunAt("12AB", 0).clamped(), 12);
  EXPECT_EQ(digitRunAt("AB12", 2).clamped(), 12);
  EXPECT_EQ(digitRunAt("AB", 0).end, 0u);
  EXPECT_EQ(digitRunAt("AB", 0).clamped(), 0);
  // A start past the text comes back unchanged as the end, which leaves an empty run.
  EXPECT_EQ(digitRunAt("12", 5).end, 5u);
  const std::string run(5000, '9');
  EXPECT_EQ(digitRunAt(run, 0).end, run.size());
  EXPECT_EQ(digitRunAt(run, 0).clamped(), INT_MAX);
}

TEST(ScaledValue, KeepsTheProductInsideTheIntRange) {
  EXPECT_EQ(scaledValue(20, 30), 600);
  EXPECT_EQ(scaledValue(-3, 100), -300);
  EXPECT_EQ(scaledValue(INT_MAX, 30), INT_MAX);
  EXPECT_EQ(scaledValue(INT_MIN, 100), INT_MIN);
  // 21474837 * 100 is 2147483700, 53 above INT_MAX; one less in the first factor would still fit.
  EXPECT_EQ(scaledValue(21474837, 100), INT_MAX);
}

TEST(ClassTests, CountDownAndStopAtTheEndOfTheText) {
  EXPECT_TRUE(allDigits("12", 3));
  EXPECT_FALSE(allDigits("1A3", 3));
  EXPECT_TRUE(allDigits("1A3", 1));
  EXPECT_TRUE(allDigits("A", 0));
  // A negative count sets no limit, so the whole text is tested, whereas charsToInt reads nothing
  // for one.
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

}  // namespace
}  // namespace skyglean
