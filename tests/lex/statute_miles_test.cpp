// The one reader of distances in statute miles, held against every shape the body and
// the remarks read: first the reader in the form of each place, then each shape in a
// whole report, read by the decoder of the place it stands in.
#include "lex/statute_miles.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "skyglean/decode.h"

namespace skyglean {
namespace {

constexpr float kIntMax = static_cast<float>(INT_MAX);

TEST(StatuteMiles, ReadsTheFractionInTheFormOfItsPlace) {
  struct Case {
    const char* text;
    FractionForm form;
    std::optional<float> value;
    const char* afterUnit;
  } const cases[] = {
      // The body: figures on both sides, then SM; whatever follows the unit is left.
      {"1/2SM", kMilesWithUnit, 0.5f, ""},
      {"3/16SM", kMilesWithUnit, 0.1875f, ""},
      {"11/2SM", kMilesWithUnit, 5.5f, ""},
      {"1/2SMKM", kMilesWithUnit, 0.5f, "KM"},
      {"/2SM", kMilesWithUnit, std::nullopt, ""},
      {"1/SM", kMilesWithUnit, std::nullopt, ""},
      {"1/2", kMilesWithUnit, std::nullopt, ""},
      {"1/2KM", kMilesWithUnit, std::nullopt, ""},
      {"1/2XSM", kMilesWithUnit, std::nullopt, ""},
      {"1A/2SM", kMilesWithUnit, std::nullopt, ""},
      {"M1/4SM", kMilesWithUnit, std::nullopt, ""},
      {"1/2/3SM", kMilesWithUnit, std::nullopt, ""},
      // The remarks: the fraction is the whole group; an empty side reads as 0.
      {"3/4", kFractionGroup, 0.75f, ""},
      {"1/3", kFractionGroup, 1.0f / 3.0f, ""},
      {"/2", kFractionGroup, 0.0f, ""},
      {"3/", kFractionGroup, std::nullopt, ""},
      {"/", kFractionGroup, std::nullopt, ""},
      {"1/2SM", kFractionGroup, std::nullopt, ""},
      {"1/2/3", kFractionGroup, std::nullopt, ""},
      {"M1/4", kFractionGroup, std::nullopt, ""},
      {"1 /2", kFractionGroup, std::nullopt, ""},
      // The variable visibility's lower bound: the fraction, V, and the upper bound.
      {"1/2V2", kFractionBeforeV, 0.5f, "2"},
      {"1/2V3/4", kFractionBeforeV, 0.5f, "3/4"},
      {"/4V", kFractionBeforeV, 0.0f, ""},
      {"1/2", kFractionBeforeV, std::nullopt, ""},
      {"1V2", kFractionBeforeV, std::nullopt, ""},
      // A zero denominator is no fraction in any form: it must not become an infinity.
      {"1/0SM", kMilesWithUnit, std::nullopt, ""},
      {"0/0SM", kMilesWithUnit, std::nullopt, ""},
      {"1/00SM", kMilesWithUnit, std::nullopt, ""},
      {"1/0", kFractionGroup, std::nullopt, ""},
      {"1/V2", kFractionBeforeV, std::nullopt, ""},
      // Digit runs beyond 32 bits clamp and stay finite.
      {"99999999999/99999999999SM", kMilesWithUnit, 1.0f, ""},
      {"1/99999999999SM", kMilesWithUnit, 1.0f / kIntMax, ""},
      {"99999999999/3", kFractionGroup, kIntMax / 3.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Fraction> f = readFraction(c.text, c.form);
    ASSERT_EQ(f.has_value(), c.value.has_value());
    EXPECT_EQ(fractionValue(c.text, c.form), c.value);
    if (f) {
      EXPECT_EQ(f->value, *c.value);
      EXPECT_EQ(f->afterUnit, c.afterUnit);
    }
  }
}

TEST(StatuteMiles, ReadsWholeMilesAsARunOfFigures) {
  struct Case {
    const char* text;
    std::size_t minFigures;
    std::optional<int> value;
  } const cases[] = {
      {"10", 1, 10},
      {"0", 1, 0},
      {"007", 1, 7},
      {"", 1, std::nullopt},
      {"", 0, 0},
      {"1A", 1, std::nullopt},
      {"-1", 1, std::nullopt},
      {"1/2", 0, std::nullopt},
      {"99999999999", 1, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readWholeMiles(c.text, c.minFigures), c.value);
  }
}

// The places differ in how they add a whole number and a fraction; for the values reports
// carry the two agree.
TEST(StatuteMiles, SumsInSinglePrecisionOrRoundedOnce) {
  for (const Summing how : {Summing::InSinglePrecision, Summing::RoundedOnce}) {
    EXPECT_EQ(wholeAndFraction(1, 0.5f, how), 1.5f);
    EXPECT_EQ(wholeAndFraction(999, 1.0f / 3.0f, how), 999.0f + 1.0f / 3.0f);
  }
  // 16777217 is no float: added in single precision it is rounded before the sum.
  EXPECT_EQ(wholeAndFraction(16777217, 0.5f, Summing::InSinglePrecision), 16777216.0f);
  EXPECT_EQ(wholeAndFraction(16777217, 0.5f, Summing::RoundedOnce), 16777218.0f);
}

// Every shape as a whole report carries it, read by the decoder of its place: the body's
// visibility, the tower, surface, variable, second-site and sector visibilities and the
// hail size. A field left missing is a refusal.
TEST(StatuteMiles, EachShapeReadsTheSameInTheBodyAndTheRemarks) {
  constexpr std::optional<float> kRefused = std::nullopt;
  using Field = float DecodedMetar::*;
  struct Case {
    const char* body;
    const char* remarks;
    Field field;
    std::optional<float> value;
  } const cases[] = {
      // Whole miles.
      {"10SM", "", &DecodedMetar::prevailVsbySM, 10.0f},
      {"99999999999SM", "", &DecodedMetar::prevailVsbySM, kIntMax},
      {"10SM", "TWR VIS 2", &DecodedMetar::towerVsby, 2.0f},
      {"10SM", "VIS NE 2", &DecodedMetar::sectorVsby, 2.0f},
      {"10SM", "VIS NE2 AO2", &DecodedMetar::sectorVsby, 2.0f},
      {"10SM", "VIS NE2", &DecodedMetar::sectorVsby, kRefused},
      {"10SM", "VIS 2 RY11", &DecodedMetar::vsby2ndSite, 2.0f},
      {"10SM", "GR 1", &DecodedMetar::hailSize, 1.0f},
      // A unit right after the figures only.
      {"10XSM", "", &DecodedMetar::prevailVsbySM, kRefused},
      {"10XKM", "", &DecodedMetar::prevailVsbyKM, kRefused},
      {"10KM", "", &DecodedMetar::prevailVsbyKM, 10.0f},
      // n/d.
      {"1/2SM", "", &DecodedMetar::prevailVsbySM, 0.5f},
      {"3/16SM", "", &DecodedMetar::prevailVsbySM, 0.1875f},
      {"/2SM", "", &DecodedMetar::prevailVsbySM, kRefused},
      {"1/2KM", "", &DecodedMetar::prevailVsbyKM, kRefused},
      {"10SM", "TWR VIS 3/4", &DecodedMetar::towerVsby, 0.75f},
      {"10SM", "TWR VIS /2", &DecodedMetar::towerVsby, 0.0f},
      {"10SM", "TWR VIS 1/2SM", &DecodedMetar::towerVsby, kRefused},
      {"10SM", "VIS NE 1/2", &DecodedMetar::sectorVsby, 0.5f},
      {"10SM", "VIS 3/4 RY11", &DecodedMetar::vsby2ndSite, 0.75f},
      {"10SM", "GR 3/4", &DecodedMetar::hailSize, 0.75f},
      // w n/d in two groups.
      {"1 1/2SM", "", &DecodedMetar::prevailVsbySM, 1.5f},
      {"999 1/3SM", "", &DecodedMetar::prevailVsbySM, 999.0f + 1.0f / 3.0f},
      {"10SM", "TWR VIS 1 1/2", &DecodedMetar::towerVsby, 1.5f},
      {"10SM", "SFC VIS 2 1/4", &DecodedMetar::surfaceVsby, 2.25f},
      {"10SM", "VIS NE 2 1/2", &DecodedMetar::sectorVsby, 2.5f},
      {"10SM", "VIS NE2 1/2", &DecodedMetar::sectorVsby, 2.5f},
      {"10SM", "VIS 1 1/2 RY11", &DecodedMetar::vsby2ndSite, 1.5f},
      {"10SM", "GR 1 3/4", &DecodedMetar::hailSize, 1.75f},
      // Less than a fraction: 0 in the body and the visibility remarks, and the hail's
      // M1/4 (an eighth of an inch).
      {"M1/4SM", "", &DecodedMetar::prevailVsbySM, 0.0f},
      {"<1/4SM", "", &DecodedMetar::prevailVsbySM, 0.0f},
      {"M1/8SM", "", &DecodedMetar::prevailVsbySM, 0.0f},
      {"10SM", "GR M1/4", &DecodedMetar::hailSize, 0.125f},
      {"10SM", "TWR VIS M1/4", &DecodedMetar::towerVsby, 0.0f},
      {"10SM", "SFC VIS M1/4", &DecodedMetar::surfaceVsby, 0.0f},
      {"10SM", "VIS M1/4V3", &DecodedMetar::minVsbyVar, 0.0f},
      {"10SM", "VIS M1/4V3", &DecodedMetar::maxVsbyVar, 3.0f},
      // Zero denominators: no value, and the whole number stands alone.
      {"1/0SM", "", &DecodedMetar::prevailVsbySM, kRefused},
      {"1 1/0SM", "", &DecodedMetar::prevailVsbySM, kRefused},
      {"10SM", "TWR VIS 1/0", &DecodedMetar::towerVsby, kRefused},
      {"10SM", "SFC VIS 1 1/0", &DecodedMetar::surfaceVsby, 1.0f},
      {"10SM", "VIS NE 2 1/0", &DecodedMetar::sectorVsby, 2.0f},
      {"10SM", "VIS 1/0V2", &DecodedMetar::minVsbyVar, kRefused},
      // Kilometres with a bar behind the unit read up to an SM further on.
      {"10KM/2SM", "", &DecodedMetar::prevailVsbyKM, 5.0f},
      {"10KM/2", "", &DecodedMetar::prevailVsbyKM, kRefused},
      // The bounds of a variable visibility: the upper one is whole miles, with at most
      // three figures, and an optional fraction in the next group, or a fraction alone.
      {"10SM", "VIS 1/2V2", &DecodedMetar::minVsbyVar, 0.5f},
      {"10SM", "VIS 1/2V2", &DecodedMetar::maxVsbyVar, 2.0f},
      {"10SM", "VIS 1 1/2V2 1/2", &DecodedMetar::minVsbyVar, 1.5f},
      {"10SM", "VIS 1 1/2V2 1/2", &DecodedMetar::maxVsbyVar, 2.5f},
      {"10SM", "VIS 1V3", &DecodedMetar::maxVsbyVar, 3.0f},
      {"10SM", "VIS 1/2V3/4", &DecodedMetar::minVsbyVar, 0.5f},
      {"10SM", "VIS 1/2V3/4", &DecodedMetar::maxVsbyVar, 0.75f},
      {"10SM", "VIS 12/34V5", &DecodedMetar::minVsbyVar, kRefused},
      {"10SM", "VIS 1/2V1000", &DecodedMetar::minVsbyVar, kRefused},
      // Whole miles in the millions: the places keep their own sums (see above).
      {"10SM", "TWR VIS 16777217 1/2", &DecodedMetar::towerVsby, 16777218.0f},
      {"10SM", "VIS NE 16777217 1/2", &DecodedMetar::sectorVsby, 16777216.0f},
  };
  for (const auto& c : cases) {
    const std::string report = std::string("METAR KXYZ 011200Z 00000KT ") + c.body +
                               (*c.remarks ? std::string(" RMK ") + c.remarks : std::string());
    SCOPED_TRACE(report);
    DecodedMetar m;
    ASSERT_EQ(DcdMETAR(report, m), kDecodeOk);
    if (c.value) {
      EXPECT_EQ(m.*c.field, *c.value);
    } else {
      EXPECT_TRUE(isMissing(m.*c.field));
    }
  }
}

}  // namespace
}  // namespace skyglean
