/*
 * Pins the text print-out of a decoded METAR record byte for byte, together with the number
 * conversions beneath it. The conversions are compared with snprintf on chosen, random and
 * digit-boundary values. The record tests start from blankRecord(), set a few fields and compare
 * what body() leaves once it has checked and cut off the banner and the closing lines. One long
 * test fills the rows in print order and builds the expected text beside them through printf. The
 * last tests hold the string, buffer and FILE forms against one another and against the
 * kMaxPrintout limit.
 */
#include "skyglean/print.h"
#include "print/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/printout_fields.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using test::blankRecord;

// body() cuts this text off by its length, so a changed banner must be changed here too, and in
// EveryRowPrintsAsPrintfWithItsFormat, which spells it out again.
const std::string kBanner =
    "\n\n\n/*******************************************/\n"
    "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
    "/*******************************************/\n\n";
// These newlines come after the one that ends the last row. A print-out with rows therefore ends
// in four newlines, and body() keeps the first of them.
const std::string kClosing = "\n\n\n";

// The print-out of `m` without its banner and closing lines.
std::string body(const DecodedMetar& m) {
  // The checks here are EXPECT and not ASSERT because a failed ASSERT returns without a value,
  // which a function returning a string cannot do.
  const std::string all = formatDcdMETAR(m);
  EXPECT_EQ(all.substr(0, kBanner.size()), kBanner);
  // Banner and closing must both fit without sharing characters. A shorter text would make the
  // count in the last substr wrap below zero.
  EXPECT_GE(all.size(), kBanner.size() + kClosing.size());
  EXPECT_EQ(all.substr(all.size() - kClosing.size()), kClosing);
  return all.substr(kBanner.size(), all.size() - kBanner.size() - kClosing.size());
}

// Gives the expected text for fixed(). The buffer has room for the longest value the tests pass:
// -DBL_MAX at precision 17 takes a sign, 309 digits, a point and 17 decimals, 328 characters in
// all.
std::string printfFixed(double v, int precision) {
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", precision, v);
  return std::string(buf, static_cast<std::size_t>(n));
}

// Runs formatFixed with the same buffer size as printfFixed, so that the two results differ only
// if the conversions do. The strlen check proves that the returned length is also the place of the
// terminator; an early NUL or a wrong count would otherwise be hidden in the string.
std::string fixed(double v, int precision) {
  char buf[512];
  const std::size_t n = formatFixed(v, precision, buf, sizeof buf);
  EXPECT_EQ(std::strlen(buf), n);
  return std::string(buf, n);
}

// The longest int, INT_MIN, takes 11 characters, so 32 bytes never truncate and n can serve as the
// length of the copy.
std::string decimal(int v) {
  char buf[32];
  const std::size_t n = formatDecimal(v, buf, sizeof buf);
  return std::string(buf, n);
}

// ---------------------------------------------------------------------------
// The number conversions against the C library's own.

TEST(Printer, FixedMatchesPrintfOnChosenValues) {
  // The values aim at rounding. 0.125 and 0.375 are exact in binary and so are true ties at two
  // decimals, which go to the even digit: 0.12 and 0.38. 2.675 is stored slightly below its
  // decimal form and gives 2.67. 9.9999999 carries into a new integer digit and becomes 10.00,
  // while -0.0 must keep its sign. 1e22 is exact as a double but 1e23 is not, so its printed
  // digits are not a one followed by zeros.
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -0.5,
                           0.125,
                           0.375,
                           2.675,
                           1.005,
                           1.115,
                           0.05,
                           0.15,
                           0.25,
                           0.35,
                           1013.25,
                           1013.2,
                           29.92,
                           29.915,
                           29.925,
                           18.3,
                           12.2,
                           -4.5,
                           -1.7,
                           0.1875,
                           static_cast<double>(0.1f),
                           static_cast<double>(18.3f),
                           static_cast<double>(1013.2f),
                           static_cast<double>(0.1875f),
                           static_cast<double>(-0.1f * 17),
                           9999.0,
                           1e-7,
                           5e-7,
                           4.9999999e-7,
                           0.0000005,
                           0.99999999,
                           9.9999999,
                           99.995,
                           999999.9999995,
                           2147483648.0,
                           2147483647.0,
                           -2147483648.0,
                           3.4e38,
                           static_cast<double>(FLT_MAX),
                           static_cast<double>(-FLT_MAX),
                           static_cast<double>(FLT_MIN),
                           static_cast<double>(std::numeric_limits<float>::denorm_min()),
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           std::numeric_limits<double>::denorm_min(),
                           1e22,
                           1e23,
                           123456789012345678.0};
  for (const double v : values) {
    // Precision 0 writes no decimal point. Precision 17 shows digits far behind the short decimal
    // form: 0.1f widened to double must come out as 0.10000000149011612, which a conversion
    // working from a rounded value would miss.
    for (const int precision : {0, 1, 2, 3, 4, 6, 17}) {
      SCOPED_TRACE(testing::Message() << v << " precision " << precision);
      EXPECT_EQ(fixed(v, precision), printfFixed(v, precision));
    }
  }
}

// The seed is fixed, so each run sees the same numbers and a failure can be repeated. One pass of
// the loop compares five values at one precision, which makes 300000 comparisons.
TEST(Printer, FixedMatchesPrintfOnRandomValues) {
  std::mt19937_64 rng(20240612);
  for (int i = 0; i < 60000; ++i) {
    // The remainder gives precisions 0 to 6, where 6 is what a plain %f uses.
    const int precision = static_cast<int>(rng() % 7);
    // Every bit pattern: denormals, huge values, infinities and nans among them.
    const double anyDouble = std::bit_cast<double>(rng());
    // The cast to 32 bits keeps the low half of the random number, and bit_cast reads those bits
    // as a float. Widening it to double is exact, so both conversions receive the same value.
    const double anyFloat =
        static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    // Short decimals, the values a report holds, and their halfway points.
    const double tenths =
        static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) / 1000.0;
    // Builds values ending in a 5 at the third decimal, from 0.005 to 999.995. A draw of 12 gives
    // 12.5 / 100 = 0.125, an exact tie at two decimals. A draw of 13 gives 0.135, which binary
    // cannot hold, so the stored value lies to one side and decides the rounding.
    const double halfway = (static_cast<double>(rng() % 100000) + 0.5) / 100.0;
    // Despite its name, tenths moves in steps of a thousandth between -1000 and 1000. The last
    // entry sends it through float and back, the way a float field reaches the conversion, and
    // this can move a value across a rounding point.
    for (const double v :
         {anyDouble, anyFloat, tenths, halfway, static_cast<double>(static_cast<float>(tenths))}) {
      // Hexfloat shows the exact bits of a failing value. Decimal output at the stream's default
      // precision could show the same text for two neighbouring doubles.
      SCOPED_TRACE(testing::Message() << std::hexfloat << v << " precision " << precision);
      ASSERT_EQ(fixed(v, precision), printfFixed(v, precision));
    }
  }
}

// The comparison is made on text because a nan is unequal even to itself. Precision must have no
// effect on these words, and the sign of a negative nan must be treated as the C library treats
// it.
TEST(Printer, FixedWritesInfinitiesAndNansAsPrintfDoes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double v : {inf, -inf, nan, -nan, std::numeric_limits<double>::signaling_NaN()}) {
    for (const int precision : {0, 1, 6}) EXPECT_EQ(fixed(v, precision), printfFixed(v, precision));
  }
  // These literals pin the spelling itself, so the test does not rest on the C library's choice of
  // words alone.
  EXPECT_EQ(fixed(inf, 2), "inf");
  EXPECT_EQ(fixed(-inf, 2), "-inf");
  EXPECT_EQ(fixed(nan, 1), "nan");
}

TEST(Printer, DecimalMatchesPrintf) {
  // INT_MIN is the special case: its magnitude, 2147483648, does not fit in an int, so a
  // conversion that simply negates the value would overflow. INT_MIN + 1 is the lowest value that
  // can be negated. The pairs 9, 10 and 99, 100 lie on either side of a digit count.
  std::vector<int> values = {0, 1, -1, 9, 10, -10, 99, 100, INT_MAX, INT_MIN, INT_MIN + 1};
  std::mt19937 rng(7);
  // The generator yields unsigned 32-bit numbers. Those above INT_MAX become negative in the cast,
  // so both signs are covered.
  for (int i = 0; i < 10000; ++i) values.push_back(static_cast<int>(rng()));
  for (const int v : values) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d", v);
    // ASSERT ends the test at the first mismatch, so a systematic error does not report thousands
    // of values.
    ASSERT_EQ(decimal(v), expected) << v;
  }
}

// The short conversions change their way of writing at each digit count.
TEST(Printer, ConversionsMatchPrintfAtEveryDigitCount) {
  // Steps through the powers of ten from 1 to 10^13. For 100 the inner values are 99, 100, 101,
  // -100 and -99, so the digit count changes between neighbours on both sides of zero.
  for (long long power = 1; power <= 10000000000000LL; power *= 10) {
    for (const long long v : {power - 1, power, power + 1, -power, 1 - power}) {
      // From 10^10 on, none of the values fit an int. They skip the decimal check here but still
      // go through formatFixed below.
      if (v >= INT_MIN && v <= INT_MAX) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d", static_cast<int>(v));
        EXPECT_EQ(decimal(static_cast<int>(v)), expected) << v;
      }
      // An integer part of this many digits, then decimals of every precision.
      for (const double fraction : {0.0, 0.25, 0.996}) {
        // The fraction 0.996 forces a carry at low precision: 99 + 0.996 at two decimals is
        // 100.00, one integer digit more than the value has, while three decimals keep 99.996.
        // With a negative v the sum moves towards zero, so -100 becomes -99.004.
        const double value = static_cast<double>(v) + fraction;
        for (int precision = 0; precision <= 8; ++precision) {
          SCOPED_TRACE(testing::Message() << value << " precision " << precision);
          EXPECT_EQ(fixed(value, precision), printfFixed(value, precision));
        }
      }
    }
  }
}

// As with snprintf, the result is the length of the whole text, however little of it was stored. A
// caller sees truncation when the result is not below the capacity.
TEST(Printer, ConversionsTruncateLikeSnprintf) {
  // The buffer starts without a NUL, so the first string comparison holds only if the call wrote a
  // terminator itself.
  char buf[4] = {'x', 'x', 'x', 'x'};
  // 1013.25 needs 7 characters. Four bytes hold three of them and the terminator, which leaves
  // "101": the text is cut, not rounded to fit.
  EXPECT_EQ(formatFixed(1013.25, 2, buf, sizeof buf), 7u);
  EXPECT_STREQ(buf, "101");
  EXPECT_EQ(formatDecimal(-12345, buf, sizeof buf), 6u);
  EXPECT_STREQ(buf, "-12");
  // With capacity 0 there is no room even for a terminator, so a null buffer is allowed and the
  // call just measures.
  EXPECT_EQ(formatDecimal(5, nullptr, 0), 1u);
}

// ---------------------------------------------------------------------------
// The tests of each kind of field.

TEST(Printer, BlankRecordPrintsBannerAndClosingOnly) {
  // Compares the complete output and does not use body(), since the two framing texts are the very
  // thing under test.
  EXPECT_EQ(formatDcdMETAR(blankRecord()), kBanner + kClosing);
}

// MAXINT is the one value that means missing for an int field. Zero, negative numbers and INT_MIN
// are data and must print, so a test such as "greater than zero" would lose rows here.
TEST(Printer, IntFieldsPrintEveryValueButMaxint) {
  DecodedMetar m = blankRecord();
  m.obDay = MAXINT;
  m.obHour = INT_MIN;
  m.obMinute = 0;
  m.snowDepth = -3;
  EXPECT_EQ(body(m),
            "OBSERVATION HOUR    : -2147483648\n"
            "OBSERVATION MINUTE  : 0\n"
            "SNOW DEPTH (INCHES) : -3\n");
}

// MAXINT, 2147483647, has no float of its own and rounds up to 2147483648, which is 2^31. Floats
// just below that are 128 apart and those above 256 apart, so the neighbours are 2147483520 and
// 2147483904. Both must print, which rules out a comparison with a tolerance or a limit.
TEST(Printer, FloatMissingIsTheBitPatternOfMaxintAsFloat) {
  DecodedMetar m = blankRecord();
  m.slp = 0.0f;
  m.tempTenths = -0.0f;
  // -12.25 is exact in binary and therefore a tie at one decimal. It goes to the even digit and
  // prints as -12.2.
  m.maxTemp = -12.25f;
  // The neighbours of the missing pattern are values like any other.
  m.towerVsby = std::nextafter(MISSING_FLOAT, 0.0f);
  m.surfaceVsby = std::nextafter(MISSING_FLOAT, 1e10f);
  // The missing value is set explicitly, and the expected text has no hail size row for it.
  m.hailSize = MISSING_FLOAT;
  EXPECT_EQ(body(m),
            "TOWER VISIBILITY    : 2147483520.00\n"
            "SURFACE VISIBILITY  : 2147483904.00\n"
            "SLP (hPa)           : 0.0\n"
            "TMP2TENTHS (CELSIUS): -0.0\n"
            "MAX TEMP (CELSIUS)  : -12.2\n");
}

// Puts one value into five fields whose rows use five different formats, so a precision given to
// the wrong row shows at once.
TEST(Printer, FloatsAreWidenedAndRoundedAsPrintfDoes) {
  struct Case {
    float value;
    const char* m;     // %f
    const char* sm;    // %.3f
    const char* hg;    // %.2f
    const char* one;   // %.1f
    const char* four;  // %.4f
  };
  // The expected texts are written out by hand, so this table holds without calling printf.
  // 0.1875f is exact: three decimals are a tie that goes to 0.188, two give 0.19 and one gives
  // 0.2. 2.675f lies just below its decimal form, so two decimals give 2.67, while -0.05f lies
  // just beyond its own and gives -0.1. 1013.2f shows its float error in the sixth decimal, as
  // 1013.200012.
  const Case cases[] = {
      {0.5f, "0.500000", "0.500", "0.50", "0.5", "0.5000"},
      {0.1875f, "0.187500", "0.188", "0.19", "0.2", "0.1875"},
      {0.125f, "0.125000", "0.125", "0.12", "0.1", "0.1250"},
      {2.675f, "2.675000", "2.675", "2.67", "2.7", "2.6750"},
      {1013.2f, "1013.200012", "1013.200", "1013.20", "1013.2", "1013.2000"},
      {18.3f, "18.299999", "18.300", "18.30", "18.3", "18.3000"},
      {-0.05f, "-0.050000", "-0.050", "-0.05", "-0.1", "-0.0500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    DecodedMetar m = blankRecord();
    m.prevailVsbyM = c.value;
    m.prevailVsbySM = c.value;
    m.hourlyPrecip = c.value;
    m.slp = c.value;
    m.vsby2ndSite = c.value;
    // The rows are joined in print order, which differs from the column order of Case: the
    // four-decimal row comes before the one-decimal and two-decimal rows.
    EXPECT_EQ(body(m),
              std::string("PREVAIL VSBY (M)    : ") + c.m + "\n" + "PREVAIL VSBY (SM)   : " + c.sm +
                  "\n" + "VSBY_2ndSite (SM)   : " + c.four + "\n" +
                  "SLP (hPa)           : " + c.one + "\n" + "HRLY PRECIP (INCHES): " + c.hg + "\n");
  }
}

// Covers both storage types: slp is a float that gets widened, altInHg is a double. None of these
// values equals the missing value, so the SLP row must appear for a nan as well. The altimeter row
// needs its flag in addition.
TEST(Printer, InfiniteOrNanFloatPrintsAsPrintfWould) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const float v : {inf, -inf, nan, -nan}) {
    DecodedMetar m = blankRecord();
    m.slp = v;
    m.altInHg = static_cast<double>(v);
    m.altInHgPresent = 1;
    EXPECT_EQ(body(m), "ALTIMETER (INCHES)  : " + printfFixed(static_cast<double>(v), 2) + "\n" +
                           "SLP (hPa)           : " + printfFixed(static_cast<double>(v), 1) +
                           "\n");
  }
}

// For the two altimeters the missing value plays no part. Values without a flag print nothing, and
// clearing altInHgPresent removes its row although 29.92 is still stored.
TEST(Printer, AltimetersFollowTheirPresentFlagsNotTheirValues) {
  DecodedMetar m = blankRecord();
  m.altInHg = 29.92;
  m.altMetric = 1013;
  EXPECT_EQ(body(m), "");
  m.altInHgPresent = 1;
  EXPECT_EQ(body(m), "ALTIMETER (INCHES)  : 29.92\n");
  m.altInHgPresent = 0;
  m.altMetricPresent = 1;
  EXPECT_EQ(body(m), "ALTIMETER (PASCALS) : 1013\n");
  // A present flag prints whatever the field holds, its missing value included.
  m = blankRecord();
  m.altInHgPresent = 1;
  m.altMetricPresent = 1;
  EXPECT_EQ(body(m),
            "ALTIMETER (INCHES)  : 2147483647.00\n"
            "ALTIMETER (PASCALS) : 2147483647\n");
}

// A flag that is zero leaves no row at all; there is no FALSE text. Labels are compared byte for
// byte, so their spelling is part of the output that must stay the same.
TEST(Printer, FlagsPrintTrueOnlyWhenSet) {
  DecodedMetar m = blankRecord();
  m.nilReport = 1;
  m.cavok = -1;  // any non-zero value is set
  m.dollarSign = 2;
  m.ocnlLtg = 1;
  m.autoReport = 0;
  EXPECT_EQ(body(m),
            "NIL REPORT          : TRUE\n"
            "OCCASSIONAL LTG     : TRUE\n"
            "DOLLAR $IGN INDCATR : TRUE\n"
            "CAVOK               : TRUE\n");
}

// The middle cloud code keeps its blank value and has no row between the low and the high one. The
// character fields print a single character, without quotes or padding.
TEST(Printer, CharAndTextFields) {
  DecodedMetar m = blankRecord();
  m.cloudLow = '5';
  m.cloudHigh = '/';
  setText(m.synopticCloudGroup, "8/5/2");
  setText(m.codeName, "SPECI");
  setText(m.cig2ndSiteLoc, "RY11");
  EXPECT_EQ(body(m),
            "REPORT CODE NAME    : SPECI\n"
            "CIG @ 2nd Site LOC. : RY11\n"
            "SYNOPTIC CLOUD GROUP: 8/5/2\n"
            "LOW CLOUD CODE      : 5\n"
            "HIGH CLOUD CODE     : /\n");
}

// The fields are filled to their last byte with no NUL, so the printer must stop at the array
// size. wxObstruct[0] and wxObstruct[1] lie next to each other in memory: reading past the first
// would put X characters into the W row.
TEST(Printer, TextWithoutTerminatorStopsAtItsField) {
  DecodedMetar m = blankRecord();
  std::memset(m.stationId, 'K', sizeof m.stationId);
  std::memset(m.horizVsby, 'H', sizeof m.horizVsby);
  std::memset(m.wxObstruct[0], 'W', sizeof m.wxObstruct[0]);
  std::memset(m.wxObstruct[1], 'X', sizeof m.wxObstruct[1]);
  EXPECT_EQ(body(m),
            "STATION ID          : KKKKK\n"
            "WX/OBSTRUCT VISION  : WWWWWWWW\n"
            "WX/OBSTRUCT VISION  : XXXXXXXX\n"
            "HORIZ VISIBILITY    : HHHHH\n");
}

// A text ends at its first NUL wherever that lies, in fields shorter and longer
// than one word and with any bytes behind the NUL.
TEST(Printer, TextEndsAtItsFirstNulInFieldsOfEverySize) {
  // Runs from one character up to the full size of the longest field used below, so each length is
  // tried in all fields that can hold it.
  for (std::size_t length = 1; length <= sizeof DecodedMetar::tornadicType; ++length) {
    SCOPED_TRACE(length);
    DecodedMetar m = blankRecord();
    const std::string text(length, 'T');
    std::string expected;
    auto fill = [&](char* field, std::size_t size, const char* label) {
      // A field too small for this length stays blank and adds nothing to the expected text. With
      // the 5-byte station id, length 4 is followed by a NUL, length 5 fills the field without
      // one, and length 6 is skipped.
      if (length > size) return;
      std::memset(field, 'x', size);  // bytes after the NUL never print
      std::memcpy(field, text.data(), length);
      if (length < size) field[length] = '\0';
      expected += std::string(label) + text + "\n";
    };
    // fill() appends to the expected text as it goes, so these calls must stay in print order.
    fill(m.stationId, sizeof m.stationId, "STATION ID          : ");
    fill(m.vsbyDir, sizeof m.vsbyDir, "VISIBILITY DIRECTION: ");
    fill(m.wxObstruct[0], sizeof m.wxObstruct[0], "WX/OBSTRUCT VISION  : ");
    fill(m.tornadicType, sizeof m.tornadicType, "TORNADIC ACTVTY TYPE: ");
    fill(m.vsby2ndSiteLoc, sizeof m.vsby2ndSiteLoc, "VSBY_2ndSite LOC.   : ");
    fill(m.obscurAloftPhenom, sizeof m.obscurAloftPhenom, "Obscur Phenom Aloft : ");
    EXPECT_EQ(body(m), expected);
  }
}

// Control characters and bytes above 0x7f must come out unchanged, without escaping. A char may be
// signed, so the high bytes can be negative values and must not be mistaken for an end or a blank.
TEST(Printer, TextBytesArePrintedAsTheyStand) {
  DecodedMetar m = blankRecord();
  setText(m.codeName, "\x01\x7f\x80\xff");
  EXPECT_EQ(body(m), "REPORT CODE NAME    : \x01\x7f\x80\xff\n");
}

// Entry 0 has a phenomenon without an amount and entry 1 an amount without a phenomenon. Each text
// is tested by itself, and a missing one suppresses neither its partner nor the next entry.
TEST(Printer, PartialObscurationEntriesAreIndependent) {
  DecodedMetar m = blankRecord();
  setText(m.partialObscurationPhenom[0], "FG");
  setText(m.partialObscurationAmt[1], "SCT000");
  EXPECT_EQ(body(m),
            "OBSCURATION PHENOM  : FG\n"
            "OBSCURATION AMOUNT  : SCT000\n");
}

// ---------------------------------------------------------------------------
// The loops.

TEST(Printer, RunwayEntriesAreAllExamined) {
  // Entry 0 is blank, yet entries 1, 3 and 11 print: a gap does not end this list, unlike the
  // weather list. Entry 11 is the last of the array, and its visual range of 0 is a value and not
  // a blank. Within an entry the maximum comes before the minimum, whatever order they were set
  // in.
  DecodedMetar m = blankRecord();
  setText(m.rvr[1].runwayDesignator, "04L");
  m.rvr[1].visRange = 1200;
  m.rvr[3].vrblVisRange = 1;
  m.rvr[3].belowMinRvr = 1;
  m.rvr[3].aboveMaxRvr = 1;
  m.rvr[3].minVisRange = 600;
  m.rvr[3].maxVisRange = 6000;
  m.rvr[11].visRange = 0;
  EXPECT_EQ(body(m),
            "RUNWAY DESIGNATOR   : 04L\n"
            "R_WAY VIS RANGE (FT): 1200\n"
            "VRBL VISUAL RANGE   : TRUE\n"
            "BELOW MIN RVR       : TRUE\n"
            "ABOVE MAX RVR       : TRUE\n"
            "MX R_WAY VISRNG (FT): 6000\n"
            "MN R_WAY VISRNG (FT): 600\n"
            "R_WAY VIS RANGE (FT): 0\n");
}

// aboveMaxDvr stays unset and has no row, which shows that the flags are tested separately. As for
// a runway, a visual range of 0 prints.
TEST(Printer, DispatchVisualRange) {
  DecodedMetar m = blankRecord();
  m.dvr.vrblVisRange = 1;
  m.dvr.belowMinDvr = 1;
  m.dvr.minVisRange = 1000;
  m.dvr.maxVisRange = 4000;
  m.dvr.visRange = 0;
  EXPECT_EQ(body(m),
            "DISPATCH VIS RANGE  : 0\n"
            "VRBL DISPATCH VISRNG: TRUE\n"
            "BELOW MIN DVR       : TRUE\n"
            "MX DSPAT VISRNG (FT): 4000\n"
            "MN DSPAT VISRNG (FT): 1000\n");
}

TEST(Printer, WeatherListEndsAtItsFirstEmptyEntry) {
  DecodedMetar m = blankRecord();
  setText(m.wxObstruct[0], "-SHRA");
  setText(m.wxObstruct[1], "BR");
  setText(m.wxObstruct[3], "FG");  // behind the empty entry 2: never printed
  EXPECT_EQ(body(m),
            "WX/OBSTRUCT VISION  : -SHRA\n"
            "WX/OBSTRUCT VISION  : BR\n");

  // With all ten entries filled there is no empty one to end the list, so the loop has to stop at
  // the end of the array.
  std::string ten;
  for (int k = 0; k < 10; ++k) {
    setText(m.wxObstruct[k], std::to_string(k));
    ten += "WX/OBSTRUCT VISION  : " + std::to_string(k) + "\n";
  }
  EXPECT_EQ(body(m), ten);
}

// The cover alone decides whether a layer exists. Entry 1 has nothing but a cover and still
// prints, while entry 2 has both heights but no cover and ends the list before the OVC of entry 3.
TEST(Printer, CloudLayersEndAtTheFirstEntryWithoutCover) {
  DecodedMetar m = blankRecord();
  setText(m.cloudGroup[0].cloudType, "BKN");
  setText(m.cloudGroup[0].cloudHgtChar, "020");
  m.cloudGroup[0].cloudHgtMeters = 600;
  setText(m.cloudGroup[0].otherCldPhenom, "TCU");
  setText(m.cloudGroup[1].cloudType, "CLR");
  // Entry 2 has no cover: it and everything behind it stay out.
  setText(m.cloudGroup[2].cloudHgtChar, "050");
  m.cloudGroup[2].cloudHgtMeters = 1500;
  setText(m.cloudGroup[3].cloudType, "OVC");
  EXPECT_EQ(body(m),
            "CLOUD COVER         : BKN\n"
            "CLOUD HGT (CHARAC.) : 020\n"
            "CLOUD HGT (METERS)  : 600\n"
            "OTHER CLOUD PHENOM  : TCU\n"
            "CLOUD COVER         : CLR\n");
}

// The weather text opens the line, and each of the four times is added only if it is present. An
// end minute can therefore stand without an end hour, 0 counts as a time, and 5 prints without a
// leading zero.
TEST(Printer, RecentWeatherLinesCarryOnlyTheTimesThere) {
  DecodedMetar m = blankRecord();
  setText(m.recentWx[0].recentWeather, "RA");
  setText(m.recentWx[1].recentWeather, "TS");
  m.recentWx[1].begHour = 12;
  m.recentWx[1].begMinute = 5;
  m.recentWx[1].endMinute = 0;
  setText(m.recentWx[2].recentWeather, "FZRA");
  m.recentWx[2].begMinute = 30;
  m.recentWx[2].endHour = 13;
  EXPECT_EQ(body(m),
            "RECENT WEATHER      : RA\n"
            "RECENT WEATHER      : TS BEG_hh = 12 BEG_mm = 5 END_mm = 0\n"
            "RECENT WEATHER      : FZRA BEG_mm = 30 END_hh = 13\n");
  // The first empty entry ends the list.
  std::memset(m.recentWx[1].recentWeather, 0, sizeof m.recentWx[1].recentWeather);
  // Entry 1 still holds its times and entry 2 its FZRA, but neither prints: the empty text
  // decides, not what remains in the other fields.
  EXPECT_EQ(body(m), "RECENT WEATHER      : RA\n");
}

// Entries 1 and 2 are empty and entry 3 still prints, so this list skips gaps where the weather
// list would stop. The amount is a single field that follows the whole list.
TEST(Printer, SurfaceObscurationSkipsEmptyEntries) {
  DecodedMetar m = blankRecord();
  setText(m.sfcObscuration[0], "FG");
  setText(m.sfcObscuration[3], "BR");
  m.sfcObscurOktas = 2;
  EXPECT_EQ(body(m),
            "SfcObscuration      : FG\n"
            "SfcObscuration      : BR\n"
            "8ths of SkyObscured : 2\n");
}

// The fields are set in a mixed order to make plain that the expected order comes from the
// printer's own sequence. The wind limits, set first, print last.
TEST(Printer, LinesFollowThePrintOrderNotTheRecordOrder) {
  DecodedMetar m = blankRecord();
  m.maxVrblWindDir = 1;
  m.cavok = 1;
  m.dewPtTenths = 1.0f;
  setText(m.snowDepthGroup, "4/021");
  m.windGust = 25;
  setText(m.windUnits, "KT");
  m.temp = 18;
  setText(m.autoIndicator, "AO2");
  m.altMetricPresent = 1;
  m.altMetric = 1013;
  m.slp = 1013.2f;
  m.maxCeilVar = 900;
  EXPECT_EQ(body(m),
            "WIND GUST           : 25\n"
            "WIND UNITS          : KT\n"
            "TEMP. (CELSIUS)     : 18\n"
            "ALTIMETER (PASCALS) : 1013\n"
            "AUTO INDICATOR      : AO2\n"
            "MAX VRBL_CIG (FT))  : 900\n"
            "SLP (hPa)           : 1013.2\n"
            "SNOW DEPTH GROUP    : 4/021\n"
            "DPT2TENTHS (CELSIUS): 1.0\n"
            "CAVOK               : TRUE\n"
            "MAX VRBL WIND DIR   : 1\n");
}

// printf's own rendering of one line, appended to `out`.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void appendf(std::string& out, const char* format, ...) {
  // vsnprintf returns the length of the whole line even if it had to cut it, and append reads that
  // many bytes from this buffer. A row passed to this function must therefore stay below 512
  // characters.
  char line[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // ASSERT is possible because the function returns nothing. It stops a negative result before the
  // cast turns it into a huge length.
  ASSERT_GE(n, 0);
  out.append(line, static_cast<std::size_t>(n));
}

// Every field, array entry and loop entry holds a value of its own, and the
// expected print-out is written row by row through printf with each row's format.
// A wrong label, conversion, precision, field or place in the order shows here.
TEST(Printer, EveryRowPrintsAsPrintfWithItsFormat) {
  // Each block sets fields and then appends their rows, so the order of the blocks is the expected
  // print order. A new row has to be inserted here at the place where it prints.
  DecodedMetar m = blankRecord();
  std::string out;
  out += "\n\n\n/*******************************************/\n";
  out += "/*    THE DECODED METAR REPORT FOLLOWS     */\n";
  out += "/*******************************************/\n\n";
  setText(m.codeName, "EAabc");
  appendf(out, "REPORT CODE NAME    : %s\n", "EAabc");
  setText(m.stationId, "FAab");
  appendf(out, "STATION ID          : %s\n", "FAab");
  m.obDay = 6007;
  appendf(out, "OBSERVATION DAY     : %d\n", m.obDay);
  m.obHour = 7007;
  appendf(out, "OBSERVATION HOUR    : %d\n", m.obHour);
  m.obMinute = 8007;
  appendf(out, "OBSERVATION MINUTE  : %d\n", m.obMinute);
  m.nilReport = 1;
  appendf(out, "NIL REPORT          : TRUE\n");
  m.autoReport = 1;
  appendf(out, "AUTO REPORT         : TRUE\n");
  m.corReport = 1;
  appendf(out, "CORRECTED REPORT    : TRUE\n");
  m.windVrb = 1;
  appendf(out, "WIND DIRECTION VRB  : TRUE\n");
  m.windDir = 13007;
  appendf(out, "WIND DIRECTION      : %d\n", m.windDir);
  m.windSpeed = 14007;
  appendf(out, "WIND SPEED          : %d\n", m.windSpeed);
  m.windGust = 15007;
  appendf(out, "WIND GUST           : %d\n", m.windGust);
  setText(m.windUnits, "QAa");
  appendf(out, "WIND UNITS          : %s\n", "QAa");
  m.minWindDir = 17007;
  appendf(out, "MIN WIND DIRECTION  : %d\n", m.minWindDir);
  m.maxWindDir = 18007;
  appendf(out, "MAX WIND DIRECTION  : %d\n", m.maxWindDir);
  // The float values carry more decimals than the shorter formats show, so a wrong precision is
  // visible: %f gives 19.123456 here, where %.3f would give 19.123.
  m.prevailVsbyM = 19.123456f;
  appendf(out, "PREVAIL VSBY (M)    : %f\n", m.prevailVsbyM);
  m.prevailVsbyKM = 20.123456f;
  appendf(out, "PREVAIL VSBY (KM)   : %f\n", m.prevailVsbyKM);
  m.prevailVsbySM = 21.123456f;
  appendf(out, "PREVAIL VSBY (SM)   : %.3f\n", m.prevailVsbySM);
  setText(m.prevailVsbyChar, "WAabcdefghi");
  appendf(out, "PREVAIL VSBY (CHAR) : %s\n", "WAabcdefghi");
  setText(m.vsbyDir, "XA");
  appendf(out, "VISIBILITY DIRECTION: %s\n", "XA");
  m.rvrNo = 1;
  appendf(out, "RVRNO               : TRUE\n");
  for (int k = 0; k < 12; ++k) {
    RunwayVisRange& r = m.rvr[k];
    const std::string designator = std::to_string(10 + k) + "LR";
    setText(r.runwayDesignator, designator);
    r.visRange = 2500 + k;
    // The three flags follow different cycles, so swapping two of them changes some entry. Entry 1
    // has only the variable flag, entry 4 only the above-maximum one, entry 6 only the
    // below-minimum one, and entry 0 the last two.
    r.vrblVisRange = static_cast<short>(k % 2);
    r.belowMinRvr = static_cast<short>(k % 3 == 0);
    r.aboveMaxRvr = static_cast<short>(k % 4 == 0);
    r.maxVisRange = 3000 + k;
    r.minVisRange = 3100 + k;
    appendf(out, "RUNWAY DESIGNATOR   : %s\n", designator.c_str());
    appendf(out, "R_WAY VIS RANGE (FT): %d\n", r.visRange);
    if (r.vrblVisRange) appendf(out, "VRBL VISUAL RANGE   : TRUE\n");
    if (r.belowMinRvr) appendf(out, "BELOW MIN RVR       : TRUE\n");
    if (r.aboveMaxRvr) appendf(out, "ABOVE MAX RVR       : TRUE\n");
    appendf(out, "MX R_WAY VISRNG (FT): %d\n", r.maxVisRange);
    appendf(out, "MN R_WAY VISRNG (FT): %d\n", r.minVisRange);
  }
  m.dvr.visRange = 32007;
  appendf(out, "DISPATCH VIS RANGE  : %d\n", m.dvr.visRange);
  m.dvr.vrblVisRange = 1;
  appendf(out, "VRBL DISPATCH VISRNG: TRUE\n");
  m.dvr.belowMinDvr = 1;
  appendf(out, "BELOW MIN DVR       : TRUE\n");
  m.dvr.aboveMaxDvr = 1;
  appendf(out, "ABOVE MAX DVR       : TRUE\n");
  m.dvr.maxVisRange = 36007;
  appendf(out, "MX DSPAT VISRNG (FT): %d\n", m.dvr.maxVisRange);
  m.dvr.minVisRange = 37007;
  appendf(out, "MN DSPAT VISRNG (FT): %d\n", m.dvr.minVisRange);
  for (int k = 0; k < 10; ++k) {
    // The digit in each text differs by entry, so a repeated, skipped or swapped entry cannot go
    // unnoticed.
    const std::string wx = "+WX" + std::to_string(k) + "abc";
    setText(m.wxObstruct[k], wx);
    appendf(out, "WX/OBSTRUCT VISION  : %s\n", wx.c_str());
  }
  setText(m.partialObscurationAmt[0], "NBabcd");
  appendf(out, "OBSCURATION AMOUNT  : %s\n", "NBabcd");
  setText(m.partialObscurationPhenom[0], "OBabcdefghi");
  appendf(out, "OBSCURATION PHENOM  : %s\n", "OBabcdefghi");
  setText(m.partialObscurationAmt[1], "PBabcd");
  appendf(out, "OBSCURATION AMOUNT  : %s\n", "PBabcd");
  setText(m.partialObscurationPhenom[1], "QBabcdefghi");
  appendf(out, "OBSCURATION PHENOM  : %s\n", "QBabcdefghi");
  for (int k = 0; k < 6; ++k) {
    CloudLayer& c = m.cloudGroup[k];
    const std::string cover = "CV" + std::to_string(k) + "x";
    const std::string height = "H" + std::to_string(k) + "h";
    const std::string other = "O" + std::to_string(k) + "o";
    setText(c.cloudType, cover);
    setText(c.cloudHgtChar, height);
    setText(c.otherCldPhenom, other);
    c.cloudHgtMeters = 4500 + k;
    // The four rows of a layer stay together before the next layer begins. Printing all covers
    // first and the heights after them would fail.
    appendf(out, "CLOUD COVER         : %s\n", cover.c_str());
    appendf(out, "CLOUD HGT (CHARAC.) : %s\n", height.c_str());
    appendf(out, "CLOUD HGT (METERS)  : %d\n", c.cloudHgtMeters);
    appendf(out, "OTHER CLOUD PHENOM  : %s\n", other.c_str());
  }
  m.temp = 47007;
  appendf(out, "TEMP. (CELSIUS)     : %d\n", m.temp);
  m.dewPtTemp = 48007;
  appendf(out, "D.P. TEMP. (CELSIUS): %d\n", m.dewPtTemp);
  // The altimeters need value and flag together; without the flag the row would be missing from
  // the output.
  m.altInHg = 29.915;
  m.altInHgPresent = 1;
  appendf(out, "ALTIMETER (INCHES)  : %.2f\n", m.altInHg);
  m.altMetric = 50007;
  m.altMetricPresent = 1;
  appendf(out, "ALTIMETER (PASCALS) : %d\n", m.altMetric);
  setText(m.tornadicType, "ZBabcdefghijkl");
  appendf(out, "TORNADIC ACTVTY TYPE: %s\n", "ZBabcdefghijkl");
  m.tornadicBegHour = 52007;
  appendf(out, "TORN. ACTVTY BEGHOUR: %d\n", m.tornadicBegHour);
  m.tornadicBegMinute = 53007;
  appendf(out, "TORN. ACTVTY BEGMIN : %d\n", m.tornadicBegMinute);
  m.tornadicEndHour = 54007;
  appendf(out, "TORN. ACTVTY ENDHOUR: %d\n", m.tornadicEndHour);
  m.tornadicEndMinute = 55007;
  appendf(out, "TORN. ACTVTY ENDMIN : %d\n", m.tornadicEndMinute);
  m.tornadicDistance = 56007;
  appendf(out, "TORN. DIST. FROM STN: %d\n", m.tornadicDistance);
  setText(m.tornadicLoc, "FCabcdefg");
  appendf(out, "TORNADIC LOCATION   : %s\n", "FCabcdefg");
  setText(m.tornadicDir, "GCa");
  appendf(out, "TORNAD. DIR FROM STN: %s\n", "GCa");
  setText(m.tornadicMovDir, "HC");
  appendf(out, "TORNADO DIR OF MOVM.: %s\n", "HC");
  setText(m.autoIndicator, "ICab");
  appendf(out, "AUTO INDICATOR      : %s\n", "ICab");
  m.pkWndDir = 61007;
  appendf(out, "PEAK WIND DIRECTION : %d\n", m.pkWndDir);
  m.pkWndSpeed = 62007;
  appendf(out, "PEAK WIND SPEED     : %d\n", m.pkWndSpeed);
  m.pkWndHour = 63007;
  appendf(out, "PEAK WIND HOUR      : %d\n", m.pkWndHour);
  m.pkWndMinute = 64007;
  appendf(out, "PEAK WIND MINUTE    : %d\n", m.pkWndMinute);
  m.wshftHour = 65007;
  appendf(out, "HOUR OF WIND SHIFT  : %d\n", m.wshftHour);
  m.wshftMinute = 66007;
  appendf(out, "MINUTE OF WIND SHIFT: %d\n", m.wshftMinute);
  m.wshftFropa = 1;
  appendf(out, "FROPA ASSOC. W/WSHFT: TRUE\n");
  m.towerVsby = 68.123456f;
  appendf(out, "TOWER VISIBILITY    : %.2f\n", m.towerVsby);
  m.surfaceVsby = 69.123456f;
  appendf(out, "SURFACE VISIBILITY  : %.2f\n", m.surfaceVsby);
  m.minVsbyVar = 70.123456f;
  appendf(out, "MIN VRBL_VIS (SM)   : %.4f\n", m.minVsbyVar);
  m.maxVsbyVar = 71.123456f;
  appendf(out, "MAX VRBL_VIS (SM)   : %.4f\n", m.maxVsbyVar);
  m.vsby2ndSite = 72.123456f;
  appendf(out, "VSBY_2ndSite (SM)   : %.4f\n", m.vsby2ndSite);
  setText(m.vsby2ndSiteLoc, "VCabcdefg");
  appendf(out, "VSBY_2ndSite LOC.   : %s\n", "VCabcdefg");
  m.ocnlLtg = 1;
  appendf(out, "OCCASSIONAL LTG     : TRUE\n");
  m.frqLtg = 1;
  appendf(out, "FREQUENT LIGHTNING  : TRUE\n");
  m.cnsLtg = 1;
  appendf(out, "CONTINUOUS LTG      : TRUE\n");
  m.cgLtg = 1;
  appendf(out, "CLOUD-GROUND LTG    : TRUE\n");
  m.icLtg = 1;
  appendf(out, "IN-CLOUD LIGHTNING  : TRUE\n");
  m.ccLtg = 1;
  appendf(out, "CLD-CLD LIGHTNING   : TRUE\n");
  m.caLtg = 1;
  appendf(out, "CLOUD-AIR LIGHTNING : TRUE\n");
  m.apLtg = 1;
  appendf(out, "LIGHTNING AT AIRPORT: TRUE\n");
  m.ovhdLtg = 1;
  appendf(out, "LIGHTNING OVERHEAD  : TRUE\n");
  m.dsntLtg = 1;
  appendf(out, "DISTANT LIGHTNING   : TRUE\n");
  m.ltgWithin5to10 = 1;
  appendf(out, "L'NING W/I 5-10(ALP): TRUE\n");
  m.ltgWithin5 = 1;
  appendf(out, "L'NING W/I 5 (ALP)  : TRUE\n");
  m.vcyStnLtg = 1;
  appendf(out, "VCY STN LIGHTNING   : TRUE\n");
  setText(m.lightningDir, "JD");
  appendf(out, "DIREC. OF LIGHTNING : %s\n", "JD");
  for (int k = 0; k < 3; ++k) {
    RecentWx& w = m.recentWx[k];
    const std::string code = "VCSH" + std::to_string(k) + "ab";
    setText(w.recentWeather, code);
    w.begHour = 8900 + k;
    w.begMinute = 9000 + k;
    w.endHour = 9100 + k;
    w.endMinute = 9200 + k;
    // The first part has no newline because the times continue the same line. The newline is added
    // once, after the fourth time.
    appendf(out, "RECENT WEATHER      : %s", code.c_str());
    appendf(out, " BEG_hh = %d", w.begHour);
    appendf(out, " BEG_mm = %d", w.begMinute);
    appendf(out, " END_hh = %d", w.endHour);
    appendf(out, " END_mm = %d", w.endMinute);
    appendf(out, "\n");
  }
  m.minCeilVar = 94007;
  appendf(out, "MIN VRBL_CIG (FT)   : %d\n", m.minCeilVar);
  m.maxCeilVar = 95007;
  appendf(out, "MAX VRBL_CIG (FT))  : %d\n", m.maxCeilVar);
  m.cig2ndSiteHgt = 96007;
  appendf(out, "CIG2ndSite (FT)     : %d\n", m.cig2ndSiteHgt);
  setText(m.cig2ndSiteLoc, "TDabcdefg");
  appendf(out, "CIG @ 2nd Site LOC. : %s\n", "TDabcdefg");
  m.presfr = 1;
  appendf(out, "PRESFR              : TRUE\n");
  m.presrr = 1;
  appendf(out, "PRESRR              : TRUE\n");
  m.slpNo = 1;
  appendf(out, "SLPNO               : TRUE\n");
  m.slp = 101.123456f;
  appendf(out, "SLP (hPa)           : %.1f\n", m.slp);
  m.sectorVsby = 102.123456f;
  appendf(out, "SECTOR VSBY (MILES) : %.2f\n", m.sectorVsby);
  setText(m.sectorVsbyDir, "ZD");
  appendf(out, "SECTOR VSBY OCTANT  : %s\n", "ZD");
  setText(m.tsLoc, "AE");
  appendf(out, "THUNDERSTORM LOCAT. : %s\n", "AE");
  setText(m.tsMove, "BE");
  appendf(out, "THUNDERSTORM MOVMNT.: %s\n", "BE");
  m.hail = 1;
  appendf(out, "GR (HAILSTONES)     : TRUE\n");
  m.hailSize = 107.123456f;
  appendf(out, "HLSTO SIZE (INCHES) : %.3f\n", m.hailSize);
  m.virga = 1;
  appendf(out, "VIRGA               : TRUE\n");
  setText(m.virgaDir, "FE");
  appendf(out, "DIR OF VIRGA FRM STN: %s\n", "FE");
  for (int k = 0; k < 6; ++k) {
    const std::string phenom = "SFC" + std::to_string(k) + "abcde";
    setText(m.sfcObscuration[k], phenom);
    appendf(out, "SfcObscuration      : %s\n", phenom.c_str());
  }
  m.sfcObscurOktas = 111007;
  appendf(out, "8ths of SkyObscured : %d\n", m.sfcObscurOktas);
  m.cigNo = 1;
  appendf(out, "CIGNO               : TRUE\n");
  m.ceiling = 113007;
  appendf(out, "Ceiling (ft)        : %d\n", m.ceiling);
  m.estimatedCeiling = 114007;
  appendf(out, "Estimated CIG (ft)  : %d\n", m.estimatedCeiling);
  setText(m.vrbSkyBelow, "LEa");
  appendf(out, "VRB SKY COND BELOW  : %s\n", "LEa");
  setText(m.vrbSkyAbove, "MEa");
  appendf(out, "VRB SKY COND ABOVE  : %s\n", "MEa");
  m.vrbSkyLayerHgt = 117007;
  appendf(out, "VRBSKY COND HGT (FT): %d\n", m.vrbSkyLayerHgt);
  m.obscurAloftHgt = 118007;
  appendf(out, "Hgt Obscur Aloft(ft): %d\n", m.obscurAloftHgt);
  setText(m.obscurAloftPhenom, "PEabcdefghi");
  appendf(out, "Obscur Phenom Aloft : %s\n", "PEabcdefghi");
  setText(m.obscurAloftSkyCond, "QEabcdefghi");
  appendf(out, "Obscur ALOFT SKYCOND: %s\n", "QEabcdefghi");
  m.noSpeci = 1;
  appendf(out, "NOSPECI             : TRUE\n");
  m.last = 1;
  appendf(out, "LAST                : TRUE\n");
  setText(m.synopticCloudGroup, "TEabc");
  appendf(out, "SYNOPTIC CLOUD GROUP: %s\n", "TEabc");
  m.cloudLow = 'C';
  appendf(out, "LOW CLOUD CODE      : %c\n", m.cloudLow);
  m.cloudMedium = 'D';
  appendf(out, "MEDIUM CLOUD CODE   : %c\n", m.cloudMedium);
  m.cloudHigh = 'E';
  appendf(out, "HIGH CLOUD CODE     : %c\n", m.cloudHigh);
  m.snowIncr = 127007;
  appendf(out, "SNINCR (INCHES)     : %d\n", m.snowIncr);
  m.snowIncrTotal = 128007;
  appendf(out, "SNINCR(TOT. INCHES) : %d\n", m.snowIncrTotal);
  setText(m.snowDepthGroup, "ZEabc");
  appendf(out, "SNOW DEPTH GROUP    : %s\n", "ZEabc");
  m.snowDepth = 130007;
  appendf(out, "SNOW DEPTH (INCHES) : %d\n", m.snowDepth);
  m.waterEquivSnow = 131.123456f;
  appendf(out, "H2O EquivSno(inches): %.2f\n", m.waterEquivSnow);
  m.sunshineDur = 132007;
  appendf(out, "SUNSHINE (MINUTES)  : %d\n", m.sunshineDur);
  m.sunSensorOut = 1;
  appendf(out, "SUN SENSOR OUT      : TRUE\n");
  m.hourlyPrecip = 134.123456f;
  appendf(out, "HRLY PRECIP (INCHES): %.2f\n", m.hourlyPrecip);
  m.precip3or6Hr = 135.123456f;
  appendf(out, "3/6HR PRCIP (INCHES): %.2f\n", m.precip3or6Hr);
  m.indeterminate3or6HrPrecip = 1;
  appendf(out, "INDTRMN 3/6HR PRECIP: TRUE\n");
  m.precip24Hr = 137.123456f;
  appendf(out, "24HR PRECIP (INCHES): %.2f\n", m.precip24Hr);
  m.tempTenths = 138.123456f;
  appendf(out, "TMP2TENTHS (CELSIUS): %.1f\n", m.tempTenths);
  m.dewPtTenths = 139.123456f;
  appendf(out, "DPT2TENTHS (CELSIUS): %.1f\n", m.dewPtTenths);
  m.maxTemp = 140.123456f;
  appendf(out, "MAX TEMP (CELSIUS)  : %.1f\n", m.maxTemp);
  m.minTemp = 141.123456f;
  appendf(out, "MIN TEMP (CELSIUS)  : %.1f\n", m.minTemp);
  m.max24HrTemp = 142.123456f;
  appendf(out, "24HrMAXTMP (CELSIUS): %.1f\n", m.max24HrTemp);
  m.min24HrTemp = 143.123456f;
  appendf(out, "24HrMINTMP (CELSIUS): %.1f\n", m.min24HrTemp);
  m.charPressTend = 144007;
  appendf(out, "CHAR PRESS TENDENCY : %d\n", m.charPressTend);
  m.pressTend = 145.123456f;
  appendf(out, "PRES. TENDENCY (hPa): %.1f\n", m.pressTend);
  m.pwino = 1;
  appendf(out, "PWINO               : TRUE\n");
  m.pno = 1;
  appendf(out, "PNO                 : TRUE\n");
  m.chino = 1;
  appendf(out, "CHINO               : TRUE\n");
  setText(m.chinoLoc, "TFabc");
  appendf(out, "CHINO_LOC           : %s\n", "TFabc");
  m.visno = 1;
  appendf(out, "VISNO               : TRUE\n");
  setText(m.visnoLoc, "VFabc");
  appendf(out, "VISNO_LOC           : %s\n", "VFabc");
  m.fzrano = 1;
  appendf(out, "FZRANO              : TRUE\n");
  m.tsno = 1;
  appendf(out, "TSNO                : TRUE\n");
  m.dollarSign = 1;
  appendf(out, "DOLLAR $IGN INDCATR : TRUE\n");
  setText(m.horizVsby, "ZFab");
  appendf(out, "HORIZ VISIBILITY    : %s\n", "ZFab");
  setText(m.dirMinHorizVsby, "AG");
  appendf(out, "DIR MIN HORIZ VSBY  : %s\n", "AG");
  m.cavok = 1;
  appendf(out, "CAVOK               : TRUE\n");
  m.vertVsby = 158007;
  appendf(out, "Vert. Vsby (meters) : %d\n", m.vertVsby);
  setText(m.vertVsbyChar, "DGabcdefg");
  appendf(out, "Vert. Vsby (CHAR)   : %s\n", "DGabcdefg");
  m.qfe = 160007;
  appendf(out, "QFE                 : %d\n", m.qfe);
  m.volcanicAsh = 1;
  appendf(out, "VOLCANIC ASH        : TRUE\n");
  m.minVrblWindDir = 162007;
  appendf(out, "MIN VRBL WIND DIR   : %d\n", m.minVrblWindDir);
  m.maxVrblWindDir = 163007;
  appendf(out, "MAX VRBL WIND DIR   : %d\n", m.maxVrblWindDir);
  out += "\n\n\n";

  // Compares the complete text, banner and closing included. The banner is spelled out above and
  // not taken from kBanner, so this test does not depend on the constants that body() uses.
  EXPECT_EQ(formatDcdMETAR(m), out);
}

// ---------------------------------------------------------------------------
// Bounds and the three ways out.

// Every field at its longest: texts filled to the last byte of their arrays, flags
// and characters set, every int at its longest value, every float and the double
// at their longest fixed conversions.
DecodedMetar longestRecord() {
  // The fill sets all bytes to 'X', which leaves the texts without a NUL and the flags non-zero.
  // An int filled this way would be 1482184792, 10 characters, so the ints get INT_MIN afterwards,
  // which takes 11.
  DecodedMetar m;
  std::memset(&m, 'X', sizeof m);
  // Writes by byte offset and not by field name. This relies on the record's layout: the stretch
  // from tornadicDistance up to sectorVsby must hold ints, and the one from there up to altInHg
  // floats. Moving a field of another type into either stretch would overwrite it with the wrong
  // kind of value.
  auto fillInts = [&m](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at + sizeof(int) <= to; at += sizeof(int)) {
      const int v = INT_MIN;
      std::memcpy(reinterpret_cast<char*>(&m) + at, &v, sizeof v);
    }
  };
  auto fillFloats = [&m](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at + sizeof(float) <= to; at += sizeof(float)) {
      // The negative limit is the longest float in fixed form: a sign and 39 integer digits before
      // the decimals.
      const float v = -FLT_MAX;
      std::memcpy(reinterpret_cast<char*>(&m) + at, &v, sizeof v);
    }
  };
  fillInts(offsetof(DecodedMetar, tornadicDistance), offsetof(DecodedMetar, sectorVsby));
  fillFloats(offsetof(DecodedMetar, sectorVsby), offsetof(DecodedMetar, altInHg));
  // At two decimals this takes 313 characters: a sign, 309 digits, the point and two decimals.
  m.altInHg = -DBL_MAX;
  // The nested entries and the wind values are set by name, separately from the two stretches
  // filled by offset.
  for (RunwayVisRange& r : m.rvr) r.visRange = r.maxVisRange = r.minVisRange = INT_MIN;
  m.dvr.visRange = m.dvr.maxVisRange = m.dvr.minVisRange = INT_MIN;
  for (RecentWx& w : m.recentWx) w.begHour = w.begMinute = w.endHour = w.endMinute = INT_MIN;
  m.windDir = m.windSpeed = m.windGust = INT_MIN;
  for (CloudLayer& c : m.cloudGroup) c.cloudHgtMeters = INT_MIN;
  return m;
}

TEST(Printer, LongestRecordFitsThePrintoutBuffer) {
  const DecodedMetar m = longestRecord();
  const std::string out = formatDcdMETAR(m);
  // The comparison is strict because kMaxPrintout has to leave one byte for the terminator.
  EXPECT_LT(out.size(), kMaxPrintout);
  // Every row prints, each loop's rows once per entry (12x7 runway, 10 weather, 6x4
  // cloud, 3 recent weather, 6 surface obscuration lines): each label of the field
  // table begins as many lines as its row has entries (an interleaved pair of arrays
  // gives each of its labels once per entry too).
  std::map<std::string_view, std::size_t> expected;
  for (const check::RowShape& r : check::printoutRows()) {
    std::size_t& n = expected[r.label];
    // A negative loop marks a row outside the loops, which prints once. Where a label occurs in
    // several rows of the table, the larger count is taken and the counts are not added up.
    n = std::max(n, r.loop < 0 ? std::size_t{1} : r.entries);
  }
  std::map<std::string_view, std::size_t> printed;
  for (const std::string& line : test::fieldLines(out)) {
    bool labelled = false;
    for (const auto& [label, n] : expected) {
      // A line counts for each label it starts with, and the search goes on after a hit. The
      // totals agree only as long as no label is the beginning of another one.
      if (line.starts_with(label)) ++printed[label], labelled = true;
    }
    // The fields the print-out leaves out (obYear, ...) hold values here too.
    EXPECT_TRUE(labelled) << line;
  }
  EXPECT_EQ(printed, expected);
  // Only the leading digits are compared, which is enough to show that the huge value is converted
  // exactly and not padded with zeros after some 17 digits.
  EXPECT_NE(out.find("ALTIMETER (INCHES)  : -1797693134862315708145274237317043567980"),
            std::string::npos);
  EXPECT_NE(out.find("SLP (hPa)           : -340282346638528859811704183484516925440.0\n"),
            std::string::npos);
  // The text fills its 8 bytes without a NUL, and the times must still follow on the same line.
  EXPECT_NE(out.find("RECENT WEATHER      : XXXXXXXX BEG_hh = -2147483648 BEG_mm = -2147483648"
                     " END_hh = -2147483648 END_mm = -2147483648\n"),
            std::string::npos);
  EXPECT_NE(out.find("TORNADIC ACTVTY TYPE: XXXXXXXXXXXXXXX\n"), std::string::npos);
}

TEST(Printer, BufferFormTruncatesAndReportsTheWholeLength) {
  DecodedMetar m = blankRecord();
  setText(m.stationId, "KXYZ");
  const std::string whole = formatDcdMETAR(m);
  // The capacities lie around the edges: nothing fits, only the terminator fits, a cut inside the
  // banner, one byte too few, an exact fit, and room to spare.
  for (const std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{10}, whole.size(),
                                whole.size() + 1, whole.size() + 50}) {
    // The extra byte behind the stated capacity is a marker. At capacity 0 it is the whole buffer
    // and must stay untouched.
    std::vector<char> buf(cap + 1, '#');
    EXPECT_EQ(formatDcdMETAR(m, buf.data(), cap), whole.size());
    if (cap > 0) {
      // One byte of the capacity belongs to the terminator. Capacity 10 keeps 9 characters and
      // puts the NUL at index 9, and capacity 1 leaves an empty string.
      const std::size_t kept = std::min(cap - 1, whole.size());
      EXPECT_EQ(std::string(buf.data(), kept), whole.substr(0, kept));
      EXPECT_EQ(buf[kept], '\0');
    }
    EXPECT_EQ(buf[cap], '#');  // nothing written past the capacity
  }
}

// A buffer that holds the longest print-out is written in place: nothing past the
// terminator may change, whatever the texts leave unused in their fields and however
// short the numbers are.
TEST(Printer, BufferFormWritesNothingPastTheTerminator) {
  DecodedMetar shortTexts = blankRecord();
  std::memset(shortTexts.tornadicType, 'x', sizeof shortTexts.tornadicType);
  setText(shortTexts.tornadicType, "T");  // the last text row before the closing lines
  std::memset(shortTexts.obscurAloftSkyCond, 'y', sizeof shortTexts.obscurAloftSkyCond);
  // The row prints "yyy", and the y bytes after the NUL remain in the field. A copy of the whole
  // field that is shortened afterwards could leave some of them behind the end of the output.
  shortTexts.obscurAloftSkyCond[3] = '\0';
  shortTexts.maxVrblWindDir = 7;  // a one-digit number on the last row
  for (const DecodedMetar& m : {blankRecord(), longestRecord(), shortTexts}) {
    const std::string whole = formatDcdMETAR(m);
    for (const std::size_t cap : {kMaxPrintout, kMaxPrintout + 1}) {
      std::vector<char> buf(cap, '#');
      EXPECT_EQ(formatDcdMETAR(m, buf.data(), cap), whole.size());
      // Building the string from the pointer stops at the first NUL, so this also proves that the
      // terminator lies directly behind the text.
      EXPECT_EQ(std::string(buf.data()), whole);
      // Behind the text and its terminator, cap - size - 1 bytes are left, and each must still be
      // '#'. The count includes bytes inside the capacity, which a caller might expect to be
      // scratch space.
      EXPECT_EQ(
          std::count(buf.begin() + static_cast<std::ptrdiff_t>(whole.size()) + 1, buf.end(), '#'),
          static_cast<std::ptrdiff_t>(cap - whole.size() - 1));
    }
  }
}

TEST(Printer, PrintWritesTheFormattedBytes) {
  for (const DecodedMetar& m : {blankRecord(), longestRecord()}) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // tmpfile opens in binary mode, so newlines are not translated and the bytes can be compared
    // directly.
    PrintDcdMETAR(m, f);
    // C requires repositioning between writing to a stream and reading from it. Rewinding also
    // brings the reading back to the first byte.
    std::rewind(f);
    std::string written;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) written.append(chunk, n);
    std::fclose(f);
    EXPECT_EQ(written, formatDcdMETAR(m));
  }
}

// Random bytes give texts without a NUL, flags of odd values, nans, infinities and extreme numbers
// in combinations that the other tests do not set up. The fixed seed makes a failing record come
// back on the next run.
TEST(Printer, AnyBytesInTheRecordPrintWithinBounds) {
  std::mt19937 rng(99);
  for (int i = 0; i < 2000; ++i) {
    DecodedMetar m;
    auto* bytes = reinterpret_cast<unsigned char*>(&m);
    for (std::size_t k = 0; k < sizeof m; ++k) bytes[k] = static_cast<unsigned char>(rng());
    char buf[kMaxPrintout];
    const std::size_t n = formatDcdMETAR(m, buf, sizeof buf);
    // The returned length is that of the whole text, so a value below kMaxPrintout proves that
    // nothing was cut. It must hold before buf[n] is read in the next line, which is why this is
    // an ASSERT.
    ASSERT_LT(n, kMaxPrintout);
    ASSERT_EQ(buf[n], '\0');
  }
}

}  // namespace
}  // namespace skyglean
