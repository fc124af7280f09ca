#include "record/derived_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "lex/report_code.h"
#include "record/value_ranges.h"
#include "skyglean/observation_time.h"

namespace skyglean::derived {

namespace {

// A whole number from a computed one, where it is one an int field could hold (the
// missing value aside): digits that run on give speeds and heights past any range.
std::optional<int> wholeNumber(double v) {
  if (!std::isfinite(v) || v < INT_MIN || v >= MAXINT) return std::nullopt;
  return static_cast<int>(std::lround(v));
}

bool holdsReal(float v) { return !isMissing(v) && std::isfinite(v); }

// The wind's unit as a factor to knots: a knot is 1852 metres an hour.
std::optional<double> knotsPer(const DecodedMetar& m) {
  const std::string_view unit = textOf(m.windUnits);
  if (unit == "KT") return 1.0;
  if (unit == "MPS") return 3600.0 / 1852.0;
  if (unit == "KMH") return 1000.0 / 1852.0;
  return std::nullopt;
}

// The unit is looked at only for a speed that is there: most reports have no gust.
std::optional<int> knots(const DecodedMetar& m, int speed) {
  if (isMissing(speed)) return std::nullopt;
  const std::optional<double> factor = knotsPer(m);
  if (!factor) return std::nullopt;
  return wholeNumber(speed * *factor);
}

// The metric visibility 9999, and CAVOK, stand for 10 km or more.
constexpr float kMetricTop = 9999;
constexpr double kTenKilometres = 10000;

// The prevailing visibility, from the one group the report gives: a report with both
// a statute-mile group and a metric one is taken by its statute miles (the unit of
// the flight rules); CAVOK counts only without a visibility group.
struct Visibility {
  double statuteMiles;
  double metres;
  bool tenKmOrMore;
};
std::optional<Visibility> visibility(const DecodedMetar& m) {
  if (holdsReal(m.prevailVsbySM)) {
    const double miles = m.prevailVsbySM;
    return Visibility{miles, miles * kMetresPerStatuteMile, false};
  }
  double metres = 0;
  bool top = false;
  if (holdsReal(m.prevailVsbyM)) {
    top = m.prevailVsbyM == kMetricTop;
    metres = top ? kTenKilometres : m.prevailVsbyM;
  } else if (holdsReal(m.prevailVsbyKM)) {
    metres = static_cast<double>(m.prevailVsbyKM) * 1000;
  } else if (m.cavok != 0) {
    top = true;
    metres = kTenKilometres;
  } else {
    return std::nullopt;
  }
  return Visibility{metres / kMetresPerStatuteMile, metres, top};
}

// Layer heights are stored at 30 metres a hundred feet, the top code 999 as 30000.
constexpr int kMetresPerHundredFeet = 30;
constexpr int kTopHeightMetres = 30000;
constexpr long long kTopHeightFeet = 99900;

long long feetOf(int metres) {
  if (metres == kTopHeightMetres) return kTopHeightFeet;
  return static_cast<long long>(metres) / kMetresPerHundredFeet * 100;
}

bool isCeilingCover(std::string_view cover) {
  return cover == kCloudCovers[2] || cover == kCloudCovers[3];  // BKN, OVC
}

// What the sky condition says of a ceiling: unknown without one (no layer, no clear
// sky, no vertical visibility, no CAVOK, NSC or NCD); known, with a height or with none.
struct Ceiling {
  bool known;
  std::optional<long long> feet;
};
Ceiling ceiling(const DecodedMetar& m) {
  Ceiling c{m.cavok != 0 || m.nsc != 0 || m.ncd != 0 || !isMissing(m.vertVsby), std::nullopt};
  const auto lower = [&c](long long feet) {
    if (!c.feet || feet < *c.feet) c.feet = feet;
  };
  if (!isMissing(m.vertVsby)) lower(feetOf(m.vertVsby));
  for (const CloudLayer& layer : m.cloudGroup) {
    if (layer.cloudType[0] == '\0') break;
    c.known = true;
    if (isCeilingCover(textOf(layer.cloudType)) && !isMissing(layer.cloudHgtMeters))
      lower(feetOf(layer.cloudHgtMeters));
  }
  return c;
}

// The flight rules' bounds: feet of ceiling and statute miles of visibility.
FlightCategory byCeiling(std::optional<long long> feet) {
  if (!feet) return FlightCategory::Vfr;
  if (*feet < 500) return FlightCategory::Lifr;
  if (*feet < 1000) return FlightCategory::Ifr;
  if (*feet <= 3000) return FlightCategory::Mvfr;
  return FlightCategory::Vfr;
}
FlightCategory byVisibility(double miles) {
  if (miles < 1) return FlightCategory::Lifr;
  if (miles < 3) return FlightCategory::Ifr;
  if (miles <= 5) return FlightCategory::Mvfr;
  return FlightCategory::Vfr;
}

DerivedText textFrom(std::string_view s) {
  DerivedText t{};
  for (std::size_t i = 0; i < s.size() && i + 1 < sizeof t.text; ++i) t.text[i] = s[i];
  return t;
}

// The Magnus formula over water (coefficients of Alduchov and Eskridge, 1996), within
// the range of temperatures it was fitted to and a little beyond.
constexpr double kMagnusA = 17.625;
constexpr double kMagnusB = 243.04;
constexpr double kLowestCelsius = -80;
constexpr double kHighestCelsius = 60;

std::optional<FlightCategory> categoryOf(const std::optional<Visibility>& v, const Ceiling& c) {
  const FlightCategory cig = byCeiling(c.feet);
  // The lower of the two; with one of them unknown, only what the other decides
  // whatever it is (the lowest category).
  if (v && c.known) return std::min(cig, byVisibility(v->statuteMiles));
  if (v && byVisibility(v->statuteMiles) == FlightCategory::Lifr) return FlightCategory::Lifr;
  if (c.known && cig == FlightCategory::Lifr) return FlightCategory::Lifr;
  return std::nullopt;
}

std::optional<DerivedText> nameOf(std::optional<FlightCategory> c) {
  if (!c) return std::nullopt;
  switch (*c) {
    case FlightCategory::Lifr: return textFrom("LIFR");
    case FlightCategory::Ifr: return textFrom("IFR");
    case FlightCategory::Mvfr: return textFrom("MVFR");
    case FlightCategory::Vfr: break;
  }
  return textFrom("VFR");
}

std::optional<int> metresOf(const std::optional<Visibility>& v) {
  if (!v) return std::nullopt;
  return wholeNumber(v->metres);
}

std::optional<int> ceilingFeetOf(const Ceiling& c) {
  if (!c.feet) return std::nullopt;
  return wholeNumber(static_cast<double>(*c.feet));
}

std::optional<double> finite(std::optional<double> v) {
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<int> windSpeedKnots(const DecodedMetar& m) { return knots(m, m.windSpeed); }

std::optional<int> windGustKnots(const DecodedMetar& m) { return knots(m, m.windGust); }

std::optional<int> visibilityMetres(const DecodedMetar& m) { return metresOf(visibility(m)); }

std::optional<bool> visibility10kmOrMore(const DecodedMetar& m) {
  const std::optional<Visibility> v = visibility(m);
  if (!v) return std::nullopt;
  return v->tenKmOrMore;
}

std::optional<int> ceilingFeet(const DecodedMetar& m) { return ceilingFeetOf(ceiling(m)); }

std::optional<double> pressureHectopascals(const DecodedMetar& m) {
  if (m.altMetricPresent != 0 && !isMissing(m.altMetric)) return m.altMetric;
  if (m.altInHgPresent != 0 && std::isfinite(m.altInHg) && m.altInHg != MISSING_DOUBLE)
    return m.altInHg * kHectopascalsPerInchOfMercury;
  return std::nullopt;
}

std::optional<double> relativeHumidity(const DecodedMetar& m) {
  double t = 0, td = 0;
  if (holdsReal(m.tempTenths) && holdsReal(m.dewPtTenths)) {
    t = m.tempTenths;
    td = m.dewPtTenths;
  } else if (!isMissing(m.temp) && !isMissing(m.dewPtTemp)) {
    t = m.temp;
    td = m.dewPtTemp;
  } else {
    return std::nullopt;
  }
  // A dew point above the temperature is a fault of the report, not supersaturation.
  if (td > t || td < kLowestCelsius || t > kHighestCelsius) return std::nullopt;
  return 100 * std::exp(kMagnusA * td / (kMagnusB + td) - kMagnusA * t / (kMagnusB + t));
}

std::optional<FlightCategory> flightCategory(const DecodedMetar& m) {
  return categoryOf(visibility(m), ceiling(m));
}

std::optional<DerivedText> flightCategoryName(const DecodedMetar& m) {
  return nameOf(flightCategory(m));
}

std::optional<DerivedText> observationTime(const DecodedMetar& m) {
  if (!kYearRange.holds(m.obYear) || m.obDay < 1 || m.obDay > daysInMonth(m.obYear, m.obMonth) ||
      !kHourRange.holds(m.obHour) || !kMinuteRange.holds(m.obMinute))
    return std::nullopt;
  DerivedText t{};
  char* p = t.text;
  const auto digits = [&p](int v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
    p += n;
  };
  const auto put = [&p](char c) { *p++ = c; };
  digits(m.obYear, 4);
  put('-');
  digits(m.obMonth, 2);
  put('-');
  digits(m.obDay, 2);
  put('T');
  digits(m.obHour, 2);
  put(':');
  digits(m.obMinute, 2);
  put('Z');
  return t;
}

DerivedValues deriveValues(const DecodedMetar& m) {
  const std::optional<Visibility> v = visibility(m);
  const Ceiling c = ceiling(m);
  DerivedValues d;
  d.time = observationTime(m);
  d.windSpeedKt = windSpeedKnots(m);
  d.windGustKt = windGustKnots(m);
  d.vsbyMetres = metresOf(v);
  if (v && v->tenKmOrMore) d.vsby10kmOrMore = true;
  d.ceilingFt = ceilingFeetOf(c);
  d.pressureHpa = finite(pressureHectopascals(m));
  d.relHumidity = finite(relativeHumidity(m));
  d.flightCategory = nameOf(categoryOf(v, c));
  return d;
}

}  // namespace skyglean::derived
