#include "batch_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace skyglean::batchtest {

namespace {

std::string tempPath(std::string_view stem) {
  static std::atomic<int> counter{0};
  return ::testing::TempDir() + "skyglean_batch_" + std::to_string(::getpid()) + "_" +
         std::string(stem) + std::to_string(counter++);
}

}  // namespace

std::string writeTempFile(std::string_view content) {
  const std::string path = tempPath("in");
  std::ofstream f(path, std::ios::binary);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Outcome runProgram(const std::vector<std::string>& args, const std::string& stdinFile) {
  const std::string outPath = tempPath("out");
  const std::string errPath = tempPath("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  Outcome o;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = readFile(outPath);
  o.err = readFile(errPath);
  ::unlink(outPath.c_str());
  ::unlink(errPath.c_str());
  return o;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.emplace_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::string corpusPath() { return SKYGLEAN_CORPUS_DIR "/real-world.txt"; }

std::vector<std::string> corpusLines() { return splitLines(readFile(corpusPath())); }

const std::vector<LabelKey>& printoutLabels() {
  static const std::vector<LabelKey> labels = {
      {"RUNWAY DESIGNATOR   : ", "rvr", false},
      {"R_WAY VIS RANGE (FT): ", "rvr", false},
      {"VRBL VISUAL RANGE   : ", "rvr", false},
      {"BELOW MIN RVR       : ", "rvr", false},
      {"ABOVE MAX RVR       : ", "rvr", false},
      {"MX R_WAY VISRNG (FT): ", "rvr", false},
      {"MN R_WAY VISRNG (FT): ", "rvr", false},
      {"CLOUD COVER         : ", "cloudGroup", false},
      {"CLOUD HGT (CHARAC.) : ", "cloudGroup", false},
      {"CLOUD HGT (METERS)  : ", "cloudGroup", false},
      {"OTHER CLOUD PHENOM  : ", "cloudGroup", false},
      {"DISPATCH VIS RANGE  : ", "dvr", false},
      {"VRBL DISPATCH VISRNG: ", "dvr", false},
      {"BELOW MIN DVR       : ", "dvr", false},
      {"ABOVE MAX DVR       : ", "dvr", false},
      {"MX DSPAT VISRNG (FT): ", "dvr", false},
      {"MN DSPAT VISRNG (FT): ", "dvr", false},
      {"REPORT CODE NAME    : ", "codeName", true},
      {"STATION ID          : ", "stationId", true},
      {"OBSERVATION DAY     : ", "obDay", true},
      {"OBSERVATION HOUR    : ", "obHour", true},
      {"OBSERVATION MINUTE  : ", "obMinute", true},
      {"NIL REPORT          : ", "nilReport", true},
      {"AUTO REPORT         : ", "autoReport", true},
      {"CORRECTED REPORT    : ", "corReport", true},
      {"WIND DIRECTION VRB  : ", "windVrb", true},
      {"WIND DIRECTION      : ", "windDir", true},
      {"WIND SPEED          : ", "windSpeed", true},
      {"WIND GUST           : ", "windGust", true},
      {"WIND UNITS          : ", "windUnits", true},
      {"MIN WIND DIRECTION  : ", "minWindDir", true},
      {"MAX WIND DIRECTION  : ", "maxWindDir", true},
      {"PREVAIL VSBY (M)    : ", "prevailVsbyM", true},
      {"PREVAIL VSBY (KM)   : ", "prevailVsbyKM", true},
      {"PREVAIL VSBY (SM)   : ", "prevailVsbySM", true},
      {"PREVAIL VSBY (CHAR) : ", "prevailVsbyChar", true},
      {"VISIBILITY DIRECTION: ", "vsbyDir", true},
      {"RVRNO               : ", "rvrNo", true},
      {"OBSCURATION AMOUNT  : ", "partialObscurationAmt", false},
      {"OBSCURATION PHENOM  : ", "partialObscurationPhenom", false},
      {"TEMP. (CELSIUS)     : ", "temp", true},
      {"D.P. TEMP. (CELSIUS): ", "dewPtTemp", true},
      {"TORNADIC ACTVTY TYPE: ", "tornadicType", true},
      {"TORN. ACTVTY BEGHOUR: ", "tornadicBegHour", true},
      {"TORN. ACTVTY BEGMIN : ", "tornadicBegMinute", true},
      {"TORN. ACTVTY ENDHOUR: ", "tornadicEndHour", true},
      {"TORN. ACTVTY ENDMIN : ", "tornadicEndMinute", true},
      {"TORN. DIST. FROM STN: ", "tornadicDistance", true},
      {"TORNADIC LOCATION   : ", "tornadicLoc", true},
      {"TORNAD. DIR FROM STN: ", "tornadicDir", true},
      {"TORNADO DIR OF MOVM.: ", "tornadicMovDir", true},
      {"AUTO INDICATOR      : ", "autoIndicator", true},
      {"PEAK WIND DIRECTION : ", "pkWndDir", true},
      {"PEAK WIND SPEED     : ", "pkWndSpeed", true},
      {"PEAK WIND HOUR      : ", "pkWndHour", true},
      {"PEAK WIND MINUTE    : ", "pkWndMinute", true},
      {"HOUR OF WIND SHIFT  : ", "wshftHour", true},
      {"MINUTE OF WIND SHIFT: ", "wshftMinute", true},
      {"FROPA ASSOC. W/WSHFT: ", "wshftFropa", true},
      {"TOWER VISIBILITY    : ", "towerVsby", true},
      {"SURFACE VISIBILITY  : ", "surfaceVsby", true},
      {"MIN VRBL_VIS (SM)   : ", "minVsbyVar", true},
      {"MAX VRBL_VIS (SM)   : ", "maxVsbyVar", true},
      {"VSBY_2ndSite (SM)   : ", "vsby2ndSite", true},
      {"VSBY_2ndSite LOC.   : ", "vsby2ndSiteLoc", true},
      {"OCCASSIONAL LTG     : ", "ocnlLtg", true},
      {"FREQUENT LIGHTNING  : ", "frqLtg", true},
      {"CONTINUOUS LTG      : ", "cnsLtg", true},
      {"CLOUD-GROUND LTG    : ", "cgLtg", true},
      {"IN-CLOUD LIGHTNING  : ", "icLtg", true},
      {"CLD-CLD LIGHTNING   : ", "ccLtg", true},
      {"CLOUD-AIR LIGHTNING : ", "caLtg", true},
      {"LIGHTNING AT AIRPORT: ", "apLtg", true},
      {"LIGHTNING OVERHEAD  : ", "ovhdLtg", true},
      {"DISTANT LIGHTNING   : ", "dsntLtg", true},
      {"L'NING W/I 5-10(ALP): ", "ltgWithin5to10", true},
      {"L'NING W/I 5 (ALP)  : ", "ltgWithin5", true},
      {"VCY STN LIGHTNING   : ", "vcyStnLtg", true},
      {"DIREC. OF LIGHTNING : ", "lightningDir", true},
      {"MIN VRBL_CIG (FT)   : ", "minCeilVar", true},
      {"MAX VRBL_CIG (FT))  : ", "maxCeilVar", true},
      {"CIG2ndSite (FT)     : ", "cig2ndSiteHgt", true},
      {"CIG @ 2nd Site LOC. : ", "cig2ndSiteLoc", true},
      {"PRESFR              : ", "presfr", true},
      {"PRESRR              : ", "presrr", true},
      {"SLPNO               : ", "slpNo", true},
      {"SLP (hPa)           : ", "slp", true},
      {"SECTOR VSBY (MILES) : ", "sectorVsby", true},
      {"SECTOR VSBY OCTANT  : ", "sectorVsbyDir", true},
      {"THUNDERSTORM LOCAT. : ", "tsLoc", true},
      {"THUNDERSTORM MOVMNT.: ", "tsMove", true},
      {"GR (HAILSTONES)     : ", "hail", true},
      {"HLSTO SIZE (INCHES) : ", "hailSize", true},
      {"VIRGA               : ", "virga", true},
      {"DIR OF VIRGA FRM STN: ", "virgaDir", true},
      {"8ths of SkyObscured : ", "sfcObscurOktas", true},
      {"CIGNO               : ", "cigNo", true},
      {"Ceiling (ft)        : ", "ceiling", true},
      {"Estimated CIG (ft)  : ", "estimatedCeiling", true},
      {"VRB SKY COND BELOW  : ", "vrbSkyBelow", true},
      {"VRB SKY COND ABOVE  : ", "vrbSkyAbove", true},
      {"VRBSKY COND HGT (FT): ", "vrbSkyLayerHgt", true},
      {"Hgt Obscur Aloft(ft): ", "obscurAloftHgt", true},
      {"Obscur Phenom Aloft : ", "obscurAloftPhenom", true},
      {"Obscur ALOFT SKYCOND: ", "obscurAloftSkyCond", true},
      {"NOSPECI             : ", "noSpeci", true},
      {"LAST                : ", "last", true},
      {"SYNOPTIC CLOUD GROUP: ", "synopticCloudGroup", true},
      {"LOW CLOUD CODE      : ", "cloudLow", true},
      {"MEDIUM CLOUD CODE   : ", "cloudMedium", true},
      {"HIGH CLOUD CODE     : ", "cloudHigh", true},
      {"SNINCR (INCHES)     : ", "snowIncr", true},
      {"SNINCR(TOT. INCHES) : ", "snowIncrTotal", true},
      {"SNOW DEPTH GROUP    : ", "snowDepthGroup", true},
      {"SNOW DEPTH (INCHES) : ", "snowDepth", true},
      {"H2O EquivSno(inches): ", "waterEquivSnow", true},
      {"SUNSHINE (MINUTES)  : ", "sunshineDur", true},
      {"SUN SENSOR OUT      : ", "sunSensorOut", true},
      {"HRLY PRECIP (INCHES): ", "hourlyPrecip", true},
      {"3/6HR PRCIP (INCHES): ", "precip3or6Hr", true},
      {"INDTRMN 3/6HR PRECIP: ", "indeterminate3or6HrPrecip", true},
      {"24HR PRECIP (INCHES): ", "precip24Hr", true},
      {"TMP2TENTHS (CELSIUS): ", "tempTenths", true},
      {"DPT2TENTHS (CELSIUS): ", "dewPtTenths", true},
      {"MAX TEMP (CELSIUS)  : ", "maxTemp", true},
      {"MIN TEMP (CELSIUS)  : ", "minTemp", true},
      {"24HrMAXTMP (CELSIUS): ", "max24HrTemp", true},
      {"24HrMINTMP (CELSIUS): ", "min24HrTemp", true},
      {"CHAR PRESS TENDENCY : ", "charPressTend", true},
      {"PRES. TENDENCY (hPa): ", "pressTend", true},
      {"PWINO               : ", "pwino", true},
      {"PNO                 : ", "pno", true},
      {"CHINO               : ", "chino", true},
      {"CHINO_LOC           : ", "chinoLoc", true},
      {"VISNO               : ", "visno", true},
      {"VISNO_LOC           : ", "visnoLoc", true},
      {"FZRANO              : ", "fzrano", true},
      {"TSNO                : ", "tsno", true},
      {"DOLLAR $IGN INDCATR : ", "dollarSign", true},
      {"HORIZ VISIBILITY    : ", "horizVsby", true},
      {"DIR MIN HORIZ VSBY  : ", "dirMinHorizVsby", true},
      {"CAVOK               : ", "cavok", true},
      {"Vert. Vsby (meters) : ", "vertVsby", true},
      {"Vert. Vsby (CHAR)   : ", "vertVsbyChar", true},
      {"QFE                 : ", "qfe", true},
      {"VOLCANIC ASH        : ", "volcanicAsh", true},
      {"MIN VRBL WIND DIR   : ", "minVrblWindDir", true},
      {"MAX VRBL WIND DIR   : ", "maxVrblWindDir", true},
      {"WX/OBSTRUCT VISION  : ", "wxObstruct", false},
      {"RECENT WEATHER      : ", "recentWx", false},
      {"SfcObscuration      : ", "sfcObscuration", false},
      {"ALTIMETER (INCHES)  : ", "altInHg", true},
      {"ALTIMETER (PASCALS) : ", "altMetric", true},
  };
  return labels;
}

std::vector<std::string> fieldLines(std::string_view printout) {
  constexpr std::string_view kBanner =
      "\n\n\n/*******************************************/\n"
      "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
      "/*******************************************/\n\n";
  constexpr std::string_view kClosing = "\n\n\n";
  if (!printout.starts_with(kBanner) || !printout.ends_with(kClosing)) return {};
  printout.remove_prefix(kBanner.size());
  printout.remove_suffix(kClosing.size());
  // Every field line ends with its own newline, the last one included.
  std::vector<std::string> lines;
  for (const std::string& line : splitLines(printout))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace skyglean::batchtest
