// The decoded report: one fixed record of plain values, text stored inline.
// A bytewise copy is a complete copy; nothing in it points anywhere.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace skyglean {

// Missing values. An int field holds MAXINT; a float field holds MAXINT converted
// to single precision (which rounds up to 2^31); altInHg holds MAXINT as a double.
inline constexpr int MAXINT = 2147483647;
inline constexpr float MISSING_FLOAT = static_cast<float>(MAXINT);
inline constexpr double MISSING_DOUBLE = 2147483647.0;

struct RunwayVisRange {
  char runwayDesignator[6];
  short vrblVisRange;
  short belowMinRvr;
  short aboveMaxRvr;
  int visRange;
  int maxVisRange;
  int minVisRange;
};

struct DispatchVisRange {
  short vrblVisRange;
  short belowMinDvr;
  short aboveMaxDvr;
  int visRange;
  int maxVisRange;
  int minVisRange;
};

struct RecentWx {
  // Wide enough for the longest begin/end weather code (VCBLSN, +TSRA, ...):
  // a cut code would name a different phenomenon.
  char recentWeather[8];
  int begHour;
  int begMinute;
  int endHour;
  int endMinute;
};

struct CloudLayer {
  char cloudType[5];
  char cloudHgtChar[4];
  char otherCldPhenom[4];
  int cloudHgtMeters;
};

struct DecodedMetar {
  char synopticCloudGroup[6];
  char snowDepthGroup[6];
  char codeName[6];
  char stationId[5];
  char horizVsby[5];
  char dirMinHorizVsby[3];
  char vsbyDir[3];
  char wxObstruct[10][8];
  char autoIndicator[5];
  char vsby2ndSiteLoc[10];
  char sectorVsbyDir[3];
  char obscurAloftPhenom[12];
  char obscurAloftSkyCond[12];
  char vrbSkyBelow[4];
  char vrbSkyAbove[4];
  char lightningDir[3];
  char cloudLow;
  char cloudMedium;
  char cloudHigh;
  char cig2ndSiteLoc[10];
  char virgaDir[3];
  char tornadicType[15];
  char tornadicLoc[10];
  char tornadicDir[4];
  char tornadicMovDir[3];
  char chinoLoc[6];
  char visnoLoc[6];
  char partialObscurationAmt[2][7];
  char partialObscurationPhenom[2][12];
  char sfcObscuration[6][10];
  char prevailVsbyChar[12];
  char vertVsbyChar[10];
  char tsLoc[3];
  char tsMove[3];

  short indeterminate3or6HrPrecip;
  short cigNo;
  short slpNo;
  short noSpeci;
  short last;
  short sunSensorOut;
  short autoReport;
  short corReport;
  short nilReport;
  short cavok;
  short rvrNo;
  short altInHgPresent;
  short altMetricPresent;
  short virga;
  short volcanicAsh;
  short hail;
  short chino;
  short visno;
  short pno;
  short pwino;
  short fzrano;
  short tsno;
  short dollarSign;
  short presrr;
  short presfr;
  short wshftFropa;
  short ocnlLtg;
  short frqLtg;
  short cnsLtg;
  short cgLtg;
  short icLtg;
  short ccLtg;
  short caLtg;
  short dsntLtg;
  short apLtg;
  short vcyStnLtg;
  short ovhdLtg;
  short ltgWithin5to10;
  short ltgWithin5;

  int tornadicDistance;
  int obHour;
  int obMinute;
  int obDay;
  int minWindDir;
  int maxWindDir;
  int vertVsby;
  int temp;
  int dewPtTemp;
  int qfe;
  int altMetric;
  int charPressTend;
  int minCeilVar;
  int maxCeilVar;
  int wshftHour;
  int wshftMinute;
  int minVrblWindDir;
  int maxVrblWindDir;
  int pkWndDir;
  int pkWndSpeed;
  int pkWndHour;
  int pkWndMinute;
  int ceiling;
  int estimatedCeiling;
  int snowIncr;
  int snowIncrTotal;
  int sunshineDur;
  int obscurAloftHgt;
  int vrbSkyLayerHgt;
  int sfcObscurOktas;
  int cig2ndSiteHgt;
  int snowDepth;
  int tornadicBegHour;
  int tornadicBegMinute;
  int tornadicEndHour;
  int tornadicEndMinute;

  float sectorVsby;
  float waterEquivSnow;
  float vsby2ndSite;
  float prevailVsbySM;
  float prevailVsbyM;
  float prevailVsbyKM;
  float pressTend;
  float precip3or6Hr;
  float precip24Hr;
  float maxTemp;
  float minTemp;
  float max24HrTemp;
  float min24HrTemp;
  float minVsbyVar;
  float maxVsbyVar;
  float hourlyPrecip;
  float towerVsby;
  float surfaceVsby;
  float tempTenths;
  float dewPtTenths;
  float slp;
  float hailSize;
  double altInHg;

  RunwayVisRange rvr[12];
  DispatchVisRange dvr;
  RecentWx recentWx[3];

  char windUnits[4];
  short windVrb;
  int windDir;
  int windSpeed;
  int windGust;

  CloudLayer cloudGroup[6];
};

// Every int and every float field at the top level of the record (the altimeter's
// double and the sub-records apart), for code that treats them all alike: the blank
// record, and tests that fill every field.
template <class F>
constexpr void forEachIntField(DecodedMetar& m, F f) {
  for (int* p : {&m.tornadicDistance, &m.obHour,
                 &m.obMinute,         &m.obDay,
                 &m.minWindDir,       &m.maxWindDir,
                 &m.vertVsby,         &m.temp,
                 &m.dewPtTemp,        &m.qfe,
                 &m.altMetric,        &m.charPressTend,
                 &m.minCeilVar,       &m.maxCeilVar,
                 &m.wshftHour,        &m.wshftMinute,
                 &m.minVrblWindDir,   &m.maxVrblWindDir,
                 &m.pkWndDir,         &m.pkWndSpeed,
                 &m.pkWndHour,        &m.pkWndMinute,
                 &m.ceiling,          &m.estimatedCeiling,
                 &m.snowIncr,         &m.snowIncrTotal,
                 &m.sunshineDur,      &m.obscurAloftHgt,
                 &m.vrbSkyLayerHgt,   &m.sfcObscurOktas,
                 &m.cig2ndSiteHgt,    &m.snowDepth,
                 &m.tornadicBegHour,  &m.tornadicBegMinute,
                 &m.tornadicEndHour,  &m.tornadicEndMinute,
                 &m.windDir,          &m.windSpeed,
                 &m.windGust})
    f(*p);
}

template <class F>
constexpr void forEachFloatField(DecodedMetar& m, F f) {
  for (float* p :
       {&m.sectorVsby,    &m.waterEquivSnow, &m.vsby2ndSite,  &m.prevailVsbySM, &m.prevailVsbyM,
        &m.prevailVsbyKM, &m.pressTend,      &m.precip3or6Hr, &m.precip24Hr,    &m.maxTemp,
        &m.minTemp,       &m.max24HrTemp,    &m.min24HrTemp,  &m.minVsbyVar,    &m.maxVsbyVar,
        &m.hourlyPrecip,  &m.towerVsby,      &m.surfaceVsby,  &m.tempTenths,    &m.dewPtTenths,
        &m.slp,           &m.hailSize})
    f(*p);
}

// Puts every field of the record to its missing value.
void initDecodedMetar(DecodedMetar& m) noexcept;

// Missing-value tests, the same ones the printer uses. A float is missing when its
// bit pattern is that of MISSING_FLOAT; a NaN or any other pattern is a value.
inline bool isMissing(int v) noexcept { return v == MAXINT; }
inline bool isMissing(float v) noexcept {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits == 0x4F000000u;
}

// Copies n characters, n at most 16, with at most two moves of a fixed width that
// overlap in the middle: the text fields are short and the count is known only at run
// time, where the library's copy would be a call. Reads and writes stay inside
// [src, src + n) and [dst, dst + n).
inline void copyShort(char* dst, const char* src, std::size_t n) noexcept {
  const auto two = [&](auto word) {
    constexpr std::size_t w = sizeof word;
    std::memcpy(&word, src, w);
    std::memcpy(dst, &word, w);
    std::memcpy(&word, src + n - w, w);
    std::memcpy(dst + n - w, &word, w);
  };
  if (n >= 8) {
    two(std::uint64_t{});
  } else if (n >= 4) {
    two(std::uint32_t{});
  } else if (n >= 2) {
    two(std::uint16_t{});
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// Writes `src` into a text field as a whole new value: at most N-1 characters,
// the rest of the field zero, so nothing of an earlier value survives.
// Returns false (and writes nothing) when `src` does not fit.
template <std::size_t N>
bool setText(char (&dst)[N], std::string_view src) noexcept {
  if (src.size() > N - 1) return false;
  std::memset(dst, 0, N);
  if constexpr (N <= 16) {
    copyShort(dst, src.data(), src.size());
  } else if (!src.empty()) {
    std::memcpy(dst, src.data(), src.size());
  }
  return true;
}

// Like setText, but keeps the first N-1 characters of a text that does not fit.
template <std::size_t N>
void setTextCut(char (&dst)[N], std::string_view src) noexcept {
  if (src.size() > N - 1) src = src.substr(0, N - 1);
  setText(dst, src);
}

template <std::size_t N>
void clearText(char (&dst)[N]) noexcept {
  std::memset(dst, 0, N);
}

template <std::size_t N>
std::string_view textOf(const char (&src)[N]) noexcept {
  return std::string_view(src, static_cast<std::size_t>(std::find(src, src + N, '\0') - src));
}

}  // namespace skyglean
