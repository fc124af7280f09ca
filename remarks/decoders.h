// The remark decoders, offered every group after "RMK" by the remarks driver.
//
// A decoder takes the current group (an empty view when there is none) or the groups
// seen from the current one (g[0] current, g[1] next, g[-1] the one before), the
// record, and the driver's group index. True means the remark was decoded and the
// index moved past its groups. Some decoders move the index past a keyword and still
// return false; the driver then offers the group at the new index to the decoders
// after them only.
#pragma once

#include <string_view>

#include "lex/group_list.h"
#include "record/decoded_metar.h"

namespace skyglean {

// Decodes the remarks section (the groups after the first "RMK") into `m`.
void DcdRemarks(const GroupList& groups, DecodedMetar& m);

// Tornadic activity.
bool parseRmkTornadic(Groups groups, DecodedMetar& m, int& index);
// Lightning (reads the frequency word from g[-1]).
bool parseRmkLightning(Groups groups, DecodedMetar& m, int& index);
// Beginning and ending of weather: fills recentWx[recentWxCount] when it exists.
// Moves no index; on true the driver moves it and raises the count.
bool parseRmkBeginEndWx(Groups groups, DecodedMetar& m, int recentWxCount);
// Peak wind and wind shift.
bool parseRmkPeakWind(Groups groups, DecodedMetar& m, int& index);
bool parseRmkWindShift(Groups groups, DecodedMetar& m, int& index);
// Visibility remarks.
bool parseRmkTowerVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSurfaceVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVariableVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVsby2ndSite(Groups groups, DecodedMetar& m, int& index);
// Thunderstorm location and movement.
bool parseRmkTsLocation(Groups groups, DecodedMetar& m, int& index);
// Variable ceiling and second-site ceiling.
bool parseRmkVariableCeiling(Groups groups, DecodedMetar& m, int& index);
bool parseRmkCig2ndSite(Groups groups, DecodedMetar& m, int& index);
// Partial-obscuration phenomenon (reads the weather code from g[-1]).
bool parseRmkPartialObscuration(Groups groups, DecodedMetar& m, int obscurationCount, int& index);
// Dispatch visual range.
bool parseRmkDvr(std::string_view group, DecodedMetar& m, int& index);
// Station type and rapid pressure change.
bool parseRmkAutoStationType(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPresfr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPresrr(std::string_view group, DecodedMetar& m, int& index);

// Sea-level pressure and pressure tendency.
bool parseRmkSeaLevelPressure(Groups groups, DecodedMetar& m, int& index);
bool parseRmkPressureTendency(std::string_view group, DecodedMetar& m, int& index);
// Precipitation, snow and sunshine.
bool parseRmkSnowIncrease(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSnowDepth(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkWaterEquivSnow(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkSunshine(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkHourlyPrecip(Groups groups, DecodedMetar& m, int& index);
bool parseRmkPrecip3or6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPrecip24Hr(std::string_view group, DecodedMetar& m, int& index);
// Temperature remarks.
bool parseRmkTempTenths(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMaxTemp6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMinTemp6Hr(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMaxMinTemp24Hr(std::string_view group, DecodedMetar& m, int& index);
// Cloud, ceiling and obscuration remarks.
bool parseRmkSfcObscuration(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkCeiling(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkVrbSkyCond(Groups groups, DecodedMetar& m, int& index);
bool parseRmkObscurAloft(Groups groups, DecodedMetar& m, int& index);
bool parseRmkSynopticCloud(std::string_view group, DecodedMetar& m, int& index);
// Sector visibility, hail and virga.
bool parseRmkSectorVsby(Groups groups, DecodedMetar& m, int& index);
bool parseRmkHail(Groups groups, DecodedMetar& m, int& index);
bool parseRmkVirga(Groups groups, DecodedMetar& m, int& index);
// Status and maintenance indicators.
bool parseRmkNoSpeci(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkLast(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPwino(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkFzrano(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkTsno(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkMaintIndicator(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkRvrno(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkPno(std::string_view group, DecodedMetar& m, int& index);
bool parseRmkVisno(Groups groups, DecodedMetar& m, int& index);
bool parseRmkChino(Groups groups, DecodedMetar& m, int& index);

}  // namespace skyglean
