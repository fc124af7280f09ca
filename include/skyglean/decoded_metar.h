// The decoded report: one fixed record of plain values, text stored inline.
// A bytewise copy is a complete copy; nothing in it points anywhere.
//
// A field that the report did not fill holds its missing value: MAXINT for an int,
// MISSING_FLOAT for a float (test it with isMissing(), which compares the bit
// pattern), 0 for a flag or a character, an empty text for a char array. altInHg and
// altMetric are valid when altInHgPresent and altMetricPresent are set.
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

// Runways in metres, the state of a runway and the sea surface: groups the print-out
// has no line for, kept for the JSON object and the Python module.
// A runway visual range in metres (R17/P2000N, R24/0600V1000D).
struct MetricRunwayVisRange {
  char runwayDesignator[4];
  short vrblVisRange;
  short belowMinRvr;
  short aboveMaxRvr;
  char tendency[2];  // U up, D down, N no distinct change
  int visRange;
  int maxVisRange;
  int minVisRange;
};

// The state of a runway (R26/710145, R30/CLRD70, 24290055): each figure as coded.
struct RunwayState {
  char runwayDesignator[4];
  short cleared;  // CLRD: contamination has ceased to exist
  char deposit;   // type of deposit, 0 to 9
  char extent;    // extent of contamination, 1, 2, 5 or 9
  int depth;      // depth of deposit, a code of 00 to 99
  int braking;    // friction coefficient or braking action, a code of 00 to 99
};

// The cloud types of the remarks and the eighths of the sky each covers: SC4AC2 (a
// type, or a phenomenon that hides the sky, and its eighths, layer after layer), or
// 1CU010 (eighths, type, and the height in hundreds of feet).
struct CloudOktas {
  char cloudType[5];
  int oktas;
  int cloudHgtFt;
};

// A cloud or weather seen away from the station or overhead (CB DSNT N-NE,
// TCU 10KM SW MOV NE, ACSL ALQDS, SHRA DSNT N): one entry for each direction the remark
// names.
struct VicinityPhenomenon {
  char phenomenon[8];
  char location[5];    // DSNT, VC, OHD or OVHD as coded; empty when only a direction is given
  char direction[12];  // a compass sector as coded (N, NE-SE, ALQDS)
  char movDir[3];
  int distance;  // kilometres
};

// Trend sections: one forecast section of the body (NOSIG, or BECMG or TEMPO with the
// groups after it), each fact a flat field. The wind, visibility, weather and cloud of a
// section are what it forecasts, never what was observed.
struct TrendSection {
  char kind[6];  // BECMG, TEMPO or NOSIG
  int fromHour;  // FMhhmm
  int fromMinute;
  int tillHour;  // TLhhmm
  int tillMinute;
  int atHour;  // AThhmm
  int atMinute;
  short windVrb;
  int windDir;
  int windSpeed;
  int windGust;
  char windUnits[4];
  short cavok;
  float vsbyM;
  float vsbyKM;
  float vsbySM;
  // The weather groups as coded (-SHRA, TSRAGR, BR), in the order of the section.
  char wx1[12];
  char wx2[12];
  char wx3[12];
  short nsw;
  // The layers, in the order of the section: cover, height digits as coded, height
  // in metres, appended cloud type.
  char cloud1Type[5];
  char cloud1HgtChar[4];
  int cloud1HgtMeters;
  char cloud1Phenom[4];
  char cloud2Type[5];
  char cloud2HgtChar[4];
  int cloud2HgtMeters;
  char cloud2Phenom[4];
  char cloud3Type[5];
  char cloud3HgtChar[4];
  int cloud3HgtMeters;
  char cloud3Phenom[4];
  short nsc;
  int vertVsby;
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
  char chinoLoc[7];  // RY11, RWY04R or a compass direction
  char visnoLoc[7];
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
  // The year and month of the observation, which the report does not carry: filled
  // by the caller that knows them (an archive's date, an option), never by DcdMETAR.
  int obYear;
  int obMonth;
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

  // Body groups of the international code beyond the print-out's fields.
  short nsc;            // NSC: no significant cloud
  short ncd;            // NCD: no cloud detected
  short wxNotObserved;  // //: present weather not observable
  char corLetter;       // the letter of CCA to CCG
  int minVsbyM;         // the minimum visibility of 5000 1000E, metres
  char minVsbyDir[3];   // and its octant
  // Layers with a part not observed (//////, BKN///, ///011, //////CB), each part as
  // coded: /// where it was not observed.
  CloudLayer cloudNotObserved[6];
  char recentWxCodes[3][9];  // REDZ, RETSRA, RE//: the codes after RE
  short windShearAllRwy;     // WS ALL RWY
  char windShearRwy[3][4];   // WS R17, WS RWY17: the runways
  char colourStates[2][5];   // BLU, WHT, GRN, YLO1, YLO2, AMB, RED, before the trend
  short colourBlack;         // BLACK before a colour state
  // Runways in metres, runway states and the sea surface.
  char rvrTendency[12][2];  // the tendency letter of each rvr entry
  MetricRunwayVisRange rvrMetric[4];
  RunwayState runwayState[4];
  short runwaysSnowClosed;  // R/SNOCLO: the aerodrome is closed by snow
  int seaSurfaceTemp;
  int seaState;
  int waveHeight;
  // Remarks the print-out does not show: cloud types and eighths, the QFE and an
  // altimeter setting in the remarks, ice accretion, precipitation since the last
  // report, the rainfall group and clouds and weather in the vicinity.
  CloudOktas cloudOktas[8];
  float qfeMmHg;
  int qfeHpa;
  float rmkAltInHg;
  int rmkAltHpa;
  float iceAccretion1Hr;
  float iceAccretion3Hr;
  float iceAccretion6Hr;
  short iceAccretion1HrIndeterminate;
  short iceAccretion3HrIndeterminate;
  short iceAccretion6HrIndeterminate;
  float precipSinceLast;
  short precipSinceLastIndeterminate;
  float rainfall10Min;
  float rainfallSince9;
  VicinityPhenomenon vicinity[6];
  // Trend sections, in the order of the report.
  TrendSection trend[3];
};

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

// A text field as a view of its characters, up to its first NUL.
template <std::size_t N>
std::string_view textOf(const char (&src)[N]) noexcept {
  return std::string_view(src, static_cast<std::size_t>(std::find(src, src + N, '\0') - src));
}

}  // namespace skyglean
