// The body walk: which decoder each group reaches, in which order, and when the
// walk returns to an earlier state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

DecodedMetar decoded(const std::string& line, int expected = kDecodeOk) {
  DecodedMetar m;
  EXPECT_EQ(DcdMETAR(line, m), expected) << line;
  return m;
}

TEST(DcdMETAR, ANullLineIsRefusedAndLeavesTheRecordAlone) {
  DecodedMetar m;
  m.obDay = 7;
  EXPECT_EQ(DcdMETAR(static_cast<const char*>(nullptr), m), kNoLine);
  EXPECT_EQ(m.obDay, 7);
}

TEST(DcdMETAR, ALineWithoutGroupsGivesABlankRecord) {
  const DecodedMetar blank = test::blankRecord();
  for (const char* line : {"", "   "}) {
    const DecodedMetar m = decoded(line);
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0) << '"' << line << '"';
  }
}

TEST(DcdMETAR, HeaderAloneDecodes) {
  EXPECT_EQ(textOf(decoded("METAR").codeName), "METAR");
  EXPECT_EQ(textOf(decoded("KXYZ").stationId), "KXYZ");
  const DecodedMetar m = decoded("KXYZ 121756Z 27015KT");
  EXPECT_EQ(textOf(m.stationId), "KXYZ");
  EXPECT_EQ(m.obDay, 12);
  EXPECT_EQ(m.windSpeed, 15);
}

TEST(DcdMETAR, NoStationWhereOneIsRequiredIsAnError) {
  decoded("METAR 121756Z", kNoStation);
  decoded("metar KXYZ", kNoStation);  // lower case is no report type, and too long for a station
  decoded("METAR K1", kNoStation);
}

TEST(DcdMETAR, ARefusedGroupAfterTheStationNoLongerFailsTheReport) {
  // 12175Z fits no decoder; the walk comes back to the station state, which has
  // accepted KXYZ and is passed over, so the next group goes on to the later states.
  const DecodedMetar m = decoded("METAR KXYZ 12175Z 27015KT 10SM FEW030 12/08 A2992");
  EXPECT_EQ(textOf(m.stationId), "KXYZ");
  EXPECT_EQ(m.obDay, MAXINT);
  EXPECT_EQ(m.windDir, 270);
  EXPECT_EQ(m.prevailVsbySM, 10.0f);
  EXPECT_EQ(m.temp, 12);
  EXPECT_EQ(m.altInHgPresent, 1);
  // An unrecognised last group ends the walk like any other.
  EXPECT_EQ(textOf(decoded("METAR KXYZ XX").stationId), "KXYZ");
}

TEST(DcdMETAR, AValueDecodedOnceIsNotOverwrittenThroughTheResumeState) {
  // Real fragments: AUTO is no station, 987/4 no temperature, 9999 no time.
  const DecodedMetar a = decoded("KP69 2w2152Z AUTO 00000[T 02/M07 A3039");
  EXPECT_EQ(textOf(a.stationId), "KP69");
  EXPECT_EQ(a.autoReport, 1);
  EXPECT_EQ(a.temp, 2);
  EXPECT_EQ(a.dewPtTemp, -7);
  const DecodedMetar t = decoded("MGZA 272200Z 07012KT 9999 FEW024 31/17 QFE 987/4");
  EXPECT_EQ(t.temp, 31);
  EXPECT_EQ(t.dewPtTemp, 17);
  const DecodedMetar v = decoded("LGKC 180750Z /////KT 9999 FEW020 SCT080 13/12 Q1017");
  EXPECT_EQ(v.obDay, 18);
  EXPECT_EQ(v.obHour, 7);
  EXPECT_EQ(v.obMinute, 50);
  EXPECT_EQ(v.prevailVsbyM, 9999.0f);
  EXPECT_EQ(v.altMetric, 1017);
  // The same for a station, a wind group and a vertical visibility met again.
  EXPECT_EQ(textOf(decoded("METAR KXYZ XX KABC").stationId), "KXYZ");
  const DecodedMetar w = decoded("METAR KXYZ 121756Z 27015G25KT XX 18010KT 10SM");
  EXPECT_EQ(w.windDir, 270);
  EXPECT_EQ(w.windGust, 25);
  EXPECT_EQ(w.prevailVsbySM, 10.0f);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z 1/4SM FG VV002 XX VV009").vertVsby, 60);
}

TEST(DcdMETAR, AnImpossibleTimeGoesOnToTheLaterStates) {
  // Without a time group, four digits are the visibility when they cannot be a time.
  const DecodedMetar v = decoded("METAR KXYZ 9999 FEW030 12/08 Q1013");
  EXPECT_EQ(v.obHour, MAXINT);
  EXPECT_EQ(v.obMinute, MAXINT);
  EXPECT_EQ(v.prevailVsbyM, 9999.0f);
  EXPECT_EQ(textOf(v.cloudGroup[0].cloudType), "FEW");
  const DecodedMetar d = decoded("METAR KXYZ 999999Z 27015KT 9999");
  EXPECT_EQ(d.obDay, MAXINT);
  EXPECT_EQ(d.obHour, MAXINT);
  EXPECT_EQ(d.windDir, 270);
  EXPECT_EQ(d.prevailVsbyM, 9999.0f);
  // Four digits that can be a time still are one where the time stands.
  const DecodedMetar t = decoded("METAR KXYZ 0800 27015KT 9999");
  EXPECT_EQ(t.obHour, 8);
  EXPECT_EQ(t.prevailVsbyM, 9999.0f);
}

TEST(DcdMETAR, FlagsMayBeSetAgainThroughTheResumeState) {
  // After the unrecognised group the walk returns to NIL and AUTO, which take their
  // word again, while the time group before them is kept.
  const DecodedMetar n = decoded("METAR KXYZ 121756Z NIL XX NIL 131856Z");
  EXPECT_EQ(n.nilReport, 1);
  EXPECT_EQ(n.obDay, 12);
  const DecodedMetar a = decoded("METAR KXYZ 121756Z AUTO XX AUTO 27015KT");
  EXPECT_EQ(a.autoReport, 1);
  EXPECT_EQ(a.windDir, 270);
}

TEST(DcdMETAR, RmkEndsTheBodyWhereverItStands) {
  const DecodedMetar before = decoded("METAR RMK KXYZ");
  EXPECT_EQ(before.stationId[0], '\0');
  // The remarks are decoded all the same.
  EXPECT_EQ(textOf(decoded("METAR RMK AO2").autoIndicator), "AO2");
  const DecodedMetar m = decoded("METAR KXYZ RMKX 121756Z");
  EXPECT_EQ(m.obDay, 12);  // RMKX is no remarks keyword: skipped, and the walk goes on
}

TEST(DcdMETAR, HeaderMarkersStandWhereTheCodeAllowsThem) {
  // Real reports: COR may stand before the station, after the report type if any.
  const DecodedMetar c = decoded("METAR COR EGLL 112020Z 28006KT 3000 DZ BKN006 18/17 Q1020");
  EXPECT_EQ(c.corReport, 1);
  EXPECT_EQ(textOf(c.stationId), "EGLL");
  EXPECT_EQ(c.obDay, 11);
  EXPECT_EQ(c.altMetric, 1020);
  const DecodedMetar s = decoded("SPECI COR RCFN 142242Z 35013G28KT 270V040 1000");
  EXPECT_EQ(textOf(s.codeName), "SPECI");
  EXPECT_EQ(s.corReport, 1);
  EXPECT_EQ(textOf(s.stationId), "RCFN");
  EXPECT_EQ(s.windGust, 28);
  EXPECT_EQ(decoded("COR KXYZ 121756Z").corReport, 1);
  // The station must still follow: COR is no station, nor is a second COR.
  decoded("METAR COR", kDecodeOk);
  decoded("METAR COR 112020Z", kNoStation);
  decoded("METAR COR COR EGLL", kNoStation);
  EXPECT_EQ(decoded("METAR KXYZ NIL").nilReport, 1);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z NIL").nilReport, 1);
  EXPECT_EQ(decoded("METAR KXYZ COR 121756Z").corReport, 1);
  const DecodedMetar d = decoded("METAR KXYZ 121756Z AUTO COR 27015KT");
  EXPECT_EQ(d.autoReport, 1);
  EXPECT_EQ(d.corReport, 1);
  EXPECT_EQ(d.windDir, 270);
  // COR and NIL on either side of AUTO (real reports).
  const DecodedMetar n = decoded("SVLO 231103Z AUTO NIL");
  EXPECT_EQ(n.autoReport, 1);
  EXPECT_EQ(n.nilReport, 1);
  const DecodedMetar r = decoded("METAR KADW 252356Z COR AUTO 10008KT 10SM CLR 19/11 A2986");
  EXPECT_EQ(r.corReport, 1);
  EXPECT_EQ(r.autoReport, 1);
  EXPECT_EQ(r.windDir, 100);
  const DecodedMetar b = decoded("METAR KXYZ 121756Z NIL COR AUTO NIL COR 27015KT");
  EXPECT_EQ(b.nilReport + b.corReport + b.autoReport, 3);
  EXPECT_EQ(b.windDir, 270);
  // A numbered correction after the time, before or after AUTO; not before the time.
  for (const char* line : {"METAR CYCQ 090000Z CCB 00000KT 35SM", "CYYH 180700Z AUTO CCG 00000KT",
                           "CYYH 180700Z CCA AUTO 00000KT"}) {
    const DecodedMetar k = decoded(line);
    EXPECT_EQ(k.corReport, 1) << line;
    EXPECT_EQ(k.windSpeed, 0) << line;
  }
  EXPECT_EQ(decoded("CYYH 180700Z CCH 00000KT").corReport, 0);
  // AUTO before the time group takes AUTO's place in the order: the time group
  // after it comes too late and is skipped.
  const DecodedMetar e = decoded("METAR KXYZ AUTO 121756Z");
  EXPECT_EQ(e.autoReport, 1);
  EXPECT_EQ(e.obDay, MAXINT);
}

TEST(DcdMETAR, AWindGroupAfterTheVisibilityIsSkipped) {
  const DecodedMetar m = decoded("METAR KXYZ 121756Z 10SM 27015KT");
  EXPECT_EQ(m.prevailVsbySM, 10.0f);
  EXPECT_EQ(m.windDir, MAXINT);
}

TEST(DcdMETAR, AnAltimeterSettingInEachUnitIsKept) {
  // Real reports give the setting in both units; each has its field.
  const DecodedMetar m = decoded("RCMQ 180730Z 36013KT 9999 FEW012 18/08 Q1022 A3018");
  EXPECT_EQ(m.altMetricPresent, 1);
  EXPECT_EQ(m.altMetric, 1022);
  EXPECT_EQ(m.altInHgPresent, 1);
  EXPECT_EQ(m.altInHg, 30.18);
  // The second unit follows the first at once; a further setting, or one after
  // another group, is skipped as any group after the altimeter is.
  struct Case {
    const char* line;
    short inHgPresent, metricPresent;
    double inHg;
    int metric;
  } const cases[] = {
      {"METAR KXYZ 121756Z 12/08 A2992 Q1013 Q1009", 1, 1, 29.92, 1013},
      {"METAR KXYZ 121756Z 12/08 A2992 A2990 Q1013", 1, 0, 29.92, MAXINT},
      {"METAR KXYZ 121756Z 12/08 Q1013 Q1009", 0, 1, MISSING_DOUBLE, 1013},
      {"METAR KXYZ 121756Z 12/08 Q1013 NOSIG A2991", 0, 1, MISSING_DOUBLE, 1013},
      {"METAR KXYZ 121756Z 12/08 Q1013 A2991 A2992 Q1009", 1, 1, 29.91, 1013},
      {"METAR KXYZ 121756Z 12/08 Q1013 A29.91", 0, 1, MISSING_DOUBLE, 1013},
  };
  for (const auto& c : cases) {
    const DecodedMetar d = decoded(c.line);
    EXPECT_EQ(d.altInHgPresent, c.inHgPresent) << c.line;
    EXPECT_EQ(d.altMetricPresent, c.metricPresent) << c.line;
    EXPECT_EQ(d.altInHg, c.inHg) << c.line;
    EXPECT_EQ(d.altMetric, c.metric) << c.line;
  }
}

TEST(DcdMETAR, ARefusedGroupNoLongerErasesTheAltimeter) {
  const DecodedMetar m = decoded("METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 Q1013 RERA NOSIG");
  EXPECT_EQ(m.altMetricPresent, 1);
  EXPECT_EQ(m.altMetric, 1013);
}

TEST(DcdMETAR, TwelveRunwayRangesFillTheTableAndLaterOnesAreSkipped) {
  std::string line = "METAR KXYZ 121756Z 27015KT 1/2SM";
  for (int i = 1; i <= 14; ++i) line += " R" + std::to_string(10 + i) + "/0600FT";
  const DecodedMetar m = decoded(line + " -RA");
  // R11 to R22 fill entries 0 to 11; R23 and R24 find the table full and are skipped.
  EXPECT_EQ(textOf(m.rvr[0].runwayDesignator), "11");
  EXPECT_EQ(textOf(m.rvr[11].runwayDesignator), "22");
  EXPECT_EQ(textOf(m.wxObstruct[0]), "-RA");
}

TEST(DcdMETAR, EntriesGoOnAtTheNextFreeOneAfterAnUnrecognisedGroup) {
  const DecodedMetar r =
      decoded("METAR KXYZ 121756Z 27015KT 1/2SM R04/1200FT R22/0600FT XX R09/0800FT");
  EXPECT_EQ(textOf(r.rvr[0].runwayDesignator), "04");
  EXPECT_EQ(textOf(r.rvr[1].runwayDesignator), "22");
  EXPECT_EQ(textOf(r.rvr[2].runwayDesignator), "09");
  EXPECT_EQ(r.rvr[2].visRange, 800);
  const DecodedMetar w = decoded("METAR KXYZ 121756Z 27015KT 1/2SM -RA BR XX SN");
  EXPECT_EQ(textOf(w.wxObstruct[0]), "-RA");
  EXPECT_EQ(textOf(w.wxObstruct[1]), "BR");
  EXPECT_EQ(textOf(w.wxObstruct[2]), "SN");
  // A real fragment: F020CB is no layer, and BKN080 is stored after SCT018.
  const DecodedMetar c = decoded("VCRI 231110Z 26009KT 9000 SCT018 F020CB BKN080 30/25 Q1008");
  EXPECT_EQ(textOf(c.cloudGroup[0].cloudType), "SCT");
  EXPECT_EQ(textOf(c.cloudGroup[0].cloudHgtChar), "018");
  EXPECT_EQ(textOf(c.cloudGroup[1].cloudType), "BKN");
  EXPECT_EQ(textOf(c.cloudGroup[1].cloudHgtChar), "080");
  EXPECT_EQ(c.temp, 30);
}

// Runway ranges in metres, runway states and the sea surface are read aside from the
// walk: a report prints as it would without them, wherever they stand, and they are
// still decoded.
TEST(DcdMETAR, GroupsThePrintOutLeavesOutDoNotMoveTheWalk) {
  struct Case {
    const char* line;
    const char* without;  // the same report without the groups read aside
  } const cases[] = {
      {"UKKK 180743Z 22002MPS 0700 R26/0900V1800D FZFG OVC001 M01/M01 Q1014 26290055 R/SNOCLO",
       "UKKK 180743Z 22002MPS 0700 FZFG OVC001 M01/M01 Q1014"},
      // A range in feet after one in metres, next to it or after a group skipped.
      {"METAR EGLL 121250Z 27010KT 9999 R17/P2000N R26/1200FT FEW030 12/08 Q1013",
       "METAR EGLL 121250Z 27010KT 9999 R26/1200FT FEW030 12/08 Q1013"},
      {"METAR EGLL 121250Z 27010KT 9999 R17/P2000N XX R26/1200FT FEW030 12/08 Q1013",
       "METAR EGLL 121250Z 27010KT 9999 XX R26/1200FT FEW030 12/08 Q1013"},
      // Out of their place: the groups after them still reach their states.
      {"METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 W15/S4 Q1013 R26/710145",
       "METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 Q1013"},
      {"METAR EGLL 121250Z 27010KT 9999 FEW030 R26/710145 12/08 Q1013 W15/S4",
       "METAR EGLL 121250Z 27010KT 9999 FEW030 12/08 Q1013"},
      {"METAR EGLL 121250Z 27010KT R08/0750U 9999 FEW030 24290055 BKN040 12/08 Q1013",
       "METAR EGLL 121250Z 27010KT 9999 FEW030 BKN040 12/08 Q1013"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(test::decodeAndFormat(c.line), test::decodeAndFormat(c.without));
  }
  const DecodedMetar m = decoded(cases[0].line);
  EXPECT_EQ(textOf(m.rvrMetric[0].runwayDesignator), "26");
  EXPECT_EQ(textOf(m.runwayState[0].runwayDesignator), "26");
  EXPECT_EQ(m.runwaysSnowClosed, 1);
  EXPECT_EQ(decoded(cases[2].line).rvrMetric[0].visRange, 2000);
  EXPECT_EQ(decoded(cases[3].line).seaState, 4);
  EXPECT_EQ(decoded(cases[4].line).runwayState[0].braking, 45);
  EXPECT_EQ(decoded(cases[5].line).rvrMetric[0].visRange, 750);
}

TEST(DcdMETAR, RunwayStatesFillTheirEntriesAndOneSeaSurfaceIsKept) {
  const DecodedMetar m = decoded(
      "METAR UUWW 121250Z 27010KT 9999 Q1013 W15/S4 W09/H12 R06/290055 R24/CLRD70 "
      "R88/710145 R99/421594 R01/290055");
  EXPECT_EQ(m.seaSurfaceTemp, 15);
  EXPECT_EQ(m.seaState, 4);
  EXPECT_EQ(m.waveHeight, MAXINT);
  EXPECT_EQ(textOf(m.runwayState[0].runwayDesignator), "06");
  EXPECT_EQ(m.runwayState[1].cleared, 1);
  EXPECT_EQ(textOf(m.runwayState[3].runwayDesignator), "99");
}

TEST(DcdMETAR, WeatherGroupsAreStoredWholeAfterOneAnother) {
  // BLSN is a code: all three are kept, in order.
  const DecodedMetar b = decoded("METAR KXYZ 121756Z 27015KT 1/2SM -SN BLSN BR OVC008 M02/M03");
  EXPECT_EQ(textOf(b.wxObstruct[0]), "-SN");
  EXPECT_EQ(textOf(b.wxObstruct[1]), "BLSN");
  EXPECT_EQ(textOf(b.wxObstruct[2]), "BR");
  EXPECT_EQ(textOf(b.cloudGroup[0].cloudType), "OVC");
  // A group that fails part-way stores nothing, and the next one takes the free entry.
  const DecodedMetar x = decoded("METAR KXYZ 121756Z 27015KT 1/2SM -RA BRXX SN OVC008");
  EXPECT_EQ(textOf(x.wxObstruct[0]), "-RA");
  EXPECT_EQ(textOf(x.wxObstruct[1]), "SN");
  EXPECT_EQ(x.wxObstruct[2][0], '\0');
  EXPECT_EQ(textOf(x.cloudGroup[0].cloudType), "OVC");
}

TEST(DcdMETAR, AClearSkyAndLayersDoNotMix) {
  // A clear sky after a stored layer contradicts it and is skipped; a layer after a
  // clear sky finds no entry free.
  const DecodedMetar after = decoded("METAR KXYZ 121756Z 27015KT 10SM FEW030 XX SKC 12/08");
  EXPECT_EQ(textOf(after.cloudGroup[0].cloudType), "FEW");
  EXPECT_EQ(after.cloudGroup[1].cloudType[0], '\0');
  EXPECT_EQ(after.temp, 12);
  const DecodedMetar before = decoded("METAR KXYZ 121756Z 27015KT 10SM CLR XX BKN010 12/08");
  EXPECT_EQ(textOf(before.cloudGroup[0].cloudType), "CLR");
  EXPECT_EQ(before.cloudGroup[0].cloudHgtMeters, MAXINT);
  EXPECT_EQ(before.cloudGroup[1].cloudType[0], '\0');
  EXPECT_EQ(before.temp, 12);
  // As before, the layers of one run and a vertical visibility with nothing after it.
  const DecodedMetar vv = decoded("METAR KXYZ 121756Z 27015KT 1/4SM FG VV002 BKN010 12/08");
  EXPECT_EQ(vv.vertVsby, 60);
  EXPECT_EQ(vv.cloudGroup[0].cloudType[0], '\0');
  EXPECT_EQ(vv.temp, 12);
}

TEST(DcdMETAR, PartialObscurationNeedsPresentWeatherBeforeIt) {
  const DecodedMetar with = decoded("METAR KXYZ 121756Z 27015KT 1SM FG FEW000 BKN010");
  EXPECT_EQ(textOf(with.partialObscurationAmt[0]), "FEW000");
  EXPECT_EQ(textOf(with.cloudGroup[0].cloudType), "BKN");
  const DecodedMetar without = decoded("METAR KXYZ 121756Z 27015KT 1SM FEW000 BKN010");
  EXPECT_EQ(without.partialObscurationAmt[0][0], '\0');
  EXPECT_EQ(textOf(without.cloudGroup[0].cloudType), "FEW");
  EXPECT_EQ(without.cloudGroup[0].cloudHgtMeters, 0);
  EXPECT_EQ(textOf(without.cloudGroup[1].cloudType), "BKN");
}

TEST(DcdMETAR, ThePartialObscurationHoldsTwoAmounts) {
  // Real report: the second amount follows another weather group, and the vertical
  // visibility comes after it.
  const DecodedMetar m = decoded("METAR KXYZ 121756Z 1/4SM -SN FEW000 FG SCT000 VV005 M01/M02");
  EXPECT_EQ(textOf(m.partialObscurationAmt[0]), "FEW000");
  EXPECT_EQ(textOf(m.partialObscurationAmt[1]), "SCT000");
  EXPECT_EQ(m.vertVsby, 150);
  EXPECT_EQ(m.cloudGroup[0].cloudType[0], '\0');
  EXPECT_EQ(m.temp, -1);
  // Two in a row, as before; a third is a layer at 0 feet.
  const DecodedMetar r = decoded("METAR KXYZ 1SM BR BKN/// SCT000 FEW000 BKN010");
  EXPECT_EQ(textOf(r.partialObscurationAmt[0]), "BKN///");
  EXPECT_EQ(textOf(r.partialObscurationAmt[1]), "SCT000");
  EXPECT_EQ(textOf(r.cloudGroup[0].cloudType), "FEW");
  EXPECT_EQ(textOf(r.cloudGroup[1].cloudType), "BKN");
}

TEST(DcdMETAR, WithoutPresentWeatherAnUnknownHeightIsSkipped) {
  // BKN/// is no layer, and the partial-obscuration state is not reached.
  const DecodedMetar m = decoded("METAR KXYZ 121756Z 27015KT 1SM BKN/// BKN010");
  EXPECT_EQ(m.partialObscurationAmt[0][0], '\0');
  EXPECT_EQ(textOf(m.cloudGroup[0].cloudType), "BKN");
  EXPECT_EQ(textOf(m.cloudGroup[0].cloudHgtChar), "010");
  EXPECT_EQ(m.cloudGroup[1].cloudType[0], '\0');
  EXPECT_EQ(textOf(m.cloudNotObserved[0].cloudType), "BKN");
}

TEST(DcdMETAR, GroupsOfTheInternationalCodeAreTakenAside) {
  // Real reports, each kind where it stands.
  const DecodedMetar a = decoded(
      "METAR ENSG 180750Z CCB 00000KT 5000 1000NE // NSC M02/M02 Q0986 REDZ RETSRA RE// "
      "WS R05R WS RWY17 WS ALL RWY BLACKYLO1 AMB");
  EXPECT_EQ(a.corLetter, 'B');
  EXPECT_EQ(a.corReport, 1);
  EXPECT_EQ(a.prevailVsbyM, 5000.0f);
  EXPECT_EQ(a.minVsbyM, 1000);
  EXPECT_EQ(textOf(a.minVsbyDir), "NE");
  EXPECT_EQ(a.wxNotObserved, 1);
  EXPECT_EQ(a.nsc, 1);
  EXPECT_EQ(a.temp, -2);
  EXPECT_EQ(a.altMetric, 986);
  EXPECT_EQ(textOf(a.recentWxCodes[0]), "DZ");
  EXPECT_EQ(textOf(a.recentWxCodes[1]), "TSRA");
  EXPECT_EQ(textOf(a.recentWxCodes[2]), "//");
  EXPECT_EQ(textOf(a.windShearRwy[0]), "05R");
  EXPECT_EQ(textOf(a.windShearRwy[1]), "17");
  EXPECT_EQ(a.windShearAllRwy, 1);
  EXPECT_EQ(textOf(a.colourStates[0]), "YLO1");
  EXPECT_EQ(textOf(a.colourStates[1]), "AMB");
  EXPECT_EQ(a.colourBlack, 1);

  const DecodedMetar b =
      decoded("METAR UUOK 272200Z AUTO 21005MPS 2300 BR ///002/// FEW010 //////CB NCD 04/04 Q1019");
  EXPECT_EQ(textOf(b.wxObstruct[0]), "BR");
  EXPECT_EQ(textOf(b.cloudGroup[0].cloudType), "FEW");
  EXPECT_EQ(b.cloudGroup[1].cloudType[0], '\0');
  EXPECT_EQ(textOf(b.cloudNotObserved[0].cloudHgtChar), "002");
  EXPECT_EQ(textOf(b.cloudNotObserved[1].otherCldPhenom), "CB");
  EXPECT_EQ(b.ncd, 1);
  EXPECT_EQ(b.temp, 4);
}

// Whether a group went into the fields that only groups taken aside fill.
bool tookAside(const DecodedMetar& m) {
  return m.minVsbyM != MAXINT || m.wxNotObserved || m.nsc || m.ncd ||
         m.cloudNotObserved[0].cloudType[0] || m.recentWxCodes[0][0] || m.windShearRwy[0][0] ||
         m.windShearAllRwy || m.colourStates[0][0];
}

TEST(DcdMETAR, AGroupTakenAsideLeavesTheWalkWhereSkippingItWould) {
  // Wherever such a group is taken aside, even out of its place, every other group goes
  // where it goes when a group that no state takes stands there instead: the print-out
  // cannot tell the two reports apart. (Before the visibility, 1000E is the visibility.)
  const char* const reports[] = {
      "METAR KXYZ 121756Z 27015KT 1SM -RA FEW000 BKN010 12/08 A2992",
      "METAR KXYZ 121756Z 27015G25KT 180V240 9999 R04/1200FT -SN FG BKN/// 12/08 Q1013 A2992",
      "METAR KXYZ 121756Z COR AUTO 27015KT CAVOK M05/M06 Q1013",
      "METAR KXYZ 121756Z 27015KT 3/4SM +TSRA VV005 12/08 A2992 RMK AO2",
      "METAR LFRB 231130Z AUTO 11008KT 9999 SCT011/// SCT048/// BKN070/// 13/12 Q0997",
  };
  const char* const aside[] = {"1000E", "//",   "NSC",    "NCD",        "//////", "///011CB",
                               "REDZ",  "RE//", "WS R17", "WS ALL RWY", "BLU",    "BLACKRED"};
  int takenAside = 0;
  for (const std::string report : reports) {
    for (const std::string group : aside) {
      // From after the station on: a group of four letters before it would be one.
      for (std::size_t at = report.find(' ', report.find(' ') + 1); at != std::string::npos;
           at = report.find(' ', at + 1)) {
        const std::string with = report.substr(0, at) + " " + group + report.substr(at);
        std::string skipped = group;
        for (char& c : skipped)
          if (c != ' ') c = 'Z';
        const std::string without = report.substr(0, at) + " " + skipped + report.substr(at);
        if (!tookAside(decoded(with))) continue;
        ++takenAside;
        EXPECT_EQ(test::decodeAndFormat(with), test::decodeAndFormat(without)) << with;
      }
    }
  }
  EXPECT_GT(takenAside, 400);
}

TEST(DcdMETAR, TheWeatherLoopStopsWhenTheTableIsFull) {
  const std::string tenGroups = "METAR KXYZ 121756Z 27015KT 1SM -RA BR FG HZ DZ SG GS GR SN PO";
  // The group that fills the tenth entry is still taken, and the walk goes on
  // straight to the sky condition: FEW000 is a layer.
  for (const std::string& line :
       {tenGroups + " FEW000 BKN010",
        std::string("METAR KXYZ 1SM RARARARARARARARARARA FEW000 BKN010")}) {
    SCOPED_TRACE(line);
    const DecodedMetar full = decoded(line);
    EXPECT_NE(full.wxObstruct[9][0], '\0');
    EXPECT_EQ(full.partialObscurationAmt[0][0], '\0');
    EXPECT_EQ(textOf(full.cloudGroup[0].cloudType), "FEW");
    EXPECT_EQ(full.cloudGroup[0].cloudHgtMeters, 0);
    EXPECT_EQ(textOf(full.cloudGroup[1].cloudType), "BKN");
  }
  // With a free entry left, the partial obscuration still follows.
  const DecodedMetar nine = decoded("METAR KXYZ 1SM RARARARARARARARARA FEW000 BKN010");
  EXPECT_EQ(textOf(nine.partialObscurationAmt[0]), "FEW000");
  EXPECT_EQ(textOf(nine.cloudGroup[0].cloudType), "BKN");
  // Further weather groups find the table full: they are skipped, and nothing of the
  // ten is overwritten.
  const DecodedMetar over = decoded(tenGroups + " TS RA BKN010");
  EXPECT_EQ(textOf(over.wxObstruct[0]), "-RA");
  EXPECT_EQ(textOf(over.wxObstruct[1]), "BR");
  EXPECT_EQ(textOf(over.wxObstruct[9]), "PO");
  EXPECT_EQ(textOf(over.cloudGroup[0].cloudType), "BKN");
}

TEST(DcdMETAR, VolcanicAshInTheVicinityIsWeather) {
  const DecodedMetar m = decoded("RJFK 180700Z 33004KT 9999 VCVA BCFG FEW020 17/14 Q1012");
  EXPECT_EQ(textOf(m.wxObstruct[0]), "VCVA");
  EXPECT_EQ(textOf(m.wxObstruct[1]), "BCFG");
}

TEST(DcdMETAR, AReportWithoutRemarksMayEndInTheMaintenanceIndicator) {
  EXPECT_EQ(decoded("METAR KXYZ 121756Z 27015KT 10SM CLR 12/08 A2992 $").dollarSign, 1);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z AUTO $").dollarSign, 1);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z 27015KT 10SM CLR 12/08 A2992 RMK AO2 $").dollarSign, 1);
  // Only as the last group, and only the sign alone.
  EXPECT_EQ(decoded("METAR KXYZ 121756Z $ 27015KT").dollarSign, 0);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z 27015KT $$").dollarSign, 0);
  EXPECT_EQ(decoded("METAR KXYZ 121756Z 27015KT RMK").dollarSign, 0);
}

TEST(DcdMETAR, ATabJoinsTwoGroupsIntoOne) {
  const DecodedMetar m = decoded("METAR KXYZ 121756Z\t27015KT 10SM");
  EXPECT_EQ(m.obDay, MAXINT);
  EXPECT_EQ(m.windDir, MAXINT);
  EXPECT_EQ(m.prevailVsbySM, 10.0f);
}

TEST(DcdMETAR, TheLineEndsAtANulByte) {
  const std::string line("METAR KXYZ 121756Z\0 27015KT", 27);
  const DecodedMetar m = decoded(line);
  EXPECT_EQ(m.obDay, 12);
  EXPECT_EQ(m.windDir, MAXINT);
}

}  // namespace
}  // namespace skyglean
