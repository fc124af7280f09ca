// The remarks walk: the order the decoders are offered a group in, the discarding of
// repeated remarks, and the hand-over after a decoder moved past a keyword.
#include <gtest/gtest.h>

#include <string>

#include "body/dcd_metar.h"

namespace skyglean {
namespace {

constexpr const char* kBody = "METAR KXYZ 121756Z 27015KT 10SM FEW040 18/12 A2992";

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

TEST(DcdRemarks, AFourthBeginEndRemarkIsStoredNowhere) {
  const DecodedMetar m = withRemarks("RMK RAB10 SNB20 FGB30 BRB40 PRESFR");
  EXPECT_EQ(textOf(m.recentWx[0].recentWeather), "RA");
  EXPECT_EQ(textOf(m.recentWx[1].recentWeather), "SN");
  EXPECT_EQ(textOf(m.recentWx[2].recentWeather), "FG");
  EXPECT_EQ(m.recentWx[2].begMinute, 30);
  EXPECT_EQ(m.presfr, 1);  // BRB40 was consumed, not left for the next pass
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

}  // namespace
}  // namespace skyglean
