// The remarks walk: the order the decoders are offered a group in, the discarding of
// repeated remarks, and the hand-over after a decoder moved past a keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remarks/decoders.h"
#include "remarks/weather_codes.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

constexpr const char* kBody = "METAR KXYZ 121756Z 27015KT 10SM FEW040 18/12 A2992";
constexpr float MF = MISSING_FLOAT;

DecodedMetar withRemarks(const std::string& remarks, const char* body = kBody) {
  DecodedMetar m;
  EXPECT_EQ(DcdMETAR(std::string(body) + " " + remarks, m), kDecodeOk);
  return m;
}

TEST(DcdRemarks, RmkAsTheLastGroupDecodesNothing) {
  const DecodedMetar m = withRemarks("RMK");
  EXPECT_EQ(m.altInHgPresent, 1);
  EXPECT_EQ(m.autoIndicator[0], '\0');
}

TEST(DcdRemarks, DecodingStartsAfterTheFirstRmk) {
  const DecodedMetar m = withRemarks("RMK AO2 RMK PRESFR");
  EXPECT_EQ(textOf(m.autoIndicator), "AO2");
  EXPECT_EQ(m.presfr, 1);
}

TEST(DcdRemarks, ARepeatedRemarkIsDiscardedWhole) {
  EXPECT_EQ(withRemarks("RMK PRESFR").presfr, 1);
  EXPECT_EQ(withRemarks("RMK PRESFR PRESFR").presfr, 0);
  EXPECT_EQ(withRemarks("RMK PRESFR PRESFR PRESFR").presfr, 0);
  EXPECT_EQ(withRemarks("RMK AO2 AO1").autoIndicator[0], '\0');

  const DecodedMetar pk = withRemarks("RMK PK WND 28045/15 PK WND 27050/1620");
  EXPECT_EQ(pk.pkWndDir, MAXINT);
  EXPECT_EQ(pk.pkWndSpeed, MAXINT);
  EXPECT_EQ(pk.pkWndHour, MAXINT);  // only the second one carried an hour
  EXPECT_EQ(pk.pkWndMinute, MAXINT);
}

// One row per counted decoder, in the order of the walk: each remark alone shows in the
// print-out, and together (two or more acceptances of one decoder) they put back every
// field the decoder sets, including those only one of them carried.
TEST(DcdRemarks, EveryCountedDecoderDiscardsItsWholeRemarkWhenItRepeats) {
  struct Case {
    const char* decoder;
    std::vector<const char*> remarks;
  };
  const Case cases[] = {
      {"Tornadic", {"TORNADO B1530E1600 6 NE MOV E", "FUNNEL CLOUD VC STN"}},
      {"AutoStationType", {"AO2", "A01A"}},
      {"PeakWind", {"PK WND 28045/1530", "PK WND 27050/15"}},
      {"WindShift", {"WSHFT 1530 FROPA", "WSHFT 30"}},
      {"TowerVsby", {"TWR VIS 1 1/2", "TWR VIS 3"}},
      {"SurfaceVsby", {"SFC VIS 1/4", "SFC VIS 2"}},
      {"VariableVsby", {"VIS 1/2V2", "VIS 1V3"}},
      {"Vsby2ndSite", {"VIS 2 RY11", "VIS 3/4 RY22"}},
      {"Lightning", {"OCNL LTGCGICCCCA DSNT NE", "FRQ LTG AP", "CNS LTG VC", "LTG OHD", "VCTS"}},
      {"TsLocation", {"TS SE MOV NE", "TS N"}},
      {"VariableCeiling", {"CIG 005V010", "CIG 010V020"}},
      {"Cig2ndSite", {"CIG 002 RY11", "CIG 003 RY22"}},
      {"Presfr", {"PRESFR", "PRESFR"}},
      {"Presrr", {"PRESRR", "PRESRR"}},
      {"SeaLevelPressure", {"SLP132", "SLPNO"}},
      {"SectorVsby", {"VIS NW1 1/4", "VIS SW1 1/2", "VIS NE 1 1/2", "VIS SW 15"}},
      {"Hail", {"GR 1 3/4", "GS"}},
      {"Virga", {"VIRGA SW", "VIRGA"}},
      {"SfcObscuration", {"-XFGHZFUSAPO5", "-XFU3"}},
      {"Ceiling", {"CIGNO", "CIG005", "CIGE010"}},
      {"VrbSkyCond", {"SCT015 V BKN", "FEW V SCT"}},
      {"ObscurAloft", {"FU BKN020", "FUHZ BKN010"}},
      {"NoSpeci", {"NOSPECI", "NOSPECI"}},
      {"Last", {"LAST", "LAST"}},
      {"SynopticCloud", {"8/6//", "8/123"}},
      {"SnowIncrease", {"SNINCR 2/10", "SNINCR 1/5"}},
      {"SnowDepth", {"4/021", "4/005"}},
      {"WaterEquivSnow", {"933036", "933010"}},
      {"Sunshine", {"98096", "98///"}},
      {"HourlyPrecip", {"P0009", "P0010"}},
      {"Precip3or6Hr", {"60012", "6////"}},
      {"Precip24Hr", {"70125", "70010"}},
      {"TempTenths", {"T01830122", "T0123"}},
      {"MaxTemp6Hr", {"10142", "11021"}},
      {"MinTemp6Hr", {"20012", "21021"}},
      {"MaxMinTemp24Hr", {"401001015", "40100////"}},
      {"PressureTendency", {"52032", "53010"}},
      {"Pwino", {"PWINO", "PWINO"}},
      {"Fzrano", {"FZRANO", "FZRANO"}},
      {"Tsno", {"TSNO", "TSNO"}},
      {"MaintIndicator", {"$", "$"}},
      {"Rvrno", {"RVRNO", "RVRNO"}},
      {"Pno", {"PNO", "PNO"}},
      {"Visno", {"VISNO RY29", "VISNO RY1"}},
      {"Chino", {"CHINO RY11", "CHINO RY2"}},
      {"Dvr", {"DVR/M0600VP6000FT", "DVR/1200FT"}},
  };
  const std::string body = std::string(kBody) + " RMK";
  const std::string none = test::decodeAndFormat(body);
  ASSERT_FALSE(none.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decoder);
    std::string all = body;
    for (const char* remark : c.remarks) {
      SCOPED_TRACE(remark);
      EXPECT_NE(test::decodeAndFormat(body + " " + remark), none);
      all += std::string(" ") + remark;
    }
    EXPECT_EQ(test::decodeAndFormat(all), none);
  }
}

TEST(DcdRemarks, AKeywordThatMovedOnHandsTheNextGroupToLaterDecodersOnly) {
  // The tower-visibility decoder moves past TWR and refuses; PRESFR comes later in
  // the order and is decoded in the same pass.
  EXPECT_EQ(withRemarks("RMK TWR PRESFR").presfr, 1);
  // AO2 stands before the surface-visibility decoder in the order: never offered.
  EXPECT_EQ(withRemarks("RMK SFC AO2").autoIndicator[0], '\0');
  // The dispatch-range decoder is the last one: the group after DVRX is skipped.
  EXPECT_EQ(withRemarks("RMK DVRX PRESRR").presrr, 0);
  EXPECT_EQ(withRemarks("RMK DVRX PRESRR PRESRR").presrr, 1);
}

TEST(DcdRemarks, DifferentRemarksKeepTheirValues) {
  const DecodedMetar m = withRemarks("RMK PRESFR PRESRR");
  EXPECT_EQ(m.presfr, 1);
  EXPECT_EQ(m.presrr, 1);
}

TEST(DcdRemarks, AFourthBeginEndRemarkIsStoredNowhere) {
  const DecodedMetar m = withRemarks("RMK RAB10 SNB20 FGB30 BRB40 PRESFR");
  EXPECT_EQ(textOf(m.recentWx[0].recentWeather), "RA");
  EXPECT_EQ(textOf(m.recentWx[1].recentWeather), "SN");
  EXPECT_EQ(textOf(m.recentWx[2].recentWeather), "FG");
  EXPECT_EQ(m.recentWx[2].begMinute, 30);
  EXPECT_EQ(m.presfr, 1);  // BRB40 was consumed, not left for the next pass
}

TEST(DcdRemarks, ABeginEndRemarkOfSeveralEntriesLeavesTheNextFreeOne) {
  const DecodedMetar m = withRemarks("RMK RAE16RAB18 SNB20 FGB30");
  EXPECT_EQ(textOf(m.recentWx[0].recentWeather), "RA");
  EXPECT_EQ(m.recentWx[0].endMinute, 16);
  EXPECT_EQ(textOf(m.recentWx[1].recentWeather), "RA");
  EXPECT_EQ(m.recentWx[1].begMinute, 18);
  EXPECT_EQ(textOf(m.recentWx[2].recentWeather), "SN");
  EXPECT_EQ(m.recentWx[2].begMinute, 20);
}

TEST(DcdRemarks, SensorOutRemarksWithoutARunwayLeaveTheNextGroup) {
  const DecodedMetar m = withRemarks("RMK AO2 VISNO $");
  EXPECT_EQ(m.visno, 1);
  EXPECT_EQ(m.dollarSign, 1);
  const DecodedMetar c = withRemarks("RMK CHINO RWY15 VISNO N CHINO AO2");
  EXPECT_EQ(c.visno, 1);
  EXPECT_EQ(textOf(c.visnoLoc), "N");
  // A second CHINO discards the first, as any counted remark's repeat does.
  EXPECT_EQ(c.chino, 0);
  EXPECT_EQ(textOf(c.autoIndicator), "AO2");
}

TEST(DcdRemarks, UnrecognisedGroupsBetweenRemarksAreSkipped) {
  const DecodedMetar m = withRemarks("RMK XYZ AO2 123 PRESFR");
  EXPECT_EQ(textOf(m.autoIndicator), "AO2");
  EXPECT_EQ(m.presfr, 1);
}

TEST(DcdRemarks, ObscurationAloftHandsALayerAtZeroToThePartialObscuration) {
  // FU BKN020 is an obscuration aloft; FG FEW000 names the phenomenon of the body's
  // FEW000, and passing over FG is a second acceptance of the aloft decoder, which
  // discards the first.
  const DecodedMetar m = withRemarks("RMK FU BKN020 FG FEW000",
                                     "METAR KXYZ 121756Z 27005KT 1SM BR FEW000 12/11 A2992");
  EXPECT_EQ(textOf(m.partialObscurationAmt[0]), "FEW000");
  EXPECT_EQ(textOf(m.partialObscurationPhenom[0]), "FG");
  EXPECT_EQ(m.obscurAloftPhenom[0], '\0');
  EXPECT_EQ(m.obscurAloftSkyCond[0], '\0');
  EXPECT_EQ(m.obscurAloftHgt, MAXINT);
}

TEST(DcdRemarks, TheWorkedExampleDecodesItsThreeRemarks) {
  const DecodedMetar m =
      withRemarks("RMK AO2 SLP132 T01830122",
                  "METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992");
  EXPECT_EQ(textOf(m.autoIndicator), "AO2");
  // Tenths are scaled in single precision: equal to the printed tenth, not bit for bit.
  EXPECT_FLOAT_EQ(m.slp, 1013.2f);
  EXPECT_FLOAT_EQ(m.tempTenths, 18.3f);
  EXPECT_FLOAT_EQ(m.dewPtTenths, 12.2f);
}

TEST(DcdRemarks, KeywordsAtTheVeryEndFindNoGroupsBehindThem) {
  for (const char* last :
       {"PK",  "PK WND", "WSHFT",   "TWR", "TWR VIS", "SFC",   "VIS", "LTG",   "TS",
        "CIG", "FUNNEL", "TORNADO", "SLP", "SNINCR",  "VIRGA", "GR",  "VISNO", "CHINO",
        "DVR", "RVRNO",  "$",       "8/",  "4/",      "P",     "6",   "T",     "-X"}) {
    SCOPED_TRACE(last);
    DecodedMetar m;
    EXPECT_EQ(DcdMETAR(std::string(kBody) + " RMK " + last, m), kDecodeOk);
    EXPECT_EQ(DcdMETAR(std::string(kBody) + " RMK " + last + " " + last, m), kDecodeOk);
  }
}

// The walk offers a group only to the decoders that can act on its first character;
// every weather code's begin and end remark must still reach its decoder.
TEST(DcdRemarks, EveryBeginEndWeatherCodeReachesItsDecoder) {
  for (const std::string_view code : recentWxCodes) {
    for (const char* time : {"B1530", "E05"}) {
      const std::string group = std::string(code) + time;
      SCOPED_TRACE(group);
      test::GroupFixture f(group);
      DecodedMetar direct = test::blankRecord();
      int count = 0;
      ASSERT_TRUE(parseRmkBeginEndWx(f.at(0), direct, count));
      const DecodedMetar walked = withRemarks("RMK " + group);
      EXPECT_EQ(textOf(walked.recentWx[0].recentWeather), textOf(direct.recentWx[0].recentWeather));
      EXPECT_EQ(walked.recentWx[0].begHour, direct.recentWx[0].begHour);
      EXPECT_EQ(walked.recentWx[0].endMinute, direct.recentWx[0].endMinute);
    }
  }
}

// The walk offers a group only to the decoders that can act on its first two
// characters. A keyword that a decoder passes over while refusing must still reach it:
// AO2 behind it is then offered only to the rows after that decoder, which do not
// take it, so it stays undecoded; had the keyword not been offered, the next pass would
// decode AO2.
TEST(DcdRemarks, EveryKeywordPassedOverIsOfferedToItsDecoder) {
  ASSERT_EQ(textOf(withRemarks("RMK XYZ AO2").autoIndicator), "AO2");
  for (const char* remark :
       {"PK AO2", "PK WND AO2", "WSHFT AO2", "TWR AO2", "SFC AO2", "TS AO2", "FEW000 AO2",
        "-XZZ5 AO2", "FEW V AO2", "SNINCR AO2", "P AO2", "P123X AO2", "DVRX AO2"}) {
    SCOPED_TRACE(remark);
    EXPECT_EQ(withRemarks(std::string("RMK ") + remark).autoIndicator[0], '\0');
  }
}

// A one-character group has no second character to pick decoders by: it is offered by
// its first one alone.
TEST(DcdRemarks, OneCharacterGroupsReachTheirDecoders) {
  EXPECT_EQ(withRemarks("RMK $").dollarSign, 1);
  EXPECT_FLOAT_EQ(withRemarks("RMK P 0009").hourlyPrecip, 0.09f);
}

// Remarks of real reports through the whole walk (the three VIS rows in their order),
// each beside neighbours that decode as they always did.
TEST(DcdRemarks, RealRemarksReadAsTheyAreMeant) {
  struct Case {
    const char* remarks;
    float precip3or6Hr, precip24Hr;
    const char* sectorDir;
    float sector;
    float minVar, maxVar;
    int charPressTend;
    float pressTend;
    float slp;
  } const cases[] = {
      // Numbers of other remarks are no 3/6-hour or 24-hour amount.
      {"VIS MIN 6000", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      {"SOG 62", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      {"3PAST HR 6041 SLP955", MF, MF, "", MF, MF, MF, MAXINT, MF, 995.5f},
      {"60012 70125", 0.12f, 1.25f, "", MF, MF, MF, MAXINT, MF, MF},
      {"6//// 7////", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      // A second group that is no amount does not discard the first.
      {"60012 6000", 0.12f, MF, "", MF, MF, MF, MAXINT, MF, MF},
      // The sector visibility's value in its own groups.
      {"VIS NE 7 SLP226", MF, MF, "NE", 7.0f, MF, MF, MAXINT, MF, 1022.6f},
      {"VIS SW 15 SLP144", MF, MF, "SW", 15.0f, MF, MF, MAXINT, MF, 1014.4f},
      {"VIS NE 1 1/2", MF, MF, "NE", 1.5f, MF, MF, MAXINT, MF, MF},
      {"VIS NE 2", MF, MF, "NE", 2.0f, MF, MF, MAXINT, MF, MF},
      {"VIS NE 1/2", MF, MF, "NE", 0.5f, MF, MF, MAXINT, MF, MF},
      {"VIS NE2 1/2", MF, MF, "NE", 2.5f, MF, MF, MAXINT, MF, MF},
      {"VIS NE RWY", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      {"VIS E SE 5", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      {"SLP132 VIS NE", MF, MF, "", MF, MF, MF, MAXINT, MF, 1013.2f},
      // The rows before it still take theirs.
      {"VIS 1/2V2", MF, MF, "", MF, 0.5f, 2.0f, MAXINT, MF, MF},
      // A tendency whose characteristic was not observed.
      {"5//// SLP132", MF, MF, "", MF, MF, MF, MAXINT, MF, 1013.2f},
      {"5/012", MF, MF, "", MF, MF, MF, MAXINT, 1.2f, MF},
      {"52012", MF, MF, "", MF, MF, MF, 2, 1.2f, MF},
      // Metres in a variable visibility; its miles decode as before.
      {"VIS 1400V9999", MF, MF, "", MF, MF, MF, MAXINT, MF, MF},
      {"VIS 1V5", MF, MF, "", MF, 1.0f, 5.0f, MAXINT, MF, MF},
      {"VIS 1400V9999 VIS 1/2V5", MF, MF, "", MF, 0.5f, 5.0f, MAXINT, MF, MF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const DecodedMetar m = withRemarks(std::string("RMK ") + c.remarks);
    EXPECT_EQ(m.precip3or6Hr, c.precip3or6Hr);
    EXPECT_EQ(m.precip24Hr, c.precip24Hr);
    EXPECT_EQ(textOf(m.sectorVsbyDir), c.sectorDir);
    EXPECT_EQ(m.sectorVsby, c.sector);
    EXPECT_EQ(m.minVsbyVar, c.minVar);
    EXPECT_EQ(m.maxVsbyVar, c.maxVar);
    EXPECT_EQ(m.charPressTend, c.charPressTend);
    EXPECT_FLOAT_EQ(m.pressTend, c.pressTend);
    EXPECT_FLOAT_EQ(m.slp, c.slp);
  }
}

// A tendency group without a characteristic stores nothing of it, yet it is decoded:
// beside another tendency group it is a repeat and discards both.
TEST(DcdRemarks, ATendencyWithoutCharacteristicIsStillARemark) {
  for (const char* remarks : {"RMK 52032 5////", "RMK 5//// 52032"}) {
    SCOPED_TRACE(remarks);
    const DecodedMetar m = withRemarks(remarks);
    EXPECT_EQ(m.charPressTend, MAXINT);
    EXPECT_EQ(m.pressTend, MF);
  }
}

// The remarks the print-out does not show. A counted one that repeats is discarded
// whole; the cloud types and the clouds in the vicinity fill their lists instead.
TEST(DcdRemarks, RemarksLeftOutOfThePrintOutDiscardTheirRepeats) {
  struct Case {
    const char* remarks;
    bool kept;
  } const cases[] = {
      {"RMK QFE753/1004", true},
      {"RMK QFE753/1004 QFE1008", false},
      {"RMK A2991", true},
      {"RMK A2991 A2991", false},
      {"RMK Q1022", true},
      {"RMK Q1022 Q1021", false},
      {"RMK I1000 I3011 I6022", true},
      {"RMK I1000 I1///", false},
      {"RMK PP015", true},
      {"RMK PP015 PP///", false},
      {"RMK RF00.2/011.2", true},
      {"RMK RF00.2/011.2 RF00.2/011.2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remarks);
    const DecodedMetar m = withRemarks(c.remarks);
    const bool any = m.qfeMmHg != MF || m.qfeHpa != MAXINT || m.rmkAltInHg != MF ||
                     m.rmkAltHpa != MAXINT || m.iceAccretion1Hr != MF ||
                     m.iceAccretion1HrIndeterminate != 0 || m.precipSinceLast != MF ||
                     m.precipSinceLastIndeterminate != 0 || m.rainfall10Min != MF;
    EXPECT_EQ(any, c.kept);
  }
  // Each period of ice accretion is a remark of its own.
  const DecodedMetar ice = withRemarks("RMK I1000 I3011 I6022");
  EXPECT_EQ(ice.iceAccretion3Hr, 0.11f);
  EXPECT_EQ(ice.iceAccretion6Hr, 0.22f);

  const DecodedMetar lists = withRemarks("RMK SC4 AC2 CB DSNT N TCU OHD");
  EXPECT_EQ(textOf(lists.cloudOktas[1].cloudType), "AC");
  EXPECT_EQ(textOf(lists.vicinity[1].phenomenon), "TCU");
}

}  // namespace
}  // namespace skyglean
