// Values worked out from the decoded fields, for data: the wind in one unit, the
// visibility in one unit, the ceiling, the pressure, the relative humidity, the flight
// category and the full time of the observation. Each gives nothing where the fields
// it needs are missing. The field table's derived rows (record/fields.h) are members
// of DerivedValues, which a writer works out when it writes a record, so the record
// itself keeps what the report gave; each row's rule, which docs/json.md shows, states
// what the function of its value does.
#pragma once

#include <optional>
#include <string_view>

#include "skyglean/decoded_metar.h"

namespace skyglean::derived {

// A text a derived value is (a category, a time), held by value.
struct DerivedText {
  char text[24];
  std::string_view view() const { return text; }
};

// Every derived value of a record, worked out in one pass (the visibility and the
// ceiling once for the values that need them): a writer takes them once per record.
// A value is left empty where it cannot be worked out, a flag also where it is false.
struct DerivedValues {
  std::optional<DerivedText> time;
  std::optional<int> windSpeedKt;
  std::optional<int> windGustKt;
  std::optional<int> vsbyMetres;
  std::optional<bool> vsby10kmOrMore;
  std::optional<int> ceilingFt;
  std::optional<double> pressureHpa;
  std::optional<double> relHumidity;
  std::optional<DerivedText> flightCategory;
};
DerivedValues deriveValues(const DecodedMetar& m);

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
std::optional<DerivedText> flightCategoryName(const DecodedMetar& m);

// The observation's time in ISO 8601, "2022-10-01T01:55Z", where its year and month
// are known (obYear, obMonth) and its day is one of that month.
std::optional<DerivedText> observationTime(const DecodedMetar& m);

}  // namespace skyglean::derived
