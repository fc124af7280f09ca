// The kinds of remark that own fields of the record, one per counted row of the remarks
// table, in its order: a second remark of one kind in a report puts every field that
// the field table names it the owner of back to missing.
#pragma once

#include <cstdint>

namespace skyglean {

enum class Remark : std::uint8_t {
  None,  // the fields of the body, and the entries the remarks fill in turn
  // clang-format off
  Tornadic, AutoStationType, PeakWind, WindShift, TowerVsby, SurfaceVsby, VariableVsby,
  Vsby2ndSite, Lightning, TsLocation, VariableCeiling, Cig2ndSite, Presfr, Presrr,
  SeaLevelPressure, SectorVsby, Hail, Virga, SfcObscuration, Ceiling, VrbSkyCond,
  ObscurAloft, NoSpeci, Last, SynopticCloud, SnowIncrease, SnowDepth, WaterEquivSnow,
  Sunshine, HourlyPrecip, Precip3or6Hr, Precip24Hr, TempTenths, MaxTemp6Hr, MinTemp6Hr,
  MaxMinTemp24Hr, PressureTendency, Pwino, Fzrano, Tsno, MaintIndicator, Rvrno, Pno,
  Visno, Chino, Dvr,
  // The remarks the print-out does not show.
  Qfe, RmkAltInHg, RmkAltHpa, IceAccretion1Hr, IceAccretion3Hr, IceAccretion6Hr,
  PrecipSinceLast, Rainfall,
  // clang-format on
};

}  // namespace skyglean
