// The body group decoders, offered the groups before "RMK" by the body driver.
//
// Every decoder takes the current group (an empty view when there is none) or the
// groups seen from the current one, the record, and the driver's group index. It
// returns true when it accepts, having moved the index past every group it consumed;
// on false the index is unchanged.
#pragma once

#include <optional>
#include <string_view>

#include "lex/group_list.h"
#include "record/decoded_metar.h"

namespace skyglean {

// Report header groups.
bool parseReportType(std::string_view group, DecodedMetar& m, int& index);
bool parseStationId(std::string_view group, DecodedMetar& m, int& index);
bool parseNil(std::string_view group, DecodedMetar& m, int& index);
bool parseAuto(std::string_view group, DecodedMetar& m, int& index);
bool parseCor(std::string_view group, DecodedMetar& m, int& index);
bool parseObsTime(std::string_view group, DecodedMetar& m, int& index);

// Wind.
bool parseWind(std::string_view group, DecodedMetar& m, int& index);
bool parseVariableWindDir(std::string_view group, DecodedMetar& m, int& index);

// Visibility and CAVOK.
bool parseCavok(std::string_view group, DecodedMetar& m, int& index);
bool parseVisibility(Groups groups, DecodedMetar& m, int& index);
// The value of a group ending in SM or KM; no value for a zero denominator.
std::optional<float> visibilityValue(std::string_view group);

// Runway visual range, into rvr[entry] (entry 0 to 11).
bool parseRvr(std::string_view group, DecodedMetar& m, int& index, int entry);

// Present weather; wxCount is the next wxObstruct entry, raised per stored item.
bool parsePresentWeather(std::string_view group, DecodedMetar& m, int& index, int& wxCount);

// Sky condition and partial obscuration.
bool parsePartialObscuration(Groups groups, DecodedMetar& m, int& index);
bool parseSkyCondition(Groups groups, DecodedMetar& m, int& index);
bool isCloudLayer(std::string_view group);
void storeCloudLayer(std::string_view group, DecodedMetar& m, int k);
int cloudHeightMeters(std::string_view text);

// Temperature and altimeter.
bool parseTemperature(std::string_view group, DecodedMetar& m, int& index);
bool parseAltimeter(std::string_view group, DecodedMetar& m, int& index);

}  // namespace skyglean
