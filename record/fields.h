// The record's fields, written once: every field in print order, with its JSON name,
// its print label, its kind (and the precision of a float), and the remark decoder
// that owns it. The printer, the JSON writer, the blank record, the remark resets and
// the tests' print-out checks all walk this table. Each field's meaning and unit are
// in kFieldDocs below, from which the JSON schema and docs/json.md are written; adding
// a field is one row in each and the decoder that writes it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "skyglean/decoded_metar.h"

namespace skyglean::fields {

// How far a list of entries reaches.
enum class Until {
  FirstEmpty,  // the first empty entry ends the list
  End,         // every entry counts: an empty one is passed over on the print-out, and
               // is null in a JSON array when a later entry holds something
};

// The kinds of row. `owner` names the remark decoder whose second acceptance in a
// report puts the field back to its missing value; empty for the fields of the body.
struct Names {
  std::string_view json;   // the key of the JSON object: the record's member name
  std::string_view label;  // the print-out's 20-character label with ": "
  std::string_view owner;
};

template <class Rec>
struct Int : Names {
  int Rec::*member;  // "%d", missing at MAXINT
};
template <class Rec>
struct Real : Names {
  float Rec::*member;  // "%.Nf" of the value widened to double, missing at MISSING_FLOAT
  int precision;
};
template <class Rec>
struct Flag : Names {
  short Rec::*member;  // "TRUE" when not 0
};
template <class Rec>
struct Char : Names {
  char Rec::*member;  // "%c" when not NUL
};
template <class Rec, std::size_t N>
struct Text : Names {
  char (Rec::*member)[N];  // "%s" when the first byte is not NUL
};
// A value whose presence a flag of its own tells (the altimeter settings); the flag is
// not a field of its own.
template <class T>
struct Present : Names {
  T DecodedMetar::*member;
  short DecodedMetar::*present;
  int precision;  // for a double
};
// An array of texts, one line per entry under one label.
template <std::size_t Count, std::size_t N>
struct Texts : Names {
  char (DecodedMetar::*member)[Count][N];
  Until until;
};
// Arrays of texts that go together entry by entry (the partial obscurations' amount
// and phenomenon): the print-out takes entry 0 of each, then entry 1 of each; each is
// a key of its own in JSON.
template <class... Columns>
struct Interleaved {
  std::tuple<Columns...> columns;
};
// A sub-record, and an array of them; Table is the sub-record's own field table.
// A one-line list prints each entry on one line: its first field under its label,
// then each further field that holds a value after its label as a piece of the line.
template <class Sub, const auto& Table>
struct Record : Names {
  Sub DecodedMetar::*member;
};
template <class Sub, std::size_t Count, const auto& Table>
struct Records : Names {
  Sub (DecodedMetar::*member)[Count];
  Until until;
  bool oneLine;
};

// Row builders, so that a table row reads: member, JSON name, label, owner.
template <class Rec>
constexpr Int<Rec> integer(int Rec::*m, std::string_view json, std::string_view label,
                           std::string_view owner = {}) {
  return {{json, label, owner}, m};
}
template <class Rec>
constexpr Real<Rec> real(float Rec::*m, int precision, std::string_view json,
                         std::string_view label, std::string_view owner = {}) {
  return {{json, label, owner}, m, precision};
}
template <class Rec>
constexpr Flag<Rec> flag(short Rec::*m, std::string_view json, std::string_view label,
                         std::string_view owner = {}) {
  return {{json, label, owner}, m};
}
template <class Rec>
constexpr Char<Rec> character(char Rec::*m, std::string_view json, std::string_view label,
                              std::string_view owner = {}) {
  return {{json, label, owner}, m};
}
template <class Rec, std::size_t N>
constexpr Text<Rec, N> text(char (Rec::*m)[N], std::string_view json, std::string_view label,
                            std::string_view owner = {}) {
  return {{json, label, owner}, m};
}
template <class T>
constexpr Present<T> present(T DecodedMetar::*m, short DecodedMetar::*flag, int precision,
                             std::string_view json, std::string_view label) {
  return {{json, label, {}}, m, flag, precision};
}
template <std::size_t Count, std::size_t N>
constexpr Texts<Count, N> texts(char (DecodedMetar::*m)[Count][N], Until until,
                                std::string_view json, std::string_view label,
                                std::string_view owner = {}) {
  return {{json, label, owner}, m, until};
}
template <class... Columns>
constexpr Interleaved<Columns...> interleaved(Columns... columns) {
  return {{columns...}};
}
template <const auto& Table, class Sub>
constexpr Record<Sub, Table> record(Sub DecodedMetar::*m, std::string_view json,
                                    std::string_view owner = {}) {
  return {{json, {}, owner}, m};
}
template <const auto& Table, class Sub, std::size_t Count>
constexpr Records<Sub, Count, Table> records(Sub (DecodedMetar::*m)[Count], Until until,
                                             bool oneLine, std::string_view json,
                                             std::string_view owner = {}) {
  return {{json, {}, owner}, m, until, oneLine};
}

// The field table of a sub-record row.
template <class Sub, const auto& Table>
constexpr const auto& tableOf(const Record<Sub, Table>&) {
  return Table;
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr const auto& tableOf(const Records<Sub, Count, Table>&) {
  return Table;
}

inline constexpr bool kOneLine = true;
inline constexpr bool kLines = false;

using R = RunwayVisRange;
using V = DispatchVisRange;
using X = RecentWx;
using C = CloudLayer;
using D = DecodedMetar;

// clang-format off
inline constexpr std::tuple kRvrFields{
    text   (&R::runwayDesignator, "runwayDesignator", "RUNWAY DESIGNATOR   : "),
    integer(&R::visRange,         "visRange",         "R_WAY VIS RANGE (FT): "),
    flag   (&R::vrblVisRange,     "vrblVisRange",     "VRBL VISUAL RANGE   : "),
    flag   (&R::belowMinRvr,      "belowMinRvr",      "BELOW MIN RVR       : "),
    flag   (&R::aboveMaxRvr,      "aboveMaxRvr",      "ABOVE MAX RVR       : "),
    integer(&R::maxVisRange,      "maxVisRange",      "MX R_WAY VISRNG (FT): "),
    integer(&R::minVisRange,      "minVisRange",      "MN R_WAY VISRNG (FT): "),
};

inline constexpr std::tuple kDvrFields{
    integer(&V::visRange,     "visRange",     "DISPATCH VIS RANGE  : "),
    flag   (&V::vrblVisRange, "vrblVisRange", "VRBL DISPATCH VISRNG: "),
    flag   (&V::belowMinDvr,  "belowMinDvr",  "BELOW MIN DVR       : "),
    flag   (&V::aboveMaxDvr,  "aboveMaxDvr",  "ABOVE MAX DVR       : "),
    integer(&V::maxVisRange,  "maxVisRange",  "MX DSPAT VISRNG (FT): "),
    integer(&V::minVisRange,  "minVisRange",  "MN DSPAT VISRNG (FT): "),
};

// One line per entry: the code, then each time that is there.
inline constexpr std::tuple kRecentWxFields{
    text   (&X::recentWeather, "recentWeather", "RECENT WEATHER      : "),
    integer(&X::begHour,       "begHour",       " BEG_hh = "),
    integer(&X::begMinute,     "begMinute",     " BEG_mm = "),
    integer(&X::endHour,       "endHour",       " END_hh = "),
    integer(&X::endMinute,     "endMinute",     " END_mm = "),
};

// The first field of an entry of a list that ends at its first empty entry is the
// entry's guard: without it the list ends, whatever the other fields hold.
inline constexpr std::tuple kCloudFields{
    text   (&C::cloudType,      "cloudType",      "CLOUD COVER         : "),
    text   (&C::cloudHgtChar,   "cloudHgtChar",   "CLOUD HGT (CHARAC.) : "),
    integer(&C::cloudHgtMeters, "cloudHgtMeters", "CLOUD HGT (METERS)  : "),
    text   (&C::otherCldPhenom, "otherCldPhenom", "OTHER CLOUD PHENOM  : "),
};

inline constexpr std::tuple kFields{
    text     (&D::codeName,          "codeName",          "REPORT CODE NAME    : "),
    text     (&D::stationId,         "stationId",         "STATION ID          : "),
    integer  (&D::obDay,             "obDay",             "OBSERVATION DAY     : "),
    integer  (&D::obHour,            "obHour",            "OBSERVATION HOUR    : "),
    integer  (&D::obMinute,          "obMinute",          "OBSERVATION MINUTE  : "),
    flag     (&D::nilReport,         "nilReport",         "NIL REPORT          : "),
    flag     (&D::autoReport,        "autoReport",        "AUTO REPORT         : "),
    flag     (&D::corReport,         "corReport",         "CORRECTED REPORT    : "),
    flag     (&D::windVrb,           "windVrb",           "WIND DIRECTION VRB  : "),
    integer  (&D::windDir,           "windDir",           "WIND DIRECTION      : "),
    integer  (&D::windSpeed,         "windSpeed",         "WIND SPEED          : "),
    integer  (&D::windGust,          "windGust",          "WIND GUST           : "),
    text     (&D::windUnits,         "windUnits",         "WIND UNITS          : "),
    integer  (&D::minWindDir,        "minWindDir",        "MIN WIND DIRECTION  : "),
    integer  (&D::maxWindDir,        "maxWindDir",        "MAX WIND DIRECTION  : "),
    real     (&D::prevailVsbyM, 6,   "prevailVsbyM",      "PREVAIL VSBY (M)    : "),
    real     (&D::prevailVsbyKM, 6,  "prevailVsbyKM",     "PREVAIL VSBY (KM)   : "),
    real     (&D::prevailVsbySM, 3,  "prevailVsbySM",     "PREVAIL VSBY (SM)   : "),
    text     (&D::prevailVsbyChar,   "prevailVsbyChar",   "PREVAIL VSBY (CHAR) : "),
    text     (&D::vsbyDir,           "vsbyDir",           "VISIBILITY DIRECTION: "),
    flag     (&D::rvrNo,             "rvrNo",             "RVRNO               : ", "parseRmkRvrno"),
    records<kRvrFields>(&D::rvr, Until::End, kLines, "rvr"),
    record<kDvrFields>(&D::dvr, "dvr", "parseRmkDvr"),
    texts    (&D::wxObstruct, Until::FirstEmpty, "wxObstruct", "WX/OBSTRUCT VISION  : "),
    interleaved(
      texts  (&D::partialObscurationAmt, Until::End, "partialObscurationAmt", "OBSCURATION AMOUNT  : "),
      texts  (&D::partialObscurationPhenom, Until::End, "partialObscurationPhenom", "OBSCURATION PHENOM  : ")),
    records<kCloudFields>(&D::cloudGroup, Until::FirstEmpty, kLines, "cloudGroup"),
    integer  (&D::temp,              "temp",              "TEMP. (CELSIUS)     : "),
    integer  (&D::dewPtTemp,         "dewPtTemp",         "D.P. TEMP. (CELSIUS): "),
    present  (&D::altInHg, &D::altInHgPresent, 2, "altInHg", "ALTIMETER (INCHES)  : "),
    present  (&D::altMetric, &D::altMetricPresent, 0, "altMetric", "ALTIMETER (PASCALS) : "),
    text     (&D::tornadicType,      "tornadicType",      "TORNADIC ACTVTY TYPE: ", "parseRmkTornadic"),
    integer  (&D::tornadicBegHour,   "tornadicBegHour",   "TORN. ACTVTY BEGHOUR: ", "parseRmkTornadic"),
    integer  (&D::tornadicBegMinute, "tornadicBegMinute", "TORN. ACTVTY BEGMIN : ", "parseRmkTornadic"),
    integer  (&D::tornadicEndHour,   "tornadicEndHour",   "TORN. ACTVTY ENDHOUR: ", "parseRmkTornadic"),
    integer  (&D::tornadicEndMinute, "tornadicEndMinute", "TORN. ACTVTY ENDMIN : ", "parseRmkTornadic"),
    integer  (&D::tornadicDistance,  "tornadicDistance",  "TORN. DIST. FROM STN: ", "parseRmkTornadic"),
    text     (&D::tornadicLoc,       "tornadicLoc",       "TORNADIC LOCATION   : ", "parseRmkTornadic"),
    text     (&D::tornadicDir,       "tornadicDir",       "TORNAD. DIR FROM STN: ", "parseRmkTornadic"),
    text     (&D::tornadicMovDir,    "tornadicMovDir",    "TORNADO DIR OF MOVM.: ", "parseRmkTornadic"),
    text     (&D::autoIndicator,     "autoIndicator",     "AUTO INDICATOR      : ", "parseRmkAutoStationType"),
    integer  (&D::pkWndDir,          "pkWndDir",          "PEAK WIND DIRECTION : ", "parseRmkPeakWind"),
    integer  (&D::pkWndSpeed,        "pkWndSpeed",        "PEAK WIND SPEED     : ", "parseRmkPeakWind"),
    integer  (&D::pkWndHour,         "pkWndHour",         "PEAK WIND HOUR      : ", "parseRmkPeakWind"),
    integer  (&D::pkWndMinute,       "pkWndMinute",       "PEAK WIND MINUTE    : ", "parseRmkPeakWind"),
    integer  (&D::wshftHour,         "wshftHour",         "HOUR OF WIND SHIFT  : ", "parseRmkWindShift"),
    integer  (&D::wshftMinute,       "wshftMinute",       "MINUTE OF WIND SHIFT: ", "parseRmkWindShift"),
    flag     (&D::wshftFropa,        "wshftFropa",        "FROPA ASSOC. W/WSHFT: ", "parseRmkWindShift"),
    real     (&D::towerVsby, 2,      "towerVsby",         "TOWER VISIBILITY    : ", "parseRmkTowerVsby"),
    real     (&D::surfaceVsby, 2,    "surfaceVsby",       "SURFACE VISIBILITY  : ", "parseRmkSurfaceVsby"),
    real     (&D::minVsbyVar, 4,     "minVsbyVar",        "MIN VRBL_VIS (SM)   : ", "parseRmkVariableVsby"),
    real     (&D::maxVsbyVar, 4,     "maxVsbyVar",        "MAX VRBL_VIS (SM)   : ", "parseRmkVariableVsby"),
    real     (&D::vsby2ndSite, 4,    "vsby2ndSite",       "VSBY_2ndSite (SM)   : ", "parseRmkVsby2ndSite"),
    text     (&D::vsby2ndSiteLoc,    "vsby2ndSiteLoc",    "VSBY_2ndSite LOC.   : ", "parseRmkVsby2ndSite"),
    flag     (&D::ocnlLtg,           "ocnlLtg",           "OCCASSIONAL LTG     : ", "parseRmkLightning"),
    flag     (&D::frqLtg,            "frqLtg",            "FREQUENT LIGHTNING  : ", "parseRmkLightning"),
    flag     (&D::cnsLtg,            "cnsLtg",            "CONTINUOUS LTG      : ", "parseRmkLightning"),
    flag     (&D::cgLtg,             "cgLtg",             "CLOUD-GROUND LTG    : ", "parseRmkLightning"),
    flag     (&D::icLtg,             "icLtg",             "IN-CLOUD LIGHTNING  : ", "parseRmkLightning"),
    flag     (&D::ccLtg,             "ccLtg",             "CLD-CLD LIGHTNING   : ", "parseRmkLightning"),
    flag     (&D::caLtg,             "caLtg",             "CLOUD-AIR LIGHTNING : ", "parseRmkLightning"),
    flag     (&D::apLtg,             "apLtg",             "LIGHTNING AT AIRPORT: ", "parseRmkLightning"),
    flag     (&D::ovhdLtg,           "ovhdLtg",           "LIGHTNING OVERHEAD  : ", "parseRmkLightning"),
    flag     (&D::dsntLtg,           "dsntLtg",           "DISTANT LIGHTNING   : ", "parseRmkLightning"),
    flag     (&D::ltgWithin5to10,    "ltgWithin5to10",    "L'NING W/I 5-10(ALP): ", "parseRmkLightning"),
    flag     (&D::ltgWithin5,        "ltgWithin5",        "L'NING W/I 5 (ALP)  : "),
    flag     (&D::vcyStnLtg,         "vcyStnLtg",         "VCY STN LIGHTNING   : ", "parseRmkLightning"),
    text     (&D::lightningDir,      "lightningDir",      "DIREC. OF LIGHTNING : ", "parseRmkLightning"),
    records<kRecentWxFields>(&D::recentWx, Until::FirstEmpty, kOneLine, "recentWx"),
    integer  (&D::minCeilVar,        "minCeilVar",        "MIN VRBL_CIG (FT)   : ", "parseRmkVariableCeiling"),
    integer  (&D::maxCeilVar,        "maxCeilVar",        "MAX VRBL_CIG (FT))  : ", "parseRmkVariableCeiling"),
    integer  (&D::cig2ndSiteHgt,     "cig2ndSiteHgt",     "CIG2ndSite (FT)     : ", "parseRmkCig2ndSite"),
    text     (&D::cig2ndSiteLoc,     "cig2ndSiteLoc",     "CIG @ 2nd Site LOC. : ", "parseRmkCig2ndSite"),
    flag     (&D::presfr,            "presfr",            "PRESFR              : ", "parseRmkPresfr"),
    flag     (&D::presrr,            "presrr",            "PRESRR              : ", "parseRmkPresrr"),
    flag     (&D::slpNo,             "slpNo",             "SLPNO               : ", "parseRmkSeaLevelPressure"),
    real     (&D::slp, 1,            "slp",               "SLP (hPa)           : ", "parseRmkSeaLevelPressure"),
    real     (&D::sectorVsby, 2,     "sectorVsby",        "SECTOR VSBY (MILES) : ", "parseRmkSectorVsby"),
    text     (&D::sectorVsbyDir,     "sectorVsbyDir",     "SECTOR VSBY OCTANT  : ", "parseRmkSectorVsby"),
    text     (&D::tsLoc,             "tsLoc",             "THUNDERSTORM LOCAT. : ", "parseRmkTsLocation"),
    text     (&D::tsMove,            "tsMove",            "THUNDERSTORM MOVMNT.: ", "parseRmkTsLocation"),
    flag     (&D::hail,              "hail",              "GR (HAILSTONES)     : ", "parseRmkHail"),
    real     (&D::hailSize, 3,       "hailSize",          "HLSTO SIZE (INCHES) : ", "parseRmkHail"),
    flag     (&D::virga,             "virga",             "VIRGA               : ", "parseRmkVirga"),
    text     (&D::virgaDir,          "virgaDir",          "DIR OF VIRGA FRM STN: ", "parseRmkVirga"),
    texts    (&D::sfcObscuration, Until::End, "sfcObscuration", "SfcObscuration      : ", "parseRmkSfcObscuration"),
    integer  (&D::sfcObscurOktas,    "sfcObscurOktas",    "8ths of SkyObscured : ", "parseRmkSfcObscuration"),
    flag     (&D::cigNo,             "cigNo",             "CIGNO               : ", "parseRmkCeiling"),
    integer  (&D::ceiling,           "ceiling",           "Ceiling (ft)        : ", "parseRmkCeiling"),
    integer  (&D::estimatedCeiling,  "estimatedCeiling",  "Estimated CIG (ft)  : ", "parseRmkCeiling"),
    text     (&D::vrbSkyBelow,       "vrbSkyBelow",       "VRB SKY COND BELOW  : ", "parseRmkVrbSkyCond"),
    text     (&D::vrbSkyAbove,       "vrbSkyAbove",       "VRB SKY COND ABOVE  : ", "parseRmkVrbSkyCond"),
    integer  (&D::vrbSkyLayerHgt,    "vrbSkyLayerHgt",    "VRBSKY COND HGT (FT): ", "parseRmkVrbSkyCond"),
    integer  (&D::obscurAloftHgt,    "obscurAloftHgt",    "Hgt Obscur Aloft(ft): ", "parseRmkObscurAloft"),
    text     (&D::obscurAloftPhenom, "obscurAloftPhenom", "Obscur Phenom Aloft : ", "parseRmkObscurAloft"),
    text     (&D::obscurAloftSkyCond,"obscurAloftSkyCond","Obscur ALOFT SKYCOND: ", "parseRmkObscurAloft"),
    flag     (&D::noSpeci,           "noSpeci",           "NOSPECI             : ", "parseRmkNoSpeci"),
    flag     (&D::last,              "last",              "LAST                : ", "parseRmkLast"),
    text     (&D::synopticCloudGroup,"synopticCloudGroup","SYNOPTIC CLOUD GROUP: ", "parseRmkSynopticCloud"),
    character(&D::cloudLow,          "cloudLow",          "LOW CLOUD CODE      : ", "parseRmkSynopticCloud"),
    character(&D::cloudMedium,       "cloudMedium",       "MEDIUM CLOUD CODE   : ", "parseRmkSynopticCloud"),
    character(&D::cloudHigh,         "cloudHigh",         "HIGH CLOUD CODE     : ", "parseRmkSynopticCloud"),
    integer  (&D::snowIncr,          "snowIncr",          "SNINCR (INCHES)     : ", "parseRmkSnowIncrease"),
    integer  (&D::snowIncrTotal,     "snowIncrTotal",     "SNINCR(TOT. INCHES) : ", "parseRmkSnowIncrease"),
    text     (&D::snowDepthGroup,    "snowDepthGroup",    "SNOW DEPTH GROUP    : ", "parseRmkSnowDepth"),
    integer  (&D::snowDepth,         "snowDepth",         "SNOW DEPTH (INCHES) : ", "parseRmkSnowDepth"),
    real     (&D::waterEquivSnow, 2, "waterEquivSnow",    "H2O EquivSno(inches): ", "parseRmkWaterEquivSnow"),
    integer  (&D::sunshineDur,       "sunshineDur",       "SUNSHINE (MINUTES)  : ", "parseRmkSunshine"),
    flag     (&D::sunSensorOut,      "sunSensorOut",      "SUN SENSOR OUT      : ", "parseRmkSunshine"),
    real     (&D::hourlyPrecip, 2,   "hourlyPrecip",      "HRLY PRECIP (INCHES): ", "parseRmkHourlyPrecip"),
    real     (&D::precip3or6Hr, 2,   "precip3or6Hr",      "3/6HR PRCIP (INCHES): ", "parseRmkPrecip3or6Hr"),
    flag     (&D::indeterminate3or6HrPrecip, "indeterminate3or6HrPrecip", "INDTRMN 3/6HR PRECIP: ", "parseRmkPrecip3or6Hr"),
    real     (&D::precip24Hr, 2,     "precip24Hr",        "24HR PRECIP (INCHES): ", "parseRmkPrecip24Hr"),
    real     (&D::tempTenths, 1,     "tempTenths",        "TMP2TENTHS (CELSIUS): ", "parseRmkTempTenths"),
    real     (&D::dewPtTenths, 1,    "dewPtTenths",       "DPT2TENTHS (CELSIUS): ", "parseRmkTempTenths"),
    real     (&D::maxTemp, 1,        "maxTemp",           "MAX TEMP (CELSIUS)  : ", "parseRmkMaxTemp6Hr"),
    real     (&D::minTemp, 1,        "minTemp",           "MIN TEMP (CELSIUS)  : ", "parseRmkMinTemp6Hr"),
    real     (&D::max24HrTemp, 1,    "max24HrTemp",       "24HrMAXTMP (CELSIUS): ", "parseRmkMaxMinTemp24Hr"),
    real     (&D::min24HrTemp, 1,    "min24HrTemp",       "24HrMINTMP (CELSIUS): ", "parseRmkMaxMinTemp24Hr"),
    integer  (&D::charPressTend,     "charPressTend",     "CHAR PRESS TENDENCY : ", "parseRmkPressureTendency"),
    real     (&D::pressTend, 1,      "pressTend",         "PRES. TENDENCY (hPa): ", "parseRmkPressureTendency"),
    flag     (&D::pwino,             "pwino",             "PWINO               : ", "parseRmkPwino"),
    flag     (&D::pno,               "pno",               "PNO                 : ", "parseRmkPno"),
    flag     (&D::chino,             "chino",             "CHINO               : ", "parseRmkChino"),
    text     (&D::chinoLoc,          "chinoLoc",          "CHINO_LOC           : ", "parseRmkChino"),
    flag     (&D::visno,             "visno",             "VISNO               : ", "parseRmkVisno"),
    text     (&D::visnoLoc,          "visnoLoc",          "VISNO_LOC           : ", "parseRmkVisno"),
    flag     (&D::fzrano,            "fzrano",            "FZRANO              : ", "parseRmkFzrano"),
    flag     (&D::tsno,              "tsno",              "TSNO                : ", "parseRmkTsno"),
    flag     (&D::dollarSign,        "dollarSign",        "DOLLAR $IGN INDCATR : ", "parseRmkMaintIndicator"),
    text     (&D::horizVsby,         "horizVsby",         "HORIZ VISIBILITY    : "),
    text     (&D::dirMinHorizVsby,   "dirMinHorizVsby",   "DIR MIN HORIZ VSBY  : "),
    flag     (&D::cavok,             "cavok",             "CAVOK               : "),
    integer  (&D::vertVsby,          "vertVsby",          "Vert. Vsby (meters) : "),
    text     (&D::vertVsbyChar,      "vertVsbyChar",      "Vert. Vsby (CHAR)   : "),
    integer  (&D::qfe,               "qfe",               "QFE                 : "),
    flag     (&D::volcanicAsh,       "volcanicAsh",       "VOLCANIC ASH        : "),
    integer  (&D::minVrblWindDir,    "minVrblWindDir",    "MIN VRBL WIND DIR   : "),
    integer  (&D::maxVrblWindDir,    "maxVrblWindDir",    "MAX VRBL WIND DIR   : "),
};
// clang-format on

// ---------------------------------------------------------------------------
// What each field means, and its unit: the JSON schema and docs/json.md are written
// from these. A table beside each table above, keyed by the JSON key, so that the rows
// above stay short; a compile-time check below holds every row of a table to exactly
// one entry of its docs, and every entry to a row.

struct Doc {
  std::string_view key;      // the row's JSON key
  std::string_view unit;     // empty for a text, a flag or a code
  std::string_view meaning;  // lower case, no full stop
};

// The units, each spelt once.
namespace unit {
inline constexpr std::string_view kNone = "";
inline constexpr std::string_view kAsCoded = "as coded";
inline constexpr std::string_view kDay = "day of the month";
inline constexpr std::string_view kHour = "hour of the day, UTC";
inline constexpr std::string_view kMinute = "minute of the hour";
inline constexpr std::string_view kMinutes = "minutes";
inline constexpr std::string_view kDegrees = "degrees";
inline constexpr std::string_view kWindUnits = "as windUnits says";
inline constexpr std::string_view kFeet = "feet";
inline constexpr std::string_view kMetres = "metres";
inline constexpr std::string_view kKilometres = "kilometres";
inline constexpr std::string_view kStatuteMiles = "statute miles";
inline constexpr std::string_view kMiles = "miles";
inline constexpr std::string_view kInches = "inches";
inline constexpr std::string_view kInchesOfMercury = "inches of mercury";
inline constexpr std::string_view kHectopascals = "hectopascals";
inline constexpr std::string_view kCelsius = "degrees Celsius";
inline constexpr std::string_view kEighths = "eighths of the sky";
}  // namespace unit

// clang-format off
// An entry of rvr.
inline constexpr auto kRvrDocs = std::to_array<Doc>({
    {"runwayDesignator", unit::kNone, "runway designator of the group"},
    {"visRange",         unit::kFeet, "runway visual range"},
    {"vrblVisRange",     unit::kNone, "the range is given as a variable minimum and maximum"},
    {"belowMinRvr",      unit::kNone, "the range is below the reportable minimum"},
    {"aboveMaxRvr",      unit::kNone, "the range is above the reportable maximum"},
    {"maxVisRange",      unit::kFeet, "maximum of a variable range"},
    {"minVisRange",      unit::kFeet, "minimum of a variable range"},
});

// dvr.
inline constexpr auto kDvrDocs = std::to_array<Doc>({
    {"visRange",     unit::kFeet, "dispatch visual range"},
    {"vrblVisRange", unit::kNone, "the range is given as a variable minimum and maximum"},
    {"belowMinDvr",  unit::kNone, "the range is below the reportable minimum"},
    {"aboveMaxDvr",  unit::kNone, "the range is above the reportable maximum"},
    {"maxVisRange",  unit::kFeet, "maximum of a variable range"},
    {"minVisRange",  unit::kFeet, "minimum of a variable range"},
});

// An entry of recentWx.
inline constexpr auto kRecentWxDocs = std::to_array<Doc>({
    {"recentWeather", unit::kNone,   "weather code"},
    {"begHour",       unit::kHour,   "hour the weather began"},
    {"begMinute",     unit::kMinute, "minute the weather began"},
    {"endHour",       unit::kHour,   "hour the weather ended"},
    {"endMinute",     unit::kMinute, "minute the weather ended"},
});

// An entry of cloudGroup.
inline constexpr auto kCloudDocs = std::to_array<Doc>({
    {"cloudType",      unit::kNone,   "sky cover of the layer"},
    {"cloudHgtChar",   unit::kNone,   "the layer's height digits as coded (hundreds of feet)"},
    {"cloudHgtMeters", unit::kMetres, "height of the layer"},
    {"otherCldPhenom", unit::kNone,   "cloud type appended to the layer group"},
});

// The report.
inline constexpr auto kFieldDocs = std::to_array<Doc>({
    {"codeName",                  unit::kNone,            "report type, METAR or SPECI"},
    {"stationId",                 unit::kNone,            "four-character station identifier"},
    {"obDay",                     unit::kDay,             "observation day"},
    {"obHour",                    unit::kHour,            "observation hour"},
    {"obMinute",                  unit::kMinute,          "observation minute"},
    {"nilReport",                 unit::kNone,            "report is nil"},
    {"autoReport",                unit::kNone,            "report is automated"},
    {"corReport",                 unit::kNone,            "report is a correction"},
    {"windVrb",                   unit::kNone,            "wind direction is variable"},
    {"windDir",                   unit::kDegrees,         "wind direction"},
    {"windSpeed",                 unit::kWindUnits,       "wind speed"},
    {"windGust",                  unit::kWindUnits,       "gust speed"},
    {"windUnits",                 unit::kNone,            "unit of windSpeed and windGust: KT, KMH or MPS"},
    {"minWindDir",                unit::kDegrees,         "first bound of a variable wind direction"},
    {"maxWindDir",                unit::kDegrees,         "second bound of a variable wind direction"},
    {"prevailVsbyM",              unit::kMetres,          "prevailing visibility"},
    {"prevailVsbyKM",             unit::kKilometres,      "prevailing visibility"},
    {"prevailVsbySM",             unit::kStatuteMiles,    "prevailing visibility"},
    {"prevailVsbyChar",           unit::kNone,            "prevailing visibility as text"},
    {"vsbyDir",                   unit::kNone,            "compass direction attached to a metric visibility group (N, NE, E, SE, S, SW, W or NW)"},
    {"rvrNo",                     unit::kNone,            "runway visual range not available"},
    {"rvr",                       unit::kNone,            "runway visual ranges, in the order of the report"},
    {"dvr",                       unit::kNone,            "dispatch visual range"},
    {"wxObstruct",                unit::kNone,            "present-weather and obscuration codes, in the order of the report"},
    {"partialObscurationAmt",     unit::kNone,            "amounts of up to two partial-obscuration groups of the body"},
    {"partialObscurationPhenom",  unit::kNone,            "phenomenon of each partial obscuration, from the remarks"},
    {"cloudGroup",                unit::kNone,            "sky-condition layers, in the order of the report"},
    {"temp",                      unit::kCelsius,         "temperature, whole degrees"},
    {"dewPtTemp",                 unit::kCelsius,         "dew point, whole degrees"},
    {"altInHg",                   unit::kInchesOfMercury, "altimeter setting"},
    {"altMetric",                 unit::kHectopascals,    "metric altimeter setting, the number coded after Q"},
    {"tornadicType",              unit::kNone,            "kind of tornadic activity"},
    {"tornadicBegHour",           unit::kHour,            "hour the tornadic activity began"},
    {"tornadicBegMinute",         unit::kMinute,          "minute the tornadic activity began"},
    {"tornadicEndHour",           unit::kHour,            "hour the tornadic activity ended"},
    {"tornadicEndMinute",         unit::kMinute,          "minute the tornadic activity ended"},
    {"tornadicDistance",          unit::kAsCoded,         "distance of the tornadic activity from the station"},
    {"tornadicLoc",               unit::kNone,            "location of the tornadic activity"},
    {"tornadicDir",               unit::kNone,            "direction of the tornadic activity from the station"},
    {"tornadicMovDir",            unit::kNone,            "direction of movement of the tornadic activity"},
    {"autoIndicator",             unit::kNone,            "automated station type from the remarks (AO1, AO2, ...)"},
    {"pkWndDir",                  unit::kDegrees,         "peak wind direction"},
    {"pkWndSpeed",                unit::kAsCoded,         "peak wind speed"},
    {"pkWndHour",                 unit::kHour,            "hour of the peak wind"},
    {"pkWndMinute",               unit::kMinute,          "minute of the peak wind"},
    {"wshftHour",                 unit::kHour,            "hour of a wind shift"},
    {"wshftMinute",               unit::kMinute,          "minute of a wind shift"},
    {"wshftFropa",                unit::kNone,            "the wind shift is associated with a frontal passage"},
    {"towerVsby",                 unit::kStatuteMiles,    "tower visibility"},
    {"surfaceVsby",               unit::kStatuteMiles,    "surface visibility"},
    {"minVsbyVar",                unit::kStatuteMiles,    "minimum of a variable visibility"},
    {"maxVsbyVar",                unit::kStatuteMiles,    "maximum of a variable visibility"},
    {"vsby2ndSite",               unit::kStatuteMiles,    "visibility at a second site"},
    {"vsby2ndSiteLoc",            unit::kNone,            "location of the visibility at a second site"},
    {"ocnlLtg",                   unit::kNone,            "occasional lightning"},
    {"frqLtg",                    unit::kNone,            "frequent lightning"},
    {"cnsLtg",                    unit::kNone,            "continuous lightning"},
    {"cgLtg",                     unit::kNone,            "cloud-to-ground lightning"},
    {"icLtg",                     unit::kNone,            "in-cloud lightning"},
    {"ccLtg",                     unit::kNone,            "cloud-to-cloud lightning"},
    {"caLtg",                     unit::kNone,            "cloud-to-air lightning"},
    {"apLtg",                     unit::kNone,            "lightning at the airport"},
    {"ovhdLtg",                   unit::kNone,            "lightning overhead"},
    {"dsntLtg",                   unit::kNone,            "distant lightning"},
    {"ltgWithin5to10",            unit::kNone,            "lightning within 5 to 10 miles"},
    {"ltgWithin5",                unit::kNone,            "lightning within 5 miles (no decoder sets it)"},
    {"vcyStnLtg",                 unit::kNone,            "lightning in the vicinity of the station"},
    {"lightningDir",              unit::kNone,            "direction of the lightning"},
    {"recentWx",                  unit::kNone,            "beginning and ending times of weather, from the remarks"},
    {"minCeilVar",                unit::kFeet,            "lower height of a variable ceiling"},
    {"maxCeilVar",                unit::kFeet,            "upper height of a variable ceiling"},
    {"cig2ndSiteHgt",             unit::kFeet,            "ceiling at a second site"},
    {"cig2ndSiteLoc",             unit::kNone,            "location of the ceiling at a second site"},
    {"presfr",                    unit::kNone,            "pressure falling rapidly"},
    {"presrr",                    unit::kNone,            "pressure rising rapidly"},
    {"slpNo",                     unit::kNone,            "sea-level pressure not available"},
    {"slp",                       unit::kHectopascals,    "sea-level pressure"},
    {"sectorVsby",                unit::kMiles,           "sector visibility"},
    {"sectorVsbyDir",             unit::kNone,            "compass octant of the sector visibility"},
    {"tsLoc",                     unit::kNone,            "direction of a thunderstorm from the station"},
    {"tsMove",                    unit::kNone,            "direction of movement of the thunderstorm"},
    {"hail",                      unit::kNone,            "hail reported"},
    {"hailSize",                  unit::kInches,          "size of the largest hailstones"},
    {"virga",                     unit::kNone,            "virga reported"},
    {"virgaDir",                  unit::kNone,            "direction of the virga from the station"},
    {"sfcObscuration",            unit::kNone,            "phenomena of a surface-based obscuration"},
    {"sfcObscurOktas",            unit::kEighths,         "sky hidden by the surface-based obscuration"},
    {"cigNo",                     unit::kNone,            "ceiling-height indicator not available"},
    {"ceiling",                   unit::kFeet,            "ceiling"},
    {"estimatedCeiling",          unit::kFeet,            "estimated ceiling"},
    {"vrbSkyBelow",               unit::kNone,            "lower cover of a variable sky condition"},
    {"vrbSkyAbove",               unit::kNone,            "upper cover of a variable sky condition"},
    {"vrbSkyLayerHgt",            unit::kFeet,            "height of the variable sky layer"},
    {"obscurAloftHgt",            unit::kFeet,            "height of the obscuration aloft"},
    {"obscurAloftPhenom",         unit::kNone,            "phenomenon of the obscuration aloft"},
    {"obscurAloftSkyCond",        unit::kNone,            "sky cover of the obscuration aloft"},
    {"noSpeci",                   unit::kNone,            "no special reports are issued"},
    {"last",                      unit::kNone,            "last report of the day"},
    {"synopticCloudGroup",        unit::kNone,            "the synoptic cloud-type remark group, as coded"},
    {"cloudLow",                  unit::kNone,            "low-cloud type character of the synoptic cloud group"},
    {"cloudMedium",               unit::kNone,            "medium-cloud type character of the synoptic cloud group"},
    {"cloudHigh",                 unit::kNone,            "high-cloud type character of the synoptic cloud group"},
    {"snowIncr",                  unit::kInches,          "snow increase in the past hour"},
    {"snowIncrTotal",             unit::kInches,          "total snow depth with the increase"},
    {"snowDepthGroup",            unit::kNone,            "the snow-depth remark group, as coded"},
    {"snowDepth",                 unit::kInches,          "snow depth"},
    {"waterEquivSnow",            unit::kInches,          "water equivalent of snow on the ground"},
    {"sunshineDur",               unit::kMinutes,         "duration of sunshine"},
    {"sunSensorOut",              unit::kNone,            "sunshine sensor out of service"},
    {"hourlyPrecip",              unit::kInches,          "hourly precipitation"},
    {"precip3or6Hr",              unit::kInches,          "3- or 6-hour precipitation"},
    {"indeterminate3or6HrPrecip", unit::kNone,            "the 3- or 6-hour precipitation amount is indeterminate"},
    {"precip24Hr",                unit::kInches,          "24-hour precipitation"},
    {"tempTenths",                unit::kCelsius,         "temperature to tenths"},
    {"dewPtTenths",               unit::kCelsius,         "dew point to tenths"},
    {"maxTemp",                   unit::kCelsius,         "6-hour maximum temperature"},
    {"minTemp",                   unit::kCelsius,         "6-hour minimum temperature"},
    {"max24HrTemp",               unit::kCelsius,         "24-hour maximum temperature"},
    {"min24HrTemp",               unit::kCelsius,         "24-hour minimum temperature"},
    {"charPressTend",             unit::kNone,            "characteristic of the pressure tendency, a code figure"},
    {"pressTend",                 unit::kHectopascals,    "amount of the pressure tendency"},
    {"pwino",                     unit::kNone,            "present-weather sensor out of service"},
    {"pno",                       unit::kNone,            "precipitation sensor out of service"},
    {"chino",                     unit::kNone,            "ceiling sensor out of service"},
    {"chinoLoc",                  unit::kNone,            "location named with the ceiling-sensor-out indicator"},
    {"visno",                     unit::kNone,            "visibility sensor out of service"},
    {"visnoLoc",                  unit::kNone,            "location named with the visibility-sensor-out indicator"},
    {"fzrano",                    unit::kNone,            "freezing-rain sensor out of service"},
    {"tsno",                      unit::kNone,            "lightning sensor out of service"},
    {"dollarSign",                unit::kNone,            "maintenance indicator ($) present"},
    {"horizVsby",                 unit::kNone,            "horizontal visibility as text (no decoder sets it)"},
    {"dirMinHorizVsby",           unit::kNone,            "direction of the minimum horizontal visibility (no decoder sets it)"},
    {"cavok",                     unit::kNone,            "ceiling and visibility OK"},
    {"vertVsby",                  unit::kMetres,          "vertical visibility"},
    {"vertVsbyChar",              unit::kNone,            "vertical visibility as text (no decoder sets it)"},
    {"qfe",                       unit::kNone,            "QFE (no decoder sets it)"},
    {"volcanicAsh",               unit::kNone,            "volcanic ash reported (no decoder sets it)"},
    {"minVrblWindDir",            unit::kDegrees,         "minimum variable wind direction (no decoder sets it)"},
    {"maxVrblWindDir",            unit::kDegrees,         "maximum variable wind direction (no decoder sets it)"},
});
// clang-format on

// The docs of each table.
constexpr const auto& docsOf(const decltype(kRvrFields)&) { return kRvrDocs; }
constexpr const auto& docsOf(const decltype(kDvrFields)&) { return kDvrDocs; }
constexpr const auto& docsOf(const decltype(kRecentWxFields)&) { return kRecentWxDocs; }
constexpr const auto& docsOf(const decltype(kCloudFields)&) { return kCloudDocs; }
constexpr const auto& docsOf(const decltype(kFields)&) { return kFieldDocs; }

// The entry for `key` among a table's docs; an empty one when there is none.
template <std::size_t N>
constexpr Doc docOf(const std::array<Doc, N>& docs, std::string_view key) {
  for (const Doc& d : docs)
    if (d.key == key) return d;
  return {};
}

// ---------------------------------------------------------------------------
// Walking a table.

// Calls f on every row of a table, in order.
template <class Table, class F>
constexpr void forEachRow(const Table& table, F&& f) {
  std::apply([&f](const auto&... row) { (f(row), ...); }, table);
}

// ---------------------------------------------------------------------------
// Holding a value: the one test of the printer and of the JSON writer.

template <class Rec>
constexpr bool holds(const Int<Rec>& f, const Rec& r) {
  return r.*f.member != MAXINT;
}
template <class Rec>
bool holds(const Real<Rec>& f, const Rec& r) {
  return !isMissing(r.*f.member);
}
template <class Rec>
constexpr bool holds(const Flag<Rec>& f, const Rec& r) {
  return r.*f.member != 0;
}
template <class Rec>
constexpr bool holds(const Char<Rec>& f, const Rec& r) {
  return r.*f.member != '\0';
}
template <class Rec, std::size_t N>
constexpr bool holds(const Text<Rec, N>& f, const Rec& r) {
  return (r.*f.member)[0] != '\0';
}
template <class T>
constexpr bool holds(const Present<T>& f, const DecodedMetar& m) {
  return m.*f.present != 0;
}

// Whether any field of a sub-record holds a value.
template <const auto& Table, class Sub>
bool holdsAny(const Sub& s) {
  return std::apply([&s](const auto&... row) { return (holds(row, s) || ...); }, Table);
}

// Whether an entry of a list counts: a text entry by its first byte; a sub-record of a
// list that ends at its first empty entry by its guard (its first field), of one
// whose every entry counts by any field.
template <std::size_t N>
constexpr bool entryHolds(const char (&entry)[N]) {
  return entry[0] != '\0';
}
template <const auto& Table, class Sub>
bool entryHolds(const Sub& s, Until until) {
  return until == Until::FirstEmpty ? holds(std::get<0>(Table), s) : holdsAny<Table>(s);
}

// How many entries of a list its JSON array holds: up to the first empty one, or
// every one up to the last that holds something (an empty one before it is null, so
// that each entry keeps its index). `holds` tests an entry.
template <class Entry, std::size_t Count, class Holds>
std::size_t listReach(const Entry (&entries)[Count], Until until, Holds holds) {
  std::size_t end = 0;
  if (until == Until::FirstEmpty) {
    while (end < Count && holds(entries[end])) ++end;
  } else {
    end = Count;
    while (end > 0 && !holds(entries[end - 1])) --end;
  }
  return end;
}

// ---------------------------------------------------------------------------
// Missing values, field by field: the blank record and the remark resets.

template <class Rec>
constexpr void setMissing(const Int<Rec>& f, Rec& r) {
  r.*f.member = MAXINT;
}
template <class Rec>
constexpr void setMissing(const Real<Rec>& f, Rec& r) {
  r.*f.member = MISSING_FLOAT;
}
template <class Rec>
constexpr void setMissing(const Flag<Rec>& f, Rec& r) {
  r.*f.member = 0;
}
template <class Rec>
constexpr void setMissing(const Char<Rec>& f, Rec& r) {
  r.*f.member = '\0';
}
template <class Rec, std::size_t N>
constexpr void setMissing(const Text<Rec, N>& f, Rec& r) {
  for (char& c : r.*f.member) c = '\0';
}
template <class T>
constexpr void setMissing(const Present<T>& f, DecodedMetar& m) {
  m.*f.member = std::is_same_v<T, double> ? MISSING_DOUBLE : static_cast<T>(MAXINT);
  m.*f.present = 0;
}
template <std::size_t Count, std::size_t N>
constexpr void setMissing(const Texts<Count, N>& f, DecodedMetar& m) {
  for (auto& entry : m.*f.member)
    for (char& c : entry) c = '\0';
}
template <class... Columns>
constexpr void setMissing(const Interleaved<Columns...>& f, DecodedMetar& m) {
  std::apply([&m](const auto&... column) { (setMissing(column, m), ...); }, f.columns);
}
template <class Sub, const auto& Table>
constexpr void setMissing(const Record<Sub, Table>& f, DecodedMetar& m) {
  forEachRow(Table, [&](const auto& row) { setMissing(row, m.*f.member); });
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr void setMissing(const Records<Sub, Count, Table>& f, DecodedMetar& m) {
  for (Sub& entry : m.*f.member)
    forEachRow(Table, [&](const auto& row) { setMissing(row, entry); });
}

// The owner of a row; an interleaved row has those of its columns, which must agree.
constexpr std::string_view ownerOf(const Names& row) { return row.owner; }
template <class... Columns>
constexpr std::string_view ownerOf(const Interleaved<Columns...>& row) {
  return std::get<0>(row.columns).owner;
}

// Puts back to their missing values the fields that `owner` (a remark decoder's
// name) owns. Only a repeated remark calls this, so a walk of the table will do.
inline void resetOwnedBy(DecodedMetar& m, std::string_view owner) {
  forEachRow(kFields, [&](const auto& row) {
    if (ownerOf(row) == owner) setMissing(row, m);
  });
}

// Whether some row of the table is owned by `owner`.
constexpr bool ownsAny(std::string_view owner) {
  bool any = false;
  forEachRow(kFields, [&](const auto& row) { any = any || ownerOf(row) == owner; });
  return any;
}

// Each row of a table (each column of an interleaved row) has exactly one entry among
// the table's docs, and there are as many entries as rows: none is missing and none is
// left over.
template <class Table>
constexpr bool documentsEveryRow(const Table& table) {
  const auto& docs = docsOf(table);
  std::size_t rows = 0;
  bool ok = true;
  const auto once = [&](std::string_view key) {
    std::size_t n = 0;
    for (const Doc& d : docs) n += d.key == key ? 1 : 0;
    ok = ok && n == 1;
    ++rows;
  };
  forEachRow(table, [&](const auto& row) {
    if constexpr (requires { row.columns; })
      forEachRow(row.columns, [&](const auto& column) { once(column.json); });
    else
      once(row.json);
  });
  return ok && rows == docs.size();
}
static_assert(documentsEveryRow(kRvrFields) && documentsEveryRow(kDvrFields) &&
                  documentsEveryRow(kRecentWxFields) && documentsEveryRow(kCloudFields) &&
                  documentsEveryRow(kFields),
              "every field needs exactly one entry in its table's docs, and every entry a field");

}  // namespace skyglean::fields
