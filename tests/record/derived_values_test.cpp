/*
 * Checks the values worked out from a decoded report: wind, visibility, ceiling, pressure,
 * humidity, flight category and ISO time. The reports go through the real decoder first, so a
 * failure here can come from the decoding as well as from the derivation. Fields are set by hand
 * only for what a report does not carry, its year and month, or for a mix of groups that is easier
 * to build that way. An empty optional means that the report does not support the value, which the
 * tests keep apart from a true zero.
 */
#include "record/derived_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "skyglean/decode.h"
#include "skyglean/observation_time.h"

namespace skyglean::derived {
namespace {

DecodedMetar decoded(std::string_view report) {
  DecodedMetar m;
  // EXPECT and not ASSERT, because ASSERT leaves with a bare return, which a function returning a
  // value cannot have. A report that fails to decode is therefore noted, and the caller goes on
  // with whatever the record holds.
  EXPECT_EQ(DcdMETAR(report, m), kDecodeOk) << report;
  return m;
}

std::string categoryOf(std::string_view report) {
  const std::optional<DerivedText> c = flightCategoryName(decoded(report));
  // The view points into the local optional, so the text is copied before that goes away. A
  // missing category becomes "none", which lets the tables expect it like any other text.
  return c ? std::string(c->view()) : "none";
}

TEST(DerivedValues, WindInKnotsFromEachUnit) {
  struct Case {
    std::string_view wind;
    std::optional<int> speed, gust;
  };
  // The first element names its type because the list's type is deduced from it; the bare braces
  // that follow then convert to Case. Results are rounded to the nearest knot, not cut: 5 m/s is
  // 9.72 and gives 10, while 10 m/s is 19.44 and gives 19. A calm wind is a speed of 0, not a
  // missing one.
  for (const Case c : {Case{"27015G25KT", 15, 25},
                       {"27010MPS", 19, std::nullopt},  // 19.44
                       {"27005G13MPS", 10, 25},         // 9.72, 25.27
                       {"27020KMH", 11, std::nullopt},  // 10.80
                       {"VRB01MPS", 2, std::nullopt},   // 1.94
                       {"00000KT", 0, std::nullopt}}) {
    const DecodedMetar m = decoded("KXYZ 121756Z " + std::string(c.wind));
    EXPECT_EQ(windSpeedKnots(m), c.speed) << c.wind;
    EXPECT_EQ(windGustKnots(m), c.gust) << c.wind;
  }
  // Without a wind group the speed is empty, unlike the 0 of a calm wind.
  EXPECT_EQ(windSpeedKnots(decoded("KXYZ 121756Z 10SM")), std::nullopt);
}

TEST(DerivedValues, VisibilityInMetresFromWhicheverGroup) {
  struct Case {
    std::string_view groups;
    std::optional<int> metres;
    std::optional<bool> tenKm;
  };
  // A statute mile is 1609.344 m, so 10SM is 16093.44 and gives 16093, and 1/16SM is 100.58 and
  // gives 101. A value marked as less than a quarter mile gives 0, not 402. The flag is not a
  // comparison of the metres with 10000: 10SM and 10KM both reach that distance and still give
  // false, while 9999 and CAVOK give true. With no visibility at all, both answers are empty.
  for (const Case c : {Case{"10SM", 16093, false},
                       {"1/16SM", 101, false},
                       {"1 1/2SM", 2414, false},
                       {"M1/4SM", 0, false},
                       {"0800", 800, false},
                       {"9999", 10000, true},
                       {"CAVOK", 10000, true},
                       {"CAVOK 4000", 4000, false},  // the group, not CAVOK
                       {"10KM", 10000, false},
                       {"BKN020", std::nullopt, std::nullopt}}) {
    const DecodedMetar m = decoded("KXYZ 121756Z " + std::string(c.groups));
    EXPECT_EQ(visibilityMetres(m), c.metres) << c.groups;
    EXPECT_EQ(visibility10kmOrMore(m), c.tenKm) << c.groups;
  }
  // Statute miles first, where a report has a metric group too.
  DecodedMetar both = decoded("KXYZ 121756Z 9999");
  // The decoded 9999 alone would give 10000 and true. With miles set beside it, both functions
  // must follow the miles, so the two answers cannot come from different groups.
  both.prevailVsbySM = 10;
  EXPECT_EQ(visibilityMetres(both), 16093);
  EXPECT_EQ(visibility10kmOrMore(both), false);
}

TEST(DerivedValues, CeilingIsTheLowestBrokenOrOvercastLayerOrTheVerticalVisibility) {
  struct Case {
    std::string_view sky;
    std::optional<int> feet;
  };
  // Heights are in hundreds of feet. In the first case FEW005 and SCT010 are lower but do not
  // count, and OVC008 beats BKN025 although it stands later, so the search cannot stop at the
  // first broken layer. OVC000 is a ceiling of 0 feet, not a missing one.
  for (const Case c : {Case{"FEW005 SCT010 BKN025 OVC008", 800},
                       {"BKN040 OVC100", 4000},
                       {"OVC000", 0},
                       {"VV002", 200},
                       {"VV999", 99900},
                       {"OVC999", 99900},
                       {"FEW005 SCT010", std::nullopt},
                       {"3CU020", std::nullopt},
                       {"CLR", std::nullopt},
                       {"CAVOK", std::nullopt}}) {
    EXPECT_EQ(ceilingFeet(decoded("KXYZ 121756Z 10SM " + std::string(c.sky))), c.feet) << c.sky;
  }
}

TEST(DerivedValues, PressureInHectopascalsFromEitherAltimeterGroup) {
  struct Case {
    std::string_view group;
    std::optional<double> hpa;
  };
  // A2992 stands for 29.92 inches of mercury; at about 33.864 hPa to the inch that is 1013.2. A Q
  // group is already in hectopascals and needs no conversion.
  for (const Case c : {Case{"A2992", 1013.2},
                       {"Q1013", 1013.0},
                       {"Q0998 A2947", 998.0},
                       {"A3100", 1049.8},
                       {"SLP132", std::nullopt}}) {
    const std::optional<double> v =
        pressureHectopascals(decoded("KXYZ 121756Z " + std::string(c.group)));
    // Stops the test when only one side has a value, so checking v alone is enough before both are
    // dereferenced below.
    ASSERT_EQ(v.has_value(), c.hpa.has_value()) << c.group;
    if (v) {
      EXPECT_NEAR(*v, *c.hpa, 0.05) << c.group;
    }
  }
}

// Against common humidity tables (18 and 12 degrees: 68 %; 30 and 10: 29 %).
TEST(DerivedValues, RelativeHumidityFromTenthsWhenTheRemarksGiveThem) {
  struct Case {
    std::string_view groups;
    std::optional<double> percent;
  };
  // The T group gives 18.3 and 12.2 degrees, which makes 67.6 percent against 68.0 from the whole
  // degrees; the tolerance of 0.05 is tight enough to tell which pair was used. A dew point of 14
  // at 12 degrees would come to about 114 percent, so no value is given.
  for (const Case c : {Case{"18/12", 68.0},
                       {"18/12 RMK T01830122", 67.6},  // the tenths win
                       {"20/20", 100.0},
                       {"M05/M10", 68.0},
                       {"30/10", 28.9},
                       {"12/14", std::nullopt},  // a dew point above the temperature
                       {"12/", std::nullopt}}) {
    const std::optional<double> v =
        relativeHumidity(decoded("KXYZ 121756Z " + std::string(c.groups)));
    ASSERT_EQ(v.has_value(), c.percent.has_value()) << c.groups;
    if (v) {
      EXPECT_NEAR(*v, *c.percent, 0.05) << c.groups;
    }
  }
}

TEST(DerivedValues, FlightCategoryAtTheBoundsOfCeilingAndVisibility) {
  struct Case {
    std::string_view groups;
    std::string_view category;
  };
  // The worse of ceiling and visibility decides. Ceilings below 500 feet are LIFR, below 1000 IFR,
  // up to and including 3000 MVFR; visibilities below 1 mile are LIFR, below 3 IFR, up to and
  // including 5 MVFR. Metres are compared as unrounded miles: 1600 m is 0.99 and stays LIFR. A sky
  // group without a ceiling puts no limit on the category, but no sky group at all leaves it
  // unknown. LIFR stands alone because the missing half could not make it worse.
  for (const Case c : {Case{"10SM OVC004", "LIFR"},
                       {"10SM OVC005", "IFR"},
                       {"10SM OVC009", "IFR"},
                       {"10SM OVC010", "MVFR"},
                       {"10SM OVC030", "MVFR"},
                       {"10SM OVC031", "VFR"},
                       {"3/4SM CLR", "LIFR"},
                       {"1SM CLR", "IFR"},
                       {"2 3/4SM CLR", "IFR"},
                       {"3SM CLR", "MVFR"},
                       {"5SM CLR", "MVFR"},
                       {"6SM CLR", "VFR"},
                       {"1600 NSC", "LIFR"},  // 0.99 statute miles
                       {"9999 NSC", "VFR"},   // no significant cloud: no ceiling
                       {"6000 NCD", "MVFR"},  // 3.73 statute miles
                       {"1700 SCT010", "IFR"},
                       {"4800 FEW040", "IFR"},  // 2.98 statute miles
                       {"5000 FEW040", "MVFR"},
                       {"9999 FEW040", "VFR"},
                       {"CAVOK", "VFR"},
                       {"1SM OVC002", "LIFR"},  // the lower of the two
                       {"6SM BKN008", "IFR"},
                       // One of the two missing: only a LIFR stands.
                       {"10SM", "none"},
                       {"1/2SM", "LIFR"},
                       {"CLR", "none"},
                       {"OVC003", "LIFR"},
                       {"OVC007", "none"}})
    EXPECT_EQ(categoryOf("KXYZ 121756Z " + std::string(c.groups)), c.category) << c.groups;
}

// Fifty reports of the real-world corpus, their categories worked out by hand from
// the report's own groups.
TEST(DerivedValues, FlightCategoryOfRealReportsAsCountedByHand) {
  struct Case {
    std::string_view report;
    std::string_view category;
  };
  // Whole reports bring in trends, remarks and runway ranges, and automatic stations with groups
  // left out. KMYP has no visibility, but OVC002 settles it as LIFR; PAVD has 10SM and no sky
  // group, so it gets none; PAMY is VFR because SCT008 is no ceiling and BKN090 is.
  constexpr Case kCases[] = {
      {"KADW 180758Z 27005KT 10SM BKN048 02/M06 A3008", "VFR"},
      {"ROTM 180758Z 03012KT 9999 SCT040 BKN070 15/07 A3033", "VFR"},
      {"KQBF 180746Z AUTO 01005KT 4800 HZ CLR 22/M02 A3001", "IFR"},
      {"K5SM 180758Z AUTO 00000KT 7SM -SN BKN002 OVC007 A3002", "LIFR"},
      {"KMYP 180757Z AUTO OVC002 M09/M11 A3007 RMK AO2 PWINO", "LIFR"},
      {"DIAP 180757Z VRB02KT 6000 BKN011 27/26 Q1011 NOSIG", "MVFR"},
      {"CZVL 180757Z AUTO 19003KT 160V240 1SM R26/P6000FT/D BR OVC002 M07/M08 A2983", "LIFR"},
      {"CYVO 180757Z AUTO 33010KT 5SM -SN FEW012 BKN034 OVC060 M08/M10 A2995", "MVFR"},
      {"CYWE 180757Z AUTO 12008KT 9SM -SN OVC007 M16/M18 A2967", "IFR"},
      {"CYXS 180756Z AUTO 01003KT 1 3/4SM -SN SCT003 OVC012 M02/M02 A2980", "IFR"},
      {"CWLY 180756Z AUTO VRB02KT 3/4SM BR FEW014 BKN020 OVC027 00/M00 A2993", "LIFR"},
      {"KSPD 180756Z AUTO 32012KT M03/M04 A3000 RMK AO1 SLP166 T10331039", "none"},
      {"KNSE 180756Z AUTO 34003KT CLR 06/03 A3018 RMK AO2 SLP208 T00560033 $", "none"},
      {"CBBC 272200Z AUTO 33003KT 230V040 3/8SM FG 00/00 A3041 RMK VIS VRB 1/8-2", "LIFR"},
      {"PASK 180756Z AUTO 06009KT 9SM FEW028 OVC065 M08/M09 A2970 RMK AO1", "VFR"},
      {"LFBG 180730Z AUTO 27008KT 9999 OVC004 12/12 Q1025", "LIFR"},
      {"LFBC 180730Z AUTO 29010KT 260V320 3800 DZ BR FEW007 BKN013 OVC020 13/13 Q1027", "IFR"},
      {"LFRL 180730Z AUTO 26014KT 9999 -RADZ BKN007 OVC011 11/11 Q1021", "IFR"},
      {"AYPY 272200Z 33002KT 9999 FEW050 29/24 Q1007", "VFR"},
      {"PAMY 180756Z AUTO 15013KT 10SM SCT008 BKN090 M02/M06 A2940 RMK AO1", "VFR"},
      {"LBSF 180730Z VRB01MPS 0250 R27/0275D FG VV002 02/02 Q1016 TEMPO 0400 FG", "LIFR"},
      {"UKDE 180700Z 32001MPS 0100 R20/0250N FG VV001 07/07 Q1012 20290350 NOSIG", "LIFR"},
      {"KBKV 180753Z AUTO 00000KT 1/4SM FG VV001 05/04 A3017 RMK AO2 SLP215", "LIFR"},
      {"KMNZ 180735Z AUTO 13006KT 1/4SM FG OVC003 08/08 A3011 RMK AO2 T00750075", "LIFR"},
      {"PATL 180755Z AUTO 11006KT 2 1/2SM BR OVC003 M10/M11 A2963 RMK AO2 SLP059", "LIFR"},
      {"KCAG 180753Z AUTO 25004KT 1/2SM FZFG VV003 M03/M04 A3006 RMK AO2 SLP214", "LIFR"},
      {"KGBD 180755Z AUTO 08004KT 2 1/2SM SCT006 BKN027 OVC045 M02/M05 A3013", "IFR"},
      {"LZKZ 272200Z 19002KT CAVOK 05/04 Q1009 NOSIG", "VFR"},
      {"PAVD 180756Z 00000KT 10SM 00/M03 A2965 RMK AO1", "none"},
      {"OIBB 180700Z 03008KT 2500 BR BKN020 15/13 Q1023 A3022", "IFR"},
      {"EGPA 231120Z 11008KT 4000 BR FEW001 OVC003 12/11 Q1004", "LIFR"},
      {"LTAP 272150Z 00000KT 7000 FEW030 M00/M01 Q1023 NOSIG", "MVFR"},
      {"LBPD 180733Z 00000MPS 1900 BR SCT060 06/05 Q1016 R99/19//95 NOSIG", "IFR"},
      {"LGKV 180750Z 00000KT 6000 FEW006 10/10 Q1016", "MVFR"},
      {"KVIH 180753Z AUTO 07003KT 3SM -SN BR OVC032 M01/M02 A3021 RMK AO2", "MVFR"},
      {"KSME 180735Z AUTO 00000KT 5SM BR CLR M04/M04 A3027 RMK AO2", "MVFR"},
      {"KBKN 180755Z AUTO 10005KT 5SM BR OVC004 01/01 A3013 RMK AO2", "LIFR"},
      {"KFZY 180754Z AUTO 28013KT 4SM -SN OVC012 01/M02 A2993 RMK AO2 SLP141", "MVFR"},
      {"KGRR 180753Z AUTO 27007KT 10SM BKN020 OVC025 M02/M05 A3022 RMK AO2", "MVFR"},
      {"KIWD 180755Z AUTO 00000KT 10SM OVC014 M05/M06 A3025 RMK AO1", "MVFR"},
      {"KHFJ 180735Z AUTO 12006KT 3SM -DZ OVC005 00/00 A3015 RMK AO2", "IFR"},
      {"PAVL 180753Z AUTO 16012KT 10SM OVC007 M06/M07 A2964 RMK AO2 SLP037", "IFR"},
      {"KPNC 180753Z AUTO 09006KT 8SM OVC006 02/01 A3014 RMK AO2 SLP212", "IFR"},
      {"PAFE 180756Z AUTO 08003KT 10SM BKN030 OVC038 03/M01 A2968 RMK AO1", "MVFR"},
      {"SARP 180700Z 16004KT 9999 21/20 Q1011", "none"},
      {"KLKR 180755Z AUTO 00000KT 3SM +RA CLR 02/02 A3011 RMK AO2", "MVFR"},
      {"EGPF 180750Z 23013KT 5000 RA SCT010 BKN015 11/10 Q0993 REDZ", "MVFR"},
      {"EDDF 180750Z 19010KT 4800 -DZ BKN003 OVC004 08/08 Q1013 BECMG 6000", "LIFR"},
      {"ESMX 180750Z 19009KT 1600 -DZ OVC002 03/03 Q0999", "LIFR"},
      {"KNBC 180756Z AUTO 00000KT 10SM CLR 07/04 A3011 RMK AO2 SLP196 T00670044", "VFR"},
  };
  // Keeps the table at the fifty reports promised above: a row added or dropped stops the build.
  static_assert(std::size(kCases) == 50);
  for (const Case& c : kCases) EXPECT_EQ(categoryOf(c.report), c.category) << c.report;
}

TEST(DerivedValues, TimeInIso8601WhereTheMonthIsKnown) {
  DecodedMetar m = decoded("KXYZ 010155Z");
  // The report itself gives only day, hour and minute, so there is no full date until the month
  // has been set.
  EXPECT_EQ(observationTime(m), std::nullopt);
  ASSERT_TRUE(setObservationMonth(m, 2022, 10));
  const std::optional<DerivedText> t = observationTime(m);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->view(), "2022-10-01T01:55Z");

  // A day the month does not have, and a report without its time, give none.
  DecodedMetar late = decoded("KXYZ 311200Z");
  // Set directly because setObservationMonth refuses April for a day 31 and would leave the year
  // and month missing. This way observationTime meets the impossible date and has to reject it
  // itself.
  late.obYear = 2026;
  late.obMonth = 4;
  EXPECT_EQ(observationTime(late), std::nullopt);
  DecodedMetar untimed = decoded("KXYZ 10SM");
  // Year and month are filled in, so the absent time group is the only reason left for an empty
  // result.
  untimed.obYear = 2026;
  untimed.obMonth = 4;
  EXPECT_EQ(observationTime(untimed), std::nullopt);
}

}  // namespace
}  // namespace skyglean::derived
