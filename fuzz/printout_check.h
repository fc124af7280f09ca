// Checks that a print-out has the printer's shape: the banner, then only labelled
// lines of the printer's rows in the printer's order, each value in the conversion
// of its row and no longer than its field, then the closing lines. Shared by the
// fuzz targets and the property tests, so both judge a print-out the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "record/decoded_metar.h"
#include "remarks/weather_codes.h"
#include "skyglean/print.h"

namespace skyglean::check {

enum class Value {
  Int,       // "%d" of a field whose missing value (MAXINT) never prints
  Present,   // "%d" of a field guarded by its present flag: any int prints
  Fixed,     // "%.Nf"
  Text,      // "%s" of a field of `cap` characters at most
  Flag,      // "TRUE"
  Char,      // "%c"
  RecentWx,  // a weather code and up to four time pieces
};

struct RowShape {
  int row;  // place in the print-out; loops repeat their rows
  std::string_view label;
  Value value;
  std::size_t cap;  // Text: most characters; Fixed: decimals
};

template <class T>
inline constexpr std::size_t kCap = std::extent_v<T> - 1;
template <class T>
inline constexpr std::size_t kEntryCap = std::extent_v<T, 1> - 1;

using D = DecodedMetar;

// clang-format off
inline constexpr RowShape kRows[] = {
    {  4, "REPORT CODE NAME    : ", Value::Text, kCap<decltype(D::codeName)>},
    {  5, "STATION ID          : ", Value::Text, kCap<decltype(D::stationId)>},
    {  6, "OBSERVATION DAY     : ", Value::Int, 0},
    {  7, "OBSERVATION HOUR    : ", Value::Int, 0},
    {  8, "OBSERVATION MINUTE  : ", Value::Int, 0},
    {  9, "NIL REPORT          : ", Value::Flag, 0},
    { 10, "AUTO REPORT         : ", Value::Flag, 0},
    { 11, "CORRECTED REPORT    : ", Value::Flag, 0},
    { 12, "WIND DIRECTION VRB  : ", Value::Flag, 0},
    { 13, "WIND DIRECTION      : ", Value::Int, 0},
    { 14, "WIND SPEED          : ", Value::Int, 0},
    { 15, "WIND GUST           : ", Value::Int, 0},
    { 16, "WIND UNITS          : ", Value::Text, kCap<decltype(D::windUnits)>},
    { 17, "MIN WIND DIRECTION  : ", Value::Int, 0},
    { 18, "MAX WIND DIRECTION  : ", Value::Int, 0},
    { 19, "PREVAIL VSBY (M)    : ", Value::Fixed, 6},
    { 20, "PREVAIL VSBY (KM)   : ", Value::Fixed, 6},
    { 21, "PREVAIL VSBY (SM)   : ", Value::Fixed, 3},
    { 22, "PREVAIL VSBY (CHAR) : ", Value::Text, kCap<decltype(D::prevailVsbyChar)>},
    { 23, "VISIBILITY DIRECTION: ", Value::Text, kCap<decltype(D::vsbyDir)>},
    { 24, "RVRNO               : ", Value::Flag, 0},
    { 25, "RUNWAY DESIGNATOR   : ", Value::Text, kCap<decltype(RunwayVisRange::runwayDesignator)>},
    { 26, "R_WAY VIS RANGE (FT): ", Value::Int, 0},
    { 27, "VRBL VISUAL RANGE   : ", Value::Flag, 0},
    { 28, "BELOW MIN RVR       : ", Value::Flag, 0},
    { 29, "ABOVE MAX RVR       : ", Value::Flag, 0},
    { 30, "MX R_WAY VISRNG (FT): ", Value::Int, 0},
    { 31, "MN R_WAY VISRNG (FT): ", Value::Int, 0},
    { 32, "DISPATCH VIS RANGE  : ", Value::Int, 0},
    { 33, "VRBL DISPATCH VISRNG: ", Value::Flag, 0},
    { 34, "BELOW MIN DVR       : ", Value::Flag, 0},
    { 35, "ABOVE MAX DVR       : ", Value::Flag, 0},
    { 36, "MX DSPAT VISRNG (FT): ", Value::Int, 0},
    { 37, "MN DSPAT VISRNG (FT): ", Value::Int, 0},
    { 38, "WX/OBSTRUCT VISION  : ", Value::Text, kEntryCap<decltype(D::wxObstruct)>},
    { 39, "OBSCURATION AMOUNT  : ", Value::Text, kEntryCap<decltype(D::partialObscurationAmt)>},
    { 40, "OBSCURATION PHENOM  : ", Value::Text, kEntryCap<decltype(D::partialObscurationPhenom)>},
    { 41, "OBSCURATION AMOUNT  : ", Value::Text, kEntryCap<decltype(D::partialObscurationAmt)>},
    { 42, "OBSCURATION PHENOM  : ", Value::Text, kEntryCap<decltype(D::partialObscurationPhenom)>},
    { 43, "CLOUD COVER         : ", Value::Text, kCap<decltype(CloudLayer::cloudType)>},
    { 44, "CLOUD HGT (CHARAC.) : ", Value::Text, kCap<decltype(CloudLayer::cloudHgtChar)>},
    { 45, "CLOUD HGT (METERS)  : ", Value::Int, 0},
    { 46, "OTHER CLOUD PHENOM  : ", Value::Text, kCap<decltype(CloudLayer::otherCldPhenom)>},
    { 47, "TEMP. (CELSIUS)     : ", Value::Int, 0},
    { 48, "D.P. TEMP. (CELSIUS): ", Value::Int, 0},
    { 49, "ALTIMETER (INCHES)  : ", Value::Fixed, 2},
    { 50, "ALTIMETER (PASCALS) : ", Value::Present, 0},
    { 51, "TORNADIC ACTVTY TYPE: ", Value::Text, kCap<decltype(D::tornadicType)>},
    { 52, "TORN. ACTVTY BEGHOUR: ", Value::Int, 0},
    { 53, "TORN. ACTVTY BEGMIN : ", Value::Int, 0},
    { 54, "TORN. ACTVTY ENDHOUR: ", Value::Int, 0},
    { 55, "TORN. ACTVTY ENDMIN : ", Value::Int, 0},
    { 56, "TORN. DIST. FROM STN: ", Value::Int, 0},
    { 57, "TORNADIC LOCATION   : ", Value::Text, kCap<decltype(D::tornadicLoc)>},
    { 58, "TORNAD. DIR FROM STN: ", Value::Text, kCap<decltype(D::tornadicDir)>},
    { 59, "TORNADO DIR OF MOVM.: ", Value::Text, kCap<decltype(D::tornadicMovDir)>},
    { 60, "AUTO INDICATOR      : ", Value::Text, kCap<decltype(D::autoIndicator)>},
    { 61, "PEAK WIND DIRECTION : ", Value::Int, 0},
    { 62, "PEAK WIND SPEED     : ", Value::Int, 0},
    { 63, "PEAK WIND HOUR      : ", Value::Int, 0},
    { 64, "PEAK WIND MINUTE    : ", Value::Int, 0},
    { 65, "HOUR OF WIND SHIFT  : ", Value::Int, 0},
    { 66, "MINUTE OF WIND SHIFT: ", Value::Int, 0},
    { 67, "FROPA ASSOC. W/WSHFT: ", Value::Flag, 0},
    { 68, "TOWER VISIBILITY    : ", Value::Fixed, 2},
    { 69, "SURFACE VISIBILITY  : ", Value::Fixed, 2},
    { 70, "MIN VRBL_VIS (SM)   : ", Value::Fixed, 4},
    { 71, "MAX VRBL_VIS (SM)   : ", Value::Fixed, 4},
    { 72, "VSBY_2ndSite (SM)   : ", Value::Fixed, 4},
    { 73, "VSBY_2ndSite LOC.   : ", Value::Text, kCap<decltype(D::vsby2ndSiteLoc)>},
    { 74, "OCCASSIONAL LTG     : ", Value::Flag, 0},
    { 75, "FREQUENT LIGHTNING  : ", Value::Flag, 0},
    { 76, "CONTINUOUS LTG      : ", Value::Flag, 0},
    { 77, "CLOUD-GROUND LTG    : ", Value::Flag, 0},
    { 78, "IN-CLOUD LIGHTNING  : ", Value::Flag, 0},
    { 79, "CLD-CLD LIGHTNING   : ", Value::Flag, 0},
    { 80, "CLOUD-AIR LIGHTNING : ", Value::Flag, 0},
    { 81, "LIGHTNING AT AIRPORT: ", Value::Flag, 0},
    { 82, "LIGHTNING OVERHEAD  : ", Value::Flag, 0},
    { 83, "DISTANT LIGHTNING   : ", Value::Flag, 0},
    { 84, "L'NING W/I 5-10(ALP): ", Value::Flag, 0},
    { 85, "L'NING W/I 5 (ALP)  : ", Value::Flag, 0},
    { 86, "VCY STN LIGHTNING   : ", Value::Flag, 0},
    { 87, "DIREC. OF LIGHTNING : ", Value::Text, kCap<decltype(D::lightningDir)>},
    { 88, "RECENT WEATHER      : ", Value::RecentWx, kCap<decltype(RecentWx::recentWeather)>},
    { 94, "MIN VRBL_CIG (FT)   : ", Value::Int, 0},
    { 95, "MAX VRBL_CIG (FT))  : ", Value::Int, 0},
    { 96, "CIG2ndSite (FT)     : ", Value::Int, 0},
    { 97, "CIG @ 2nd Site LOC. : ", Value::Text, kCap<decltype(D::cig2ndSiteLoc)>},
    { 98, "PRESFR              : ", Value::Flag, 0},
    { 99, "PRESRR              : ", Value::Flag, 0},
    {100, "SLPNO               : ", Value::Flag, 0},
    {101, "SLP (hPa)           : ", Value::Fixed, 1},
    {102, "SECTOR VSBY (MILES) : ", Value::Fixed, 2},
    {103, "SECTOR VSBY OCTANT  : ", Value::Text, kCap<decltype(D::sectorVsbyDir)>},
    {104, "THUNDERSTORM LOCAT. : ", Value::Text, kCap<decltype(D::tsLoc)>},
    {105, "THUNDERSTORM MOVMNT.: ", Value::Text, kCap<decltype(D::tsMove)>},
    {106, "GR (HAILSTONES)     : ", Value::Flag, 0},
    {107, "HLSTO SIZE (INCHES) : ", Value::Fixed, 3},
    {108, "VIRGA               : ", Value::Flag, 0},
    {109, "DIR OF VIRGA FRM STN: ", Value::Text, kCap<decltype(D::virgaDir)>},
    {110, "SfcObscuration      : ", Value::Text, kEntryCap<decltype(D::sfcObscuration)>},
    {111, "8ths of SkyObscured : ", Value::Int, 0},
    {112, "CIGNO               : ", Value::Flag, 0},
    {113, "Ceiling (ft)        : ", Value::Int, 0},
    {114, "Estimated CIG (ft)  : ", Value::Int, 0},
    {115, "VRB SKY COND BELOW  : ", Value::Text, kCap<decltype(D::vrbSkyBelow)>},
    {116, "VRB SKY COND ABOVE  : ", Value::Text, kCap<decltype(D::vrbSkyAbove)>},
    {117, "VRBSKY COND HGT (FT): ", Value::Int, 0},
    {118, "Hgt Obscur Aloft(ft): ", Value::Int, 0},
    {119, "Obscur Phenom Aloft : ", Value::Text, kCap<decltype(D::obscurAloftPhenom)>},
    {120, "Obscur ALOFT SKYCOND: ", Value::Text, kCap<decltype(D::obscurAloftSkyCond)>},
    {121, "NOSPECI             : ", Value::Flag, 0},
    {122, "LAST                : ", Value::Flag, 0},
    {123, "SYNOPTIC CLOUD GROUP: ", Value::Text, kCap<decltype(D::synopticCloudGroup)>},
    {124, "LOW CLOUD CODE      : ", Value::Char, 0},
    {125, "MEDIUM CLOUD CODE   : ", Value::Char, 0},
    {126, "HIGH CLOUD CODE     : ", Value::Char, 0},
    {127, "SNINCR (INCHES)     : ", Value::Int, 0},
    {128, "SNINCR(TOT. INCHES) : ", Value::Int, 0},
    {129, "SNOW DEPTH GROUP    : ", Value::Text, kCap<decltype(D::snowDepthGroup)>},
    {130, "SNOW DEPTH (INCHES) : ", Value::Int, 0},
    {131, "H2O EquivSno(inches): ", Value::Fixed, 2},
    {132, "SUNSHINE (MINUTES)  : ", Value::Int, 0},
    {133, "SUN SENSOR OUT      : ", Value::Flag, 0},
    {134, "HRLY PRECIP (INCHES): ", Value::Fixed, 2},
    {135, "3/6HR PRCIP (INCHES): ", Value::Fixed, 2},
    {136, "INDTRMN 3/6HR PRECIP: ", Value::Flag, 0},
    {137, "24HR PRECIP (INCHES): ", Value::Fixed, 2},
    {138, "TMP2TENTHS (CELSIUS): ", Value::Fixed, 1},
    {139, "DPT2TENTHS (CELSIUS): ", Value::Fixed, 1},
    {140, "MAX TEMP (CELSIUS)  : ", Value::Fixed, 1},
    {141, "MIN TEMP (CELSIUS)  : ", Value::Fixed, 1},
    {142, "24HrMAXTMP (CELSIUS): ", Value::Fixed, 1},
    {143, "24HrMINTMP (CELSIUS): ", Value::Fixed, 1},
    {144, "CHAR PRESS TENDENCY : ", Value::Int, 0},
    {145, "PRES. TENDENCY (hPa): ", Value::Fixed, 1},
    {146, "PWINO               : ", Value::Flag, 0},
    {147, "PNO                 : ", Value::Flag, 0},
    {148, "CHINO               : ", Value::Flag, 0},
    {149, "CHINO_LOC           : ", Value::Text, kCap<decltype(D::chinoLoc)>},
    {150, "VISNO               : ", Value::Flag, 0},
    {151, "VISNO_LOC           : ", Value::Text, kCap<decltype(D::visnoLoc)>},
    {152, "FZRANO              : ", Value::Flag, 0},
    {153, "TSNO                : ", Value::Flag, 0},
    {154, "DOLLAR $IGN INDCATR : ", Value::Flag, 0},
    {155, "HORIZ VISIBILITY    : ", Value::Text, kCap<decltype(D::horizVsby)>},
    {156, "DIR MIN HORIZ VSBY  : ", Value::Text, kCap<decltype(D::dirMinHorizVsby)>},
    {157, "CAVOK               : ", Value::Flag, 0},
    {158, "Vert. Vsby (meters) : ", Value::Int, 0},
    {159, "Vert. Vsby (CHAR)   : ", Value::Text, kCap<decltype(D::vertVsbyChar)>},
    {160, "QFE                 : ", Value::Int, 0},
    {161, "VOLCANIC ASH        : ", Value::Flag, 0},
    {162, "MIN VRBL WIND DIR   : ", Value::Int, 0},
    {163, "MAX VRBL WIND DIR   : ", Value::Int, 0},
};
// clang-format on

inline constexpr std::string_view kBanner =
    "\n\n\n/*******************************************/\n"
    "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
    "/*******************************************/\n\n";
inline constexpr std::string_view kClosing = "\n\n\n";
inline constexpr std::string_view kUsageLine = "Usage: skyglean.exe <METAR CODED LINE>\n";
inline constexpr std::string_view kErrorLine12 = "DcdMETAR:  Error Return Number: 12\n";

namespace detail {

inline bool digitsOnly(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "%d" of an int; MAXINT only where `maxAllowed`.
inline bool isIntValue(std::string_view v, bool maxAllowed = false) {
  const bool negative = !v.empty() && v[0] == '-';
  const std::string_view digits = negative ? v.substr(1) : v;
  if (!digitsOnly(digits) || digits.size() > 10) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  if (negative && digits == "0") return false;
  if (digits.size() == 10) {
    const std::string_view limit =
        negative ? "2147483648" : (maxAllowed ? "2147483647" : "2147483646");
    if (digits > limit) return false;
  }
  return true;
}

// "%.Nf": an optional sign, digits, a point and exactly N decimals; no nan or inf.
inline bool isFixedValue(std::string_view v, std::size_t decimals) {
  if (!v.empty() && v[0] == '-') v.remove_prefix(1);
  const std::size_t point = v.find('.');
  if (decimals == 0) return digitsOnly(v);
  if (point == std::string_view::npos) return false;
  return digitsOnly(v.substr(0, point)) && v.size() - point - 1 == decimals &&
         digitsOnly(v.substr(point + 1));
}

inline bool isTextValue(std::string_view v, std::size_t cap) {
  return !v.empty() && v.size() <= cap && v.find('\0') == std::string_view::npos;
}

inline bool isRecentWxValue(std::string_view v, std::size_t cap) {
  const std::size_t blank = v.find(' ');
  const std::string_view code = v.substr(0, blank);
  if (!isTextValue(code, cap)) return false;
  if (std::find(recentWxCodes.begin(), recentWxCodes.end(), code) == recentWxCodes.end())
    return false;
  std::string_view rest = blank == std::string_view::npos ? std::string_view() : v.substr(blank);
  for (std::string_view piece : {" BEG_hh = ", " BEG_mm = ", " END_hh = ", " END_mm = "}) {
    if (!rest.starts_with(piece)) continue;
    rest.remove_prefix(piece.size());
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (!isIntValue(rest.substr(0, end))) return false;
    rest.remove_prefix(end);
  }
  return rest.empty();
}

inline bool valueFits(const RowShape& r, std::string_view v) {
  switch (r.value) {
    case Value::Int: return isIntValue(v);
    case Value::Present: return isIntValue(v, true);
    case Value::Fixed: return isFixedValue(v, r.cap);
    case Value::Text: return isTextValue(v, r.cap);
    case Value::Flag: return v == "TRUE";
    case Value::Char: return v.size() == 1 && v[0] != '\0';
    case Value::RecentWx: return isRecentWxValue(v, r.cap);
  }
  return false;
}

// Rows a loop prints once per entry: a later entry starts again at the loop's rows.
inline bool repeats(int previous, int row) {
  if (previous >= 25 && previous <= 31 && row >= 25 && row <= 31) return true;  // rvr
  if (previous >= 43 && previous <= 46 && row == 43) return true;               // clouds
  return previous == row && (row == 38 || row == 88 || row == 110);
}

}  // namespace detail

namespace detail {

inline bool startsWithLabel(std::string_view rest) {
  return std::any_of(std::begin(kRows), std::end(kRows),
                     [rest](const RowShape& r) { return rest.starts_with(r.label); });
}

// The length of the value that starts `rest`, up to (not including) its newline,
// or npos. Text and character fields hold the group's bytes as coded, control
// bytes and line feeds included, so their value ends at the first newline behind
// which the print-out goes on with a label or ends. A label is longer than any
// text field, so a value cannot hide one.
inline std::size_t valueLength(const RowShape& r, std::string_view rest) {
  if (r.value == Value::Char)
    return rest.size() >= 2 && rest[1] == '\n' ? 1 : std::string_view::npos;
  if (r.value != Value::Text) return rest.find('\n');
  for (std::size_t n = 1; n <= r.cap && n < rest.size(); ++n) {
    if (rest[n] != '\n') continue;
    const std::string_view after = rest.substr(n + 1);
    if (after.empty() || startsWithLabel(after)) return n;
  }
  return std::string_view::npos;
}

}  // namespace detail

// An empty result means the print-out is well formed; otherwise it says what is wrong.
inline std::string printoutFault(std::string_view out) {
  if (out.size() >= kMaxPrintout) return "print-out longer than kMaxPrintout";
  if (!out.starts_with(kBanner)) return "no banner";
  out.remove_prefix(kBanner.size());
  if (!out.ends_with(kClosing)) return "no closing lines";
  out.remove_suffix(kClosing.size());

  const auto quoted = [](std::string_view text) {
    return "\"" + std::string(text.substr(0, text.find('\n'))) + "\"";
  };
  int previous = 0;
  int wx = 0, clouds = 0, recent = 0, sfc = 0, rvr = 0;
  while (!out.empty()) {
    const RowShape* match = nullptr;
    for (const RowShape& r : kRows) {
      if (!out.starts_with(r.label)) continue;
      if (r.row > previous || detail::repeats(previous, r.row)) {
        match = &r;
        break;
      }
    }
    if (match == nullptr) return "line of no row, or out of order: " + quoted(out);
    const std::string_view rest = out.substr(match->label.size());
    const std::size_t n = detail::valueLength(*match, rest);
    if (n == std::string_view::npos || !detail::valueFits(*match, rest.substr(0, n)))
      return "value not of its row's form: " + quoted(out);
    out = rest.substr(n + 1);

    const bool inRvr = match->row >= 25 && match->row <= 31;
    const bool wasInRvr = previous >= 25 && previous <= 31;
    rvr += inRvr && (!wasInRvr || match->row <= previous);
    previous = match->row;
    wx += match->row == 38;
    clouds += match->row == 43;
    recent += match->row == 88;
    sfc += match->row == 110;
  }
  if (wx > 10 || clouds > 6 || recent > 3 || sfc > 6 || rvr > 12)
    return "more loop entries than the record has";
  return {};
}

}  // namespace skyglean::check
