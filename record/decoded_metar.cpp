#include "record/decoded_metar.h"

namespace skyglean {

namespace {

// The blank record is built once, by the compiler: every decode starts with one copy
// of it instead of clearing the record and setting some hundred fields one by one.
constexpr DecodedMetar blankRecord() noexcept {
  // Zero covers every text, flag and character; the numbers are set after.
  DecodedMetar m{};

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
    *p = MAXINT;

  for (float* p :
       {&m.sectorVsby,    &m.waterEquivSnow, &m.vsby2ndSite,  &m.prevailVsbySM, &m.prevailVsbyM,
        &m.prevailVsbyKM, &m.pressTend,      &m.precip3or6Hr, &m.precip24Hr,    &m.maxTemp,
        &m.minTemp,       &m.max24HrTemp,    &m.min24HrTemp,  &m.minVsbyVar,    &m.maxVsbyVar,
        &m.hourlyPrecip,  &m.towerVsby,      &m.surfaceVsby,  &m.tempTenths,    &m.dewPtTenths,
        &m.slp,           &m.hailSize})
    *p = MISSING_FLOAT;
  m.altInHg = MISSING_DOUBLE;

  for (auto& r : m.rvr) r.visRange = r.maxVisRange = r.minVisRange = MAXINT;
  m.dvr.visRange = m.dvr.maxVisRange = m.dvr.minVisRange = MAXINT;
  for (auto& w : m.recentWx) w.begHour = w.begMinute = w.endHour = w.endMinute = MAXINT;
  for (auto& c : m.cloudGroup) c.cloudHgtMeters = MAXINT;
  return m;
}

// Static storage: its padding is zero as well, so a copy equals a cleared record byte
// for byte.
constexpr DecodedMetar kBlankRecord = blankRecord();

}  // namespace

void initDecodedMetar(DecodedMetar& m) noexcept { std::memcpy(&m, &kBlankRecord, sizeof m); }

}  // namespace skyglean
