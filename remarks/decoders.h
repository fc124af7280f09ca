// The remark decoders, offered every group after "RMK" by the remarks driver.
//
// A decoder takes the current group (an empty view when there is none) or the groups
// seen from the current one (g[0] current, g[1] next, g[-1] the one before), the
// record, and the driver's group index; the remarks table calls each through the
// walks' one signature (lex/group_decoder.h), as are the one-word flags written. True means the
// remark was decoded and the index moved past its groups. Some decoders move the index past a
// keyword and still return false; the driver then offers the group at the new index to the decoders
// after them only.
//
// Beside each decoder stand the words and leading characters it looks for in its first
// group. The decoder tests its group with them and the driver builds its filters from
// them, so what a decoder can take and what the driver offers it are one thing.
#pragma once

#include <array>
#include <string_view>

#include "lex/group_decoder.h"
#include "lex/group_list.h"
#include "lex/report_code.h"
#include "record/text_fields.h"

namespace skyglean {

// The group that ends the body and begins the remarks section.
inline constexpr std::string_view kRemarksWord = "RMK";

// Decodes the remarks section, the groups from `first` on (those after the body's
// "RMK"), into `m`.
void DcdRemarks(const GroupList& groups, int first, DecodedMetar& m);

// Tornadic activity: one of the keywords, or FUNNEL followed by CLOUD or CLOUDS.
inline constexpr std::array<std::string_view, 5> kTornadicKeywords = {
    "TORNADO", "TORNADOS", "TORNADOES", "WATERSPOUT", "WATERSPOUTS",
};
inline constexpr std::string_view kFunnelKeyword = "FUNNEL";
bool parseRmkTornadic(Groups groups, DecodedMetar& m, int& index);

// Lightning: a group beginning with LTG, or VCTS (reads the frequency word from g[-1]).
inline constexpr std::string_view kLightningLead = "LTG";
inline constexpr std::string_view kVicinityThunderstorm = "VCTS";
bool parseRmkLightning(Groups groups, DecodedMetar& m, int& index);

// Beginning and ending of weather, a group beginning with a code of recentWxCodes:
// fills recentWx from entry recentWxCount on, as far as the entries go, and raises
// the count by every entry the group gives. Moves no index; on true the driver moves
// it.
bool parseRmkBeginEndWx(Groups groups, DecodedMetar& m, int& recentWxCount);

// Peak wind (PK WND ...) and wind shift (WSHFT ...).
inline constexpr std::string_view kPeakWindKeyword = "PK";
inline constexpr std::string_view kWindShiftKeyword = "WSHFT";
bool parseRmkPeakWind(Groups groups, DecodedMetar& m, int& index);
bool parseRmkWindShift(Groups groups, DecodedMetar& m, int& index);

// Visibility remarks: TWR VIS, SFC VIS, and the three that begin with VIS (the sector
// visibility below among them).
inline constexpr std::string_view kTowerKeyword = "TWR";
inline constexpr std::string_view kSurfaceKeyword = "SFC";
inline constexpr std::string_view kVisibilityKeyword = "VIS";
bool parseRmkTowerVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSurfaceVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVariableVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVsby2ndSite(Groups groups, DecodedMetar& m, int& index);

// The two leads of a runway group: a second site's visibility or ceiling, a sensor's
// location (RY11, RWY32).
inline constexpr std::string_view kRunwayLead = "RY";
inline constexpr std::string_view kRunwayWordLead = "RWY";

// Thunderstorm location and movement: TS direction [MOV direction].
inline constexpr std::string_view kThunderstormKeyword = "TS";
bool parseRmkTsLocation(Groups groups, DecodedMetar& m, int& index);

// Variable ceiling and second-site ceiling, CIG as a group of its own; the one-group
// ceiling remark below begins with it as well.
inline constexpr std::string_view kCeilingKeyword = "CIG";
bool parseRmkVariableCeiling(Groups groups, DecodedMetar& m, int& index);
bool parseRmkCig2ndSite(Groups groups, DecodedMetar& m, int& index);

// Partial-obscuration phenomenon: one of the body's layer groups that stand for a
// partial obscuration (kPartialObscurationLayers, under the name the remarks table's
// filter uses), compared whole (reads the weather code from g[-1]).
inline constexpr const auto& kPartialObscurationForms = kPartialObscurationLayers;
bool parseRmkPartialObscuration(Groups groups, DecodedMetar& m, int obscurationCount, int& index);

// Dispatch visual range: DVR/...FT.
inline constexpr std::string_view kDvrLead = "DVR";
bool parseRmkDvr(std::string_view group, DecodedMetar& m, int& index);

// Station type and rapid pressure change. The station types are coded half with the
// digit zero after the A, half with the letter O, and a group matches only with the
// same character.
inline constexpr std::array<std::string_view, 10> kStationTypes = {
    "A01", "A01A", "A02", "A02A", "AOA", "A0A", "AO1", "AO1A", "AO2", "AO2A",
};
inline constexpr std::string_view kPresfrKeyword = "PRESFR";
inline constexpr std::string_view kPresrrKeyword = "PRESRR";
bool parseRmkAutoStationType(std::string_view group, DecodedMetar& m, int& index);
inline constexpr GroupDecoder parseRmkPresfr = flagWord<kPresfrKeyword, &DecodedMetar::presfr>;
inline constexpr GroupDecoder parseRmkPresrr = flagWord<kPresrrKeyword, &DecodedMetar::presrr>;

// Sea-level pressure (SLPNO, SLPppp, SLP ppp) and pressure tendency (5appp, the
// characteristic any one character, '/' when it was not observed).
inline constexpr std::string_view kSlpNoKeyword = "SLPNO";
inline constexpr std::string_view kSlpLead = "SLP";
inline constexpr char kPressureTendencyLead = '5';
inline constexpr char kMissingCharacteristic = '/';
bool parseRmkSeaLevelPressure(Groups groups, DecodedMetar& m, int& index);
bool parseRmkPressureTendency(std::string_view group, DecodedMetar& m, int& index);

// Precipitation, snow and sunshine: SNINCR i/t, 4/sss, 933RRR, 98mmm, P alone or with
// figures, and 6RRRR and 7RRRR, five characters: four figures or the indeterminate
// amount.
inline constexpr std::string_view kSnowIncreaseKeyword = "SNINCR";
inline constexpr std::string_view kSnowDepthLead = "4/";
inline constexpr std::string_view kWaterEquivSnowLead = "933";
inline constexpr std::string_view kSunshineLead = "98";
inline constexpr std::string_view kHourlyPrecipLead = "P";
inline constexpr char kPrecip3or6HrLead = '6';
inline constexpr char kPrecip24HrLead = '7';
inline constexpr std::string_view kIndeterminateAmount = "////";
bool parseRmkSnowIncrease(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSnowDepth(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkWaterEquivSnow(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkSunshine(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkHourlyPrecip(Groups groups, DecodedMetar& m, int& index);
bool parseRmkPrecip3or6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPrecip24Hr(std::string_view group, DecodedMetar& m, int& index);

// Temperature remarks, a lead character then a sign figure (0 above zero, 1 below), or
// for the extremes also a '/' of a value not available: TsTTTsTTT, 1sTTT, 2sTTT and
// 4sTTTsTTT.
inline constexpr char kTempTenthsLead = 'T';
inline constexpr char kMaxTemp6HrLead = '1';
inline constexpr char kMinTemp6HrLead = '2';
inline constexpr char kMaxMinTemp24HrLead = '4';
constexpr bool isSignFigure(char c) noexcept { return c == '0' || c == '1'; }
constexpr bool isSignOrMissing(char c) noexcept { return isSignFigure(c) || c == '/'; }
bool parseRmkTempTenths(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMaxTemp6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMinTemp6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMaxMinTemp24Hr(std::string_view group, DecodedMetar& m, int& index);

// Cloud, ceiling and obscuration remarks: -X with phenomena and eighths, the ceiling
// (beginning with CIG), cover V cover, phenomena of obscurationPhenomena followed by
// cover and height, and 8/LMH.
inline constexpr std::string_view kSfcObscurationLead = "-X";
inline constexpr const auto& kSkyCoverCodes = kCloudCovers;  // the name the filter uses
inline constexpr std::string_view kSynopticCloudLead = "8/";
bool parseRmkSfcObscuration(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkCeiling(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkVrbSkyCond(Groups groups, DecodedMetar& m, int& index);
bool parseRmkObscurAloft(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSynopticCloud(std::string_view group, DecodedMetar& m, int& index);

// Sector visibility (VIS, above), hail (GR [size], GS) and virga (VIRGA [dir]).
inline constexpr std::string_view kHailKeyword = "GR";
inline constexpr std::string_view kSmallHailKeyword = "GS";
inline constexpr std::string_view kVirgaKeyword = "VIRGA";
bool parseRmkSectorVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkHail(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVirga(Groups groups, DecodedMetar& m, int& index);

// Status and maintenance indicators: one word each, the whole group; VISNO and CHINO
// optionally followed by a runway group.
inline constexpr std::string_view kNoSpeciKeyword = "NOSPECI";
inline constexpr std::string_view kLastKeyword = "LAST";
inline constexpr std::string_view kPwinoKeyword = "PWINO";
inline constexpr std::string_view kFzranoKeyword = "FZRANO";
inline constexpr std::string_view kTsnoKeyword = "TSNO";
inline constexpr std::string_view kMaintenanceKeyword = "$";
inline constexpr std::string_view kRvrnoKeyword = "RVRNO";
inline constexpr std::string_view kPnoKeyword = "PNO";
inline constexpr std::string_view kVisnoKeyword = "VISNO";
inline constexpr std::string_view kChinoKeyword = "CHINO";
// The keyword is the whole group: PNOX or $$ is not an indicator.
inline constexpr GroupDecoder parseRmkNoSpeci = flagWord<kNoSpeciKeyword, &DecodedMetar::noSpeci>;
inline constexpr GroupDecoder parseRmkLast = flagWord<kLastKeyword, &DecodedMetar::last>;
inline constexpr GroupDecoder parseRmkPwino = flagWord<kPwinoKeyword, &DecodedMetar::pwino>;
inline constexpr GroupDecoder parseRmkFzrano = flagWord<kFzranoKeyword, &DecodedMetar::fzrano>;
inline constexpr GroupDecoder parseRmkTsno = flagWord<kTsnoKeyword, &DecodedMetar::tsno>;
inline constexpr GroupDecoder parseRmkMaintIndicator =
    flagWord<kMaintenanceKeyword, &DecodedMetar::dollarSign>;
inline constexpr GroupDecoder parseRmkRvrno = flagWord<kRvrnoKeyword, &DecodedMetar::rvrNo>;
inline constexpr GroupDecoder parseRmkPno = flagWord<kPnoKeyword, &DecodedMetar::pno>;
bool parseRmkVisno(Groups groups, DecodedMetar& m, int& index);
bool parseRmkChino(Groups groups, DecodedMetar& m, int& index);

// ---------------------------------------------------------------------------
// Remarks the print-out does not show.

// Cloud types and the eighths of the sky each covers, filling cloudOktas from `entry`
// on: one group of layers, each a cloud type (or a weather code that hides the sky,
// FG, BLSN) and one figure of eighths (SC4AC2, FG2SC6), or a layer of eighths, type
// and height in hundreds of feet (1CU010). A group whose layers do not all fit the
// free entries is refused whole.
inline constexpr std::array<std::string_view, 14> kCloudTypes = {
    "ACC", "AC", "AS", "CB", "CC", "CF", "CI", "CS", "CU", "NS", "SC", "SF", "ST", "TCU",
};
inline constexpr char kFewestLayerOktas = '1';
inline constexpr char kMostLayerOktas = '8';
inline constexpr std::size_t kMinOktasLayerLength = 6;  // 1CU010
inline constexpr std::size_t kMaxOktasLayerLength = 7;  // 1TCU020
bool parseRmkCloudOktas(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseRmkCloudLayerOktas(Groups groups, DecodedMetar& m, int& index, int& entry);

// QFE: QFE and the millimetres of mercury (QFE753, QFE648.5), perhaps followed by the
// hectopascals (QFE693/0924); or the hectopascals alone (QFE1008).
inline constexpr std::string_view kQfeLead = "QFE";
bool parseRmkQfe(std::string_view group, DecodedMetar& m, int& index);

// An altimeter setting in the remarks, the body's letter (kInchesLead or
// kHectopascalsLead) and four figures: A2991 (hundredths
// of an inch of mercury), Q1022 (hectopascals).
bool parseRmkAltInHg(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkAltHpa(std::string_view group, DecodedMetar& m, int& index);

// Ice accretion in hundredths of an inch over the past 1, 3 or 6 hours (I1000, I3011,
// I6022), or /// when it is indeterminate (I1///).
inline constexpr std::string_view kIceAccretion1HrLead = "I1";
inline constexpr std::string_view kIceAccretion3HrLead = "I3";
inline constexpr std::string_view kIceAccretion6HrLead = "I6";
bool parseRmkIceAccretion1Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkIceAccretion3Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkIceAccretion6Hr(std::string_view group, DecodedMetar& m, int& index);

// Precipitation since the last report in tenths of a millimetre (PP000, PP015), or ///
// when it is not given.
inline constexpr std::string_view kPrecipSinceLastLead = "PP";
bool parseRmkPrecipSinceLast(std::string_view group, DecodedMetar& m, int& index);

// Clouds and weather in the vicinity: a cloud type of kVicinityCloudTypes or a
// weather code of recentWxCodes (the whole group), then one or more
// directions joined by AND, each perhaps after DSNT or VC and a distance (10KM) or TO,
// a compass sector (N, NE-SE) or ALQDS, or OHD alone; then perhaps MOV and a compass
// word. Fills vicinity from `entry` on, one entry a direction, as far as the
// entries go.
inline constexpr std::array<std::string_view, 7> kVicinityCloudTypes = {
    "CB", "CBMAM", "TCU", "ACC", "ACSL", "SCSL", "CCSL",
};
bool parseRmkVicinity(Groups groups, DecodedMetar& m, int& index, int& entry);

}  // namespace skyglean
