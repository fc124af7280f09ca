// Values worked out from the decoded fields, for data: the wind in one unit, the
// visibility in one unit, the ceiling, the pressure, the relative humidity, the flight
// category and the full time of the observation. Each gives nothing where the fields
// it needs are missing. The field table's derived rows (record/fields.h) call these
// when a record is written, so the record itself keeps what the report gave; each
// row's rule, which docs/json.md shows, states what its function does.
#pragma once

#include <optional>

#include "record/field_kinds.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::derived {

// Metres in a statute mile, and hectopascals in an inch of mercury (at 0 degrees
// Celsius and standard gravity).
inline constexpr double kMetresPerStatuteMile = 1609.344;
inline constexpr double kHectopascalsPerInchOfMercury = 33.8638866667;

// The wind speed and gust in whole knots.
std::optional<int> windSpeedKnots(const DecodedMetar& m);
std::optional<int> windGustKnots(const DecodedMetar& m);

// The prevailing visibility in whole metres, and whether it is "10 km or more" (9999,
// CAVOK).
std::optional<int> visibilityMetres(const DecodedMetar& m);
std::optional<bool> visibility10kmOrMore(const DecodedMetar& m);

// The lowest broken or overcast layer, or the vertical visibility, in feet.
std::optional<int> ceilingFeet(const DecodedMetar& m);

// The altimeter setting in hectopascals, from the Q group or the A group.
std::optional<double> pressureHectopascals(const DecodedMetar& m);

// Relative humidity in percent, over water.
std::optional<double> relativeHumidity(const DecodedMetar& m);

enum class FlightCategory { Lifr, Ifr, Mvfr, Vfr };
std::optional<FlightCategory> flightCategory(const DecodedMetar& m);
std::optional<fields::DerivedText> flightCategoryName(const DecodedMetar& m);

// The observation's time in ISO 8601, "2022-10-01T01:55Z", where its year and month
// are known (obYear, obMonth) and its day is one of that month.
std::optional<fields::DerivedText> observationTime(const DecodedMetar& m);

}  // namespace skyglean::derived
