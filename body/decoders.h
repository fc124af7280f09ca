// The body group decoders, offered the groups before "RMK" by the body driver.
//
// Every decoder is a GroupDecoder: it takes the groups seen from the current one, the
// record, the driver's group index and the next free entry of the state (used by the
// runway visual range, the present weather and the sky condition). It returns true
// when it accepts, having moved the index past every group it consumed and the entry
// past every entry it filled; on false both are unchanged.
//
// Beside each decoder stand the words, codes and leading characters it reads. The
// decoder tests groups with these very constants, and the body walk derives from
// them which groups a decoder can be passed by without the call.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "lex/group_decoder.h"
#include "lex/group_list.h"
#include "lex/report_code.h"
#include "lex/statute_miles.h"
#include "record/text_fields.h"
#include "record/value_ranges.h"

namespace skyglean {

// Report header groups.
inline constexpr std::string_view kReportTypes[] = {"METAR", "SPECI"};
inline constexpr std::string_view kNilWord = "NIL";
inline constexpr std::string_view kAutoWord = "AUTO";
inline constexpr std::string_view kCorWord = "COR";
inline constexpr std::size_t kObsTimeMinLength = 4;  // hhmm
inline constexpr std::size_t kObsTimeMaxLength = 7;  // ddhhmmZ
// The ranges of a time's day, hour and minute; a group outside them is no time.
inline constexpr int kFirstDay = kDayRange.least;
inline constexpr int kLastDay = kDayRange.most;
inline constexpr int kLastHour = kHourRange.most;
inline constexpr int kLastMinute = kMinuteRange.most;
bool parseReportType(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseStationId(Groups groups, DecodedMetar& m, int& index, int& entry);
inline constexpr GroupDecoder parseNil = flagWord<kNilWord, &DecodedMetar::nilReport>;
inline constexpr GroupDecoder parseAuto = flagWord<kAutoWord, &DecodedMetar::autoReport>;
inline constexpr GroupDecoder parseCor = flagWord<kCorWord, &DecodedMetar::corReport>;
// After the time a correction may also be numbered in the Canadian way, CCA for the
// first, CCB for the second and so on.
inline constexpr std::string_view kCorrectionWords[] = {kCorWord, "CCA", "CCB", "CCC",
                                                        "CCD",    "CCE", "CCF", "CCG"};
// Sets corReport, and corLetter to the letter of a numbered one.
bool parseCorrection(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseObsTime(Groups groups, DecodedMetar& m, int& index, int& entry);

// Wind: dddff[f][Gff[f]] or VRBff[f][Gff[f]] and a unit; dddVddd.
inline constexpr std::string_view kVariableWind = "VRB";
inline constexpr std::size_t kMinWindLength = 7;  // dddffKT
inline constexpr char kDirectionRangeMark = 'V';  // the V of 180V240
inline constexpr char kWindNotReported = '/';     // a part not reported: ///05KT, 280//KT
bool parseWind(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseVariableWindDir(Groups groups, DecodedMetar& m, int& index, int& entry);

// Visibility and CAVOK.
inline constexpr std::string_view kCavokWord = "CAVOK";
// Less than a fraction of a mile begins with one of kBelowMarks (lex/statute_miles.h,
// M1/4SM, M1/8SM); any other visibility begins with a digit.
// Behind metres in place of an octant: no directional variation (9999NDV).
inline constexpr std::string_view kNoDirectionalVariation = "NDV";
inline constexpr GroupDecoder parseCavok = flagWord<kCavokWord, &DecodedMetar::cavok>;
bool parseVisibility(Groups groups, DecodedMetar& m, int& index, int& entry);

// Runway visual range, one group into rvr[entry] (entry 0 to 11).
inline constexpr int kRvrEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::rvr)>);
inline constexpr char kRvrLead = 'R';
inline constexpr std::size_t kMinRvrLength = 7;  // R, two digits, slash, a digit, FT
// The tendency letters after a range (R08/0750U, R26/P6000FT/D): up, down, no change.
inline constexpr std::string_view kRvrTendencies = "UDN";
bool parseRvr(Groups groups, DecodedMetar& m, int& index, int& entry);

// Present weather; the entry is the next free wxObstruct entry, raised per stored item.
inline constexpr int kWxEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::wxObstruct)>);
inline constexpr std::string_view kIntensitySigns = "+-";
// No code is a prefix of another, so at most one matches at any place. The first 45
// stand in the order of the report code's list; the codes after them are further ones
// of the international code that real reports use (-RAPL, BLSN, UP, VCVA).
inline constexpr std::array<std::string_view, 58> wxPhenomena = {
    "BCFG", "BLDU", "BLSA",   "BLPY",   "BR",     "FZBR", "VCBR", "DRDU", "DRSA", "DRSN",
    "DZ",   "DS",   "FZFG",   "FZDZ",   "FZRA",   "FG",   "FC",   "FU",   "GS",   "GR",
    "HZ",   "IC",   "MIFG",   "PE",     "PO",     "RA",   "SHRA", "SHSN", "SHPE", "SHGS",
    "SHGR", "SN",   "SG",     "SQ",     "SA",     "SS",   "TS",   "VA",   "VCFG", "VCFC",
    "VCSH", "VCPO", "VCBLDU", "VCBLSA", "VCBLSN", "PL",   "BLSN", "DU",   "UP",   "PY",
    "PRFG", "VCTS", "VCDS",   "VCSS",   "SHPL",   "SHUP", "FZUP", "VCVA",
};
bool parsePresentWeather(Groups groups, DecodedMetar& m, int& index, int& entry);

// Sky condition, vertical visibility and partial obscuration. The sky condition's entry
// is the next free cloudGroup entry, raised per stored layer.
inline constexpr int kCloudLayers =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::cloudGroup)>);
// The names of the report code's tables (lex/report_code.h) that the walk's filters use.
inline constexpr const auto& kPartialObscurations = kPartialObscurationLayers;
inline constexpr int kPartialObscurationEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::partialObscurationAmt)>);
inline constexpr std::string_view kClearSky[] = {"CLR", "SKC"};
inline constexpr std::string_view kVerticalVisibility = "VV";  // VVhhh
inline constexpr std::size_t kVerticalVisibilityLength = 5;
// A layer is one of the cloud covers, or a digit and CU or SC, then three height digits.
inline constexpr const auto& kLayerCovers = kCloudCovers;  // the name the walk's filter uses
inline constexpr std::size_t kLayerLength = 6;
bool parsePartialObscuration(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseVerticalVisibility(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseSkyCondition(Groups groups, DecodedMetar& m, int& index, int& entry);
bool isCloudLayer(std::string_view group);
void storeCloudLayer(std::string_view group, DecodedMetar& m, int k);
int cloudHeightMeters(std::string_view text);

// Temperature and altimeter. A temperature group begins with a digit, an M or the
// letters that stand for a missing value, or with its slash when the temperature is
// left out (/12).
inline constexpr char kTemperatureSlash = '/';
inline constexpr std::size_t kMinTemperatureLength = 2;  // 5/
inline constexpr char kInchesLead = 'A';                 // A2992
inline constexpr char kHectopascalsLead = 'Q';           // Q1013
// The letter and four digits, then at most two characters of anything (Q1013.2).
inline constexpr std::size_t kAltimeterDigits = 4;
inline constexpr std::size_t kMinAltimeterLength = 1 + kAltimeterDigits;
inline constexpr std::size_t kMaxAltimeterLength = kMinAltimeterLength + 2;
bool parseTemperature(Groups groups, DecodedMetar& m, int& index, int& entry);
bool parseAltimeter(Groups groups, DecodedMetar& m, int& index, int& entry);

// Groups of the international code that the walk has always skipped, each taken aside
// into fields of its own.
//
// The minimum visibility after the prevailing one: four digits in metres and the
// octant it lies in (5000 1000E).
inline constexpr std::size_t kMinVsbyMinLength = 5;  // 1000E
inline constexpr std::size_t kMinVsbyMaxLength = 6;  // 1000NE
bool parseMinimumVisibility(Groups groups, DecodedMetar& m, int& index, int& entry);
// Present weather not observable.
inline constexpr std::string_view kWxNotObservedWord = "//";
inline constexpr GroupDecoder parseWxNotObserved =
    flagWord<kWxNotObservedWord, &DecodedMetar::wxNotObserved>;
// No significant cloud, and no cloud detected by an automatic station.
inline constexpr std::string_view kNscWord = "NSC";
inline constexpr std::string_view kNcdWord = "NCD";
inline constexpr GroupDecoder parseNsc = flagWord<kNscWord, &DecodedMetar::nsc>;
inline constexpr GroupDecoder parseNcd = flagWord<kNcdWord, &DecodedMetar::ncd>;
// A layer with a part not observed: a cover or ///, three height digits or ///, and
// CB, TCU or /// perhaps after them, at least one part ///.
inline constexpr std::string_view kNotObserved = "///";
inline constexpr std::string_view kConvectiveClouds[] = {"CB", "TCU"};
inline constexpr int kCloudNotObservedEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::cloudNotObserved)>);
inline constexpr std::size_t kMaxCloudNotObservedLength = kLayerLength + kNotObserved.size();
bool parseCloudNotObserved(Groups groups, DecodedMetar& m, int& index, int& entry);
// Recent weather: RE and the codes of present weather without a sign (REDZ, RETSRA),
// or RE// when it was not observable.
inline constexpr std::string_view kRecentWxLead = "RE";
inline constexpr int kRecentWxEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::recentWxCodes)>);
inline constexpr std::size_t kMaxRecentWxLength =
    kRecentWxLead.size() + std::extent_v<decltype(DecodedMetar::recentWxCodes), 1> - 1;
bool parseRecentWeather(Groups groups, DecodedMetar& m, int& index, int& entry);
// Wind shear: WS and a runway (R17, RWY17, R05R), or WS ALL RWY.
inline constexpr std::string_view kWindShearWord = "WS";
inline constexpr std::string_view kAllWord = "ALL";
inline constexpr std::string_view kRunwayWord = "RWY";
inline constexpr int kWindShearEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::windShearRwy)>);
bool parseWindShear(Groups groups, DecodedMetar& m, int& index, int& entry);
// Colour states, perhaps after BLACK (BLACKBLU); BLU+ is the state above BLU.
inline constexpr std::string_view kColourStates[] = {"BLU+", "BLU",  "WHT", "GRN", "YLO",
                                                     "YLO1", "YLO2", "AMB", "RED"};
inline constexpr std::string_view kBlackWord = "BLACK";
inline constexpr std::size_t kShortestColourState = 3;  // BLU
inline constexpr std::size_t kLongestColourState = 4;   // YLO1
inline constexpr int kColourStateEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::colourStates)>);
bool parseColourState(Groups groups, DecodedMetar& m, int& index, int& entry);
// Runway visual range in metres: R, the runway, a slash and four digits (or four
// slashes), perhaps a V and a second range, then perhaps a tendency letter:
// R17/P2000N, R08/0750U, R24/0600V1000D, R06/////. Without FT, which the range in
// feet always has.
inline constexpr int kMetricRvrEntries =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::rvrMetric)>);
inline constexpr std::size_t kMinMetricRvrLength = 8;  // R17/1200
bool parseMetricRvr(Groups groups, DecodedMetar& m, int& index, int& entry);

// Sea surface: W, the temperature (M for minus, // not reported), a slash, then S and
// the state of the sea or H and the wave height in decimetres: W15/S4, W///S4, W12/H17.
inline constexpr char kSeaSurfaceLead = 'W';
inline constexpr char kSeaStateMark = 'S';
inline constexpr char kWaveHeightMark = 'H';
inline constexpr std::size_t kMinSeaSurfaceLength = 6;  // W15/S4
inline constexpr std::size_t kMaxSeaSurfaceLength = 9;  // WM01/H123
bool parseSeaSurface(Groups groups, DecodedMetar& m, int& index, int& entry);

// Runway state: R, the runway, a slash and six figures (deposit, extent, two of depth,
// two of braking; a slash for a figure not reported), or CLRD and two of braking:
// R26/710145, R17/2///95, R30/CLRD70; the same eight figures without R and slash
// (24290055); R/SNOCLO for an aerodrome closed by snow.
inline constexpr int kRunwayStates =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::runwayState)>);
inline constexpr char kRunwayStateLead = 'R';
inline constexpr std::string_view kRunwayCleared = "CLRD";
inline constexpr std::string_view kSnowClosed = "R/SNOCLO";
inline constexpr std::size_t kRunwayStateFigures = 8;  // 24290055
inline constexpr std::size_t kMinRunwayStateLength = kSnowClosed.size();
inline constexpr std::size_t kMaxRunwayStateLength = 11;  // R26L/710145
bool parseRunwayState(Groups groups, DecodedMetar& m, int& index, int& entry);
// Rainfall in the 10 minutes before the observation and since 9 a.m. local time, in
// millimetres to tenths: RF00.2/011.2, each amount perhaps missing (RF00.0////./). It
// follows the altimeter where a report has no remarks, and may stand among them.
inline constexpr std::string_view kRainfallLead = "RF";
inline constexpr std::size_t kRainfallLength = 12;  // RF00.0/000.0
bool parseRainfall(Groups groups, DecodedMetar& m, int& index, int& entry);

}  // namespace skyglean
