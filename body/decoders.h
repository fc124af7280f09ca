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
inline constexpr GroupDecoder parseCorrection =
    flagWords<kCorrectionWords, &DecodedMetar::corReport>;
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

// Rainfall in the 10 minutes before the observation and since 9 a.m. local time, in
// millimetres to tenths: RF00.2/011.2, each amount perhaps missing (RF00.0////./). It
// follows the altimeter where a report has no remarks, and may stand among them.
inline constexpr std::string_view kRainfallLead = "RF";
inline constexpr std::size_t kRainfallLength = 12;  // RF00.0/000.0
bool parseRainfall(Groups groups, DecodedMetar& m, int& index, int& entry);

}  // namespace skyglean
