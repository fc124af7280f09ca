// The record's fields, written once: every field in print order, with its JSON name,
// its print label, its kind (and the precision of a float), and the remark decoder
// that owns it. The printer, the JSON writer, the blank record, the remark resets and
// the tests' print-out checks all walk this table, and the JSON schema and
// docs/json.md are written from each row's unit and meaning; adding a field is one row
// here and the decoder that writes it. The kinds of row are in record/field_kinds.h,
// what a field holds and its missing value in record/field_values.h.
#pragma once

#include <string_view>
#include <tuple>

#include "record/derived_values.h"
#include "record/field_kinds.h"
#include "record/field_values.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::fields {

// The units, each spelt once.
namespace unit {
// For rows whose value is no measured quantity: texts, flags, code letters, and the few integers
// that are code figures, such as charPressTend. Where such a row still involves a scale, the
// meaning states it instead, as cloudHgtChar does with hundreds of feet and ltgWithin5to10 with
// miles. A new integer row that measures something should name one of the units below, because the
// schema and the docs take the unit from the row and not from the print label.
inline constexpr std::string_view kNone = "";
// Marks a number or character that is kept as the report has it, so it can't be used as a physical
// amount until it is looked up. The runway-state depth shows why: 90 stands for 90 millimetres, 92
// for 10 centimetres and 99 for a runway that is not operational, so sorting or averaging the
// field gives nonsense. pkWndSpeed and tornadicDistance use it too, so neither row promises a unit
// for its number.
inline constexpr std::string_view kAsCoded = "as coded";
// Used by obYear alone. The year comes from the caller and not from the report, so a record
// decoded without it holds MAXINT here, which holds() takes as missing. The derived time then has
// no value either, although day, hour and minute may all be known.
inline constexpr std::string_view kYear = "year";
// Used by obMonth alone and counted from 1, so January is 1 and not 0; code that passes it to a
// zero-based calendar such as the C library's tm_mon has to subtract one. Like the year it depends
// on the caller, and the derived time needs both.
inline constexpr std::string_view kMonth = "month of the year";
// Used by obDay alone. The day is checked against the month only when the time is derived: day 31
// with obMonth 4 stays in obDay as it was decoded, while the derived time has no value because
// April has 30 days.
inline constexpr std::string_view kDay = "day of the month";
// For the observation hour and for the hours in the remarks: weather begin and end, tornadic
// activity, peak wind and wind shift. Hour 0 is a real value, midnight, and it is kept because an
// integer row counts as missing only at MAXINT. A test for non-zero in its place would lose every
// event between 00:00 and 00:59.
inline constexpr std::string_view kHour = "hour of the day, UTC";
// For the FM, TL and AT hours of a trend section, which are kept apart from kHour because their
// range is one wider. A change that lasts until the end of the day has hour 24 and minute 0, which
// is not the same moment as hour 0 of that day. A reader that checks for 0 to 23, or hands the
// hour to a clock type, has to deal with 24 first.
inline constexpr std::string_view kChangeHour = "hour of the day, UTC, 24 for the end of the day";
// A position within the hour, paired with the hour field next to it in the table. Minute 0 is held
// like any other, since the missing value is MAXINT. Hour and minute are separate rows and each is
// tested by itself, so a writer can meet one without the other; in a recentWx entry, for example,
// endMinute may hold a value while endHour does not.
inline constexpr std::string_view kMinute = "minute of the hour";
// A length of time, not a position in the hour as in kMinute, so values above 59 are normal: 90
// means an hour and a half. Used by sunshineDur alone, where 0 is a reported lack of sunshine and
// differs from MAXINT, which means that no duration was given.
inline constexpr std::string_view kMinutes = "minutes";
// Angles of wind direction only; temperatures use kCelsius so that the two kinds of degree can't
// be confused in the schema. A variable direction is told by the separate windVrb flag and not by
// a special number here. The two bounds of a variable direction are in the order of the report,
// first and second, so code that needs the sector must allow for one that passes through north,
// such as 340 to 020, where the first number is the larger.
inline constexpr std::string_view kDegrees = "degrees";
// Points to another field instead of naming a unit: the speed has to be read together with
// windUnits of the same object. A report's windSpeed and windGust go with the record's own
// windUnits, those of a trend section with the section's windUnits, and the two need not agree.
// The same number differs widely by unit: 10 with MPS is about 19 knots, with KMH about 5. The
// text spells the JSON name of that row, so a rename there has to be repeated here.
inline constexpr std::string_view kWindUnits = "as windUnits says";
// Runway and dispatch visual range and the heights in the remarks are in feet, while the layers of
// the body and vertVsby are in metres, so heights from the two can't be compared directly. The
// derived ceilingFt bridges them by the coded steps of 30 metres for each hundred feet: 450 m
// gives 450 / 30 x 100 = 1500 ft. The exact factor would give 1476 ft, which is not the height the
// report coded.
inline constexpr std::string_view kFeet = "feet";
// Shared by integer rows (layer heights, vertical visibility, the metric runway ranges) and by
// floating-point ones (prevailVsbyM and the trend's vsbyM), so the unit does not tell a reader the
// type. A visibility of 9999 is a code for 10 km or more and stays 9999 in prevailVsbyM; the
// derived vsbyMetres turns it into 10000 and sets vsby10kmOrMore. A consumer that reads the raw
// field has to make that distinction itself.
inline constexpr std::string_view kMetres = "metres";
// Used by prevailVsbyKM, the trend's vsbyKM and the distance of a vicinity entry. Visibility has
// one field for each unit a report may use, and no row says which of them is filled; a reader has
// to test all three, or take the derived vsbyMetres, which multiplies this one by 1000, so that 7
// km becomes 7000.
inline constexpr std::string_view kKilometres = "kilometres";
// The visibilities of the body and of most visibility remarks. The derived values convert with
// 1609.344 metres to the mile in both directions: 3 miles give 4828.032, rounded to 4828 in
// vsbyMetres, and a metric 4000 gives about 2.49 miles, which is below the 3-mile limit and so
// makes the flight category IFR or lower. A nautical factor used here would move reports across
// those limits.
inline constexpr std::string_view kStatuteMiles = "statute miles";
// Used by sectorVsby alone, in the wording of its print label, SECTOR VSBY (MILES). It is a
// constant of its own, so a change to the text reaches only that row in the schema and the docs
// and leaves the kStatuteMiles rows as they are.
inline constexpr std::string_view kMiles = "miles";
// Lengths and depths: hail size, snow, precipitation and ice accretion. Snow depths and increases
// are whole inches in integer rows, where 0 is a value and MAXINT is missing; the others are
// floats with their own missing value. An amount that the report gives as indeterminate is told by
// a flag in a neighbouring row, so a float that holds nothing does not by itself say whether the
// group was absent or could not be measured.
inline constexpr std::string_view kInches = "inches";
// A pressure, kept apart from kInches, which is a length. Used by altInHg of the body and
// rmkAltInHg of the remarks. The derived pressureHpa takes the body's value times 33.8639, but
// only where altMetric is not given: 29.92 becomes 1013.2 after rounding to the one place of that
// row. The remark's setting takes no part in that derivation.
inline constexpr std::string_view kInchesOfMercury = "inches of mercury";
// Used for different pressures that must not be exchanged for one another: altMetric and rmkAltHpa
// are altimeter settings, slp is sea-level pressure, qfeHpa is the pressure at the aerodrome's
// elevation, and pressTend is a change and not a level. Integer and float rows share the unit, so
// 1013 and 1013.2 may both occur in one record.
inline constexpr std::string_view kHectopascals = "hectopascals";
// Temperatures below zero are ordinary values, so a test for a sign or for zero can't stand in for
// holds(); 0 is freezing point, not a missing value. The body's temp and dewPtTemp are whole
// degrees, while tempTenths and dewPtTenths come from the remarks. The derived humidity uses one
// pair or the other and does not mix them, since a temperature to tenths with a rounded dew point
// could put the dew point above the temperature.
inline constexpr std::string_view kCelsius = "degrees Celsius";
// A count from 0 to 8 and not a fraction: 4 means half the sky. Used by oktas in the cloud remarks
// and by sfcObscurOktas. The layers of cloudGroup give their cover as a text such as BKN instead,
// so the two can't be compared without a table of the eighths that each word covers.
inline constexpr std::string_view kEighths = "eighths of the sky";
// Tenths of a metre, used by waveHeight alone, which stays a whole number that way: a height of 15
// is 1.5 metres. A consumer that takes it for metres is wrong by a factor of ten. The sea may be
// described by seaState instead, which is a code figure and has kAsCoded.
inline constexpr std::string_view kDecimetres = "decimetres";
// The units of the remarks the print-out does not show.
inline constexpr std::string_view kMillimetresOfMercury = "millimetres of mercury";
inline constexpr std::string_view kMillimetres = "millimetres";
// Only the derived windSpeedKt and windGustKt promise knots; the decoded speeds refer to windUnits
// and the peak wind is as coded. The value is a whole number after rounding: 15 MPS is 15 x 3600 /
// 1852 = 29.16, so 29, and 36 KMH is 36 x 1000 / 1852 = 19.44, so 19. Speeds that differ slightly
// in the report's unit can therefore come out equal here.
inline constexpr std::string_view kKnots = "knots";
// Used by relHumidity alone, on a scale of 0 to 100 and not 0 to 1. It can't pass 100, because no
// value is given for a dew point above the temperature; when the two are equal the exponent of the
// formula is 0 and the result is exactly 100. With a temperature of 20 and a dew point of 10 the
// exponent is 0.6965 - 1.3401 = -0.6436, which gives 52.5.
inline constexpr std::string_view kPercent = "percent";
// The unit of the derived time, which is a text and not a number. The Z at its end already says
// UTC to a reader of ISO 8601, so no offset has to be applied. Building it takes year, month, day,
// hour and minute together; if one of them is missing there is no shortened form and the row has
// no value.
inline constexpr std::string_view kUtc = "UTC";
}  // namespace unit

using R = RunwayVisRange;
using V = DispatchVisRange;
using X = RecentWx;
using C = CloudLayer;
using D = DecodedMetar;
using RM = MetricRunwayVisRange;
using RS = RunwayState;
using O = CloudOktas;
using Y = VicinityPhenomenon;
using T = TrendSection;

// clang-format off
inline constexpr std::tuple kRvrFields{
    text   (&R::runwayDesignator, "runwayDesignator", "RUNWAY DESIGNATOR   : ",
            unit::kNone, "runway designator of the group"),
    integer(&R::visRange,         "visRange",         "R_WAY VIS RANGE (FT): ",
            unit::kFeet, "runway visual range"),
    flag   (&R::vrblVisRange,     "vrblVisRange",     "VRBL VISUAL RANGE   : ",
            unit::kNone, "the range is given as a variable minimum and maximum"),
    flag   (&R::belowMinRvr,      "belowMinRvr",      "BELOW MIN RVR       : ",
            unit::kNone, "the range is below the reportable minimum"),
    flag   (&R::aboveMaxRvr,      "aboveMaxRvr",      "ABOVE MAX RVR       : ",
            unit::kNone, "the range is above the reportable maximum"),
    integer(&R::maxVisRange,      "maxVisRange",      "MX R_WAY VISRNG (FT): ",
            unit::kFeet, "maximum of a variable range"),
    integer(&R::minVisRange,      "minVisRange",      "MN R_WAY VISRNG (FT): ",
            unit::kFeet, "minimum of a variable range"),
};

// The one dispatch range of a record, a single sub-record and not a list, so there is no guard
// entry: holdsAny() asks every row, and a group with only a minimum and maximum still counts
// although visRange is missing. Remark::Dvr stands on the row of kFields that holds this table,
// not on the rows here; a reset finds that row and setMissing then walks this table. A member
// without a row here would keep its old value after a repeated remark and would not be printed.
inline constexpr std::tuple kDvrFields{
    integer(&V::visRange,     "visRange",     "DISPATCH VIS RANGE  : ",
            unit::kFeet, "dispatch visual range"),
    flag   (&V::vrblVisRange, "vrblVisRange", "VRBL DISPATCH VISRNG: ",
            unit::kNone, "the range is given as a variable minimum and maximum"),
    flag   (&V::belowMinDvr,  "belowMinDvr",  "BELOW MIN DVR       : ",
            unit::kNone, "the range is below the reportable minimum"),
    flag   (&V::aboveMaxDvr,  "aboveMaxDvr",  "ABOVE MAX DVR       : ",
            unit::kNone, "the range is above the reportable maximum"),
    integer(&V::maxVisRange,  "maxVisRange",  "MX DSPAT VISRNG (FT): ",
            unit::kFeet, "maximum of a variable range"),
    integer(&V::minVisRange,  "minVisRange",  "MN DSPAT VISRNG (FT): ",
            unit::kFeet, "minimum of a variable range"),
};

// One line per entry: the code, then each time that is there.
inline constexpr std::tuple kRecentWxFields{
    text   (&X::recentWeather, "recentWeather", "RECENT WEATHER      : ",
            unit::kNone, "weather code"),
    integer(&X::begHour,       "begHour",       " BEG_hh = ",
            unit::kHour, "hour the weather began"),
    integer(&X::begMinute,     "begMinute",     " BEG_mm = ",
            unit::kMinute, "minute the weather began"),
    integer(&X::endHour,       "endHour",       " END_hh = ",
            unit::kHour, "hour the weather ended"),
    integer(&X::endMinute,     "endMinute",     " END_mm = ",
            unit::kMinute, "minute the weather ended"),
};

// The first field of an entry of a list that ends at its first empty entry is the
// entry's guard: without it the list ends, whatever the other fields hold.
inline constexpr std::tuple kCloudFields{
    text   (&C::cloudType,      "cloudType",      "CLOUD COVER         : ",
            unit::kNone, "sky cover of the layer"),
    text   (&C::cloudHgtChar,   "cloudHgtChar",   "CLOUD HGT (CHARAC.) : ",
            unit::kNone, "the layer's height digits as coded (hundreds of feet)"),
    integer(&C::cloudHgtMeters, "cloudHgtMeters", "CLOUD HGT (METERS)  : ",
            unit::kMetres, "height of the layer"),
    text   (&C::otherCldPhenom, "otherCldPhenom", "OTHER CLOUD PHENOM  : ",
            unit::kNone, "cloud type appended to the layer group"),
};

// The layers with a part not observed: the layer's fields, none printed.
inline constexpr std::tuple kCloudNotObservedFields{
    text   (&C::cloudType,      "cloudType",      kNotPrinted,
            unit::kNone, "sky cover of the layer: FEW, SCT, BKN, OVC, or /// when not observed"),
    text   (&C::cloudHgtChar,   "cloudHgtChar",   kNotPrinted,
            unit::kNone, "the layer's height as coded: three digits (hundreds of feet), or /// when not observed"),
    integer(&C::cloudHgtMeters, "cloudHgtMeters", kNotPrinted,
            unit::kMetres, "height of the layer, where it was observed"),
    text   (&C::otherCldPhenom, "otherCldPhenom", kNotPrinted,
            unit::kNone, "cloud type after the layer: CB, TCU, or /// when not observed"),
};

// Runways in metres and runway states, which the print-out has no lines for.
inline constexpr std::tuple kRvrMetricFields{
    text   (&RM::runwayDesignator, "runwayDesignator", kNotPrinted,
            unit::kNone, "runway designator of the group"),
    integer(&RM::visRange,         "visRange",         kNotPrinted,
            unit::kMetres, "runway visual range"),
    flag   (&RM::vrblVisRange,     "vrblVisRange",     kNotPrinted,
            unit::kNone, "the range is given as a variable minimum and maximum"),
    flag   (&RM::belowMinRvr,      "belowMinRvr",      kNotPrinted,
            unit::kNone, "the range is below the reportable minimum"),
    flag   (&RM::aboveMaxRvr,      "aboveMaxRvr",      kNotPrinted,
            unit::kNone, "the range is above the reportable maximum"),
    integer(&RM::maxVisRange,      "maxVisRange",      kNotPrinted,
            unit::kMetres, "maximum of a variable range"),
    integer(&RM::minVisRange,      "minVisRange",      kNotPrinted,
            unit::kMetres, "minimum of a variable range"),
    text   (&RM::tendency,         "tendency",         kNotPrinted,
            unit::kNone, "tendency of the range: U upward, D downward, N no distinct change"),
};

// The designator has to stay first: the list ends at the first entry whose first row holds
// nothing. Deposit and extent are characters because 0 is a meaningful code: '0', clear and dry,
// differs from the missing '\0', whereas a flag row would treat 0 as nothing. Depth and braking
// are integers with MAXINT as missing, so depth 00 is kept too. A cleared runway can have the flag
// and none of the four codes, so a reader should not expect them in every entry.
inline constexpr std::tuple kRunwayStateFields{
    text     (&RS::runwayDesignator, "runwayDesignator", kNotPrinted,
              unit::kNone, "runway as coded: 88 all runways, 99 a repeated report, 50 added to a right-hand runway's number in the form without R"),
    flag     (&RS::cleared,          "cleared",          kNotPrinted,
              unit::kNone, "CLRD: the contamination has ceased to exist"),
    character(&RS::deposit,          "deposit",          kNotPrinted,
              unit::kAsCoded, "type of deposit, 0 (clear and dry) to 9 (frozen ruts or ridges)"),
    character(&RS::extent,           "extent",           kNotPrinted,
              unit::kAsCoded, "extent of contamination: 1 up to 10 %, 2 11 to 25 %, 5 26 to 50 %, 9 51 to 100 % of the runway"),
    integer  (&RS::depth,            "depth",            kNotPrinted,
              unit::kAsCoded, "depth of deposit: 00 to 90 millimetres, 92 to 98 10 to 40 centimetres, 99 runway not operational"),
    integer  (&RS::braking,          "braking",          kNotPrinted,
              unit::kAsCoded, "friction coefficient in hundredths (01 to 90) or braking action 91 poor to 95 good, 99 unreliable"),
};

// The cloud types of the remarks, one entry a layer.
inline constexpr std::tuple kCloudOktasFields{
    text   (&O::cloudType,  "cloudType",  kNotPrinted,
            unit::kNone, "cloud type (SC, TCU, ...), or the phenomenon that hides the sky (FG, BLSN, ...)"),
    integer(&O::oktas,      "oktas",      kNotPrinted,
            unit::kEighths, "sky covered by the layer"),
    integer(&O::cloudHgtFt, "cloudHgtFt", kNotPrinted,
            unit::kFeet, "height of the layer, where the group gives it"),
};

// The clouds and weather in the vicinity, one entry a direction.
inline constexpr std::tuple kVicinityFields{
    text   (&Y::phenomenon, "phenomenon", kNotPrinted,
            unit::kNone, "cloud type (CB, TCU, ACSL, ...) or weather code (SHRA, FG, ...)"),
    text   (&Y::location,  "location",  kNotPrinted,
            unit::kNone, "DSNT (distant), VC (in the vicinity), OHD or OVHD (overhead), as coded"),
    integer(&Y::distance,  "distance",  kNotPrinted,
            unit::kKilometres, "distance from the station"),
    text   (&Y::direction, "direction", kNotPrinted,
            unit::kNone, "direction from the station, a compass sector (N, NE-SE) or ALQDS (all quadrants)"),
    text   (&Y::movDir,    "movDir",    kNotPrinted,
            unit::kNone, "direction of movement"),
};

// Trend sections: what a section forecasts, each fact one flat field, none printed.
// The kind is the entry's guard.
inline constexpr std::tuple kTrendFields{
    text   (&T::kind,            "kind",            kNotPrinted,
            unit::kNone, "kind of the section: BECMG (becoming), TEMPO (temporarily) or NOSIG (no significant change)"),
    integer(&T::fromHour,        "fromHour",        kNotPrinted,
            unit::kChangeHour, "hour the change begins (FM)"),
    integer(&T::fromMinute,      "fromMinute",      kNotPrinted,
            unit::kMinute, "minute the change begins (FM)"),
    integer(&T::tillHour,        "tillHour",        kNotPrinted,
            unit::kChangeHour, "hour the change ends (TL)"),
    integer(&T::tillMinute,      "tillMinute",      kNotPrinted,
            unit::kMinute, "minute the change ends (TL)"),
    integer(&T::atHour,          "atHour",          kNotPrinted,
            unit::kChangeHour, "hour of the change (AT)"),
    integer(&T::atMinute,        "atMinute",        kNotPrinted,
            unit::kMinute, "minute of the change (AT)"),
    flag   (&T::windVrb,         "windVrb",         kNotPrinted,
            unit::kNone, "forecast wind direction is variable"),
    integer(&T::windDir,         "windDir",         kNotPrinted,
            unit::kDegrees, "forecast wind direction"),
    integer(&T::windSpeed,       "windSpeed",       kNotPrinted,
            unit::kWindUnits, "forecast wind speed"),
    integer(&T::windGust,        "windGust",        kNotPrinted,
            unit::kWindUnits, "forecast gust speed"),
    text   (&T::windUnits,       "windUnits",       kNotPrinted,
            unit::kNone, "unit of the section's windSpeed and windGust: KT, KMH or MPS"),
    flag   (&T::cavok,           "cavok",           kNotPrinted,
            unit::kNone, "ceiling and visibility OK forecast"),
    real   (&T::vsbyM, 6,        "vsbyM",           kNotPrinted,
            unit::kMetres, "forecast prevailing visibility"),
    real   (&T::vsbyKM, 6,       "vsbyKM",          kNotPrinted,
            unit::kKilometres, "forecast prevailing visibility"),
    real   (&T::vsbySM, 3,       "vsbySM",          kNotPrinted,
            unit::kStatuteMiles, "forecast prevailing visibility"),
    text   (&T::wx1,             "wx1",             kNotPrinted,
            unit::kNone, "first forecast weather group, as coded"),
    text   (&T::wx2,             "wx2",             kNotPrinted,
            unit::kNone, "second forecast weather group, as coded"),
    text   (&T::wx3,             "wx3",             kNotPrinted,
            unit::kNone, "third forecast weather group, as coded"),
    flag   (&T::nsw,             "nsw",             kNotPrinted,
            unit::kNone, "no significant weather forecast (NSW): the weather ends"),
    text   (&T::cloud1Type,      "cloud1Type",      kNotPrinted,
            unit::kNone, "sky cover of the first forecast layer"),
    text   (&T::cloud1HgtChar,   "cloud1HgtChar",   kNotPrinted,
            unit::kNone, "the first layer's height digits as coded (hundreds of feet)"),
    integer(&T::cloud1HgtMeters, "cloud1HgtMeters", kNotPrinted,
            unit::kMetres, "height of the first forecast layer"),
    text   (&T::cloud1Phenom,    "cloud1Phenom",    kNotPrinted,
            unit::kNone, "cloud type appended to the first layer group"),
    text   (&T::cloud2Type,      "cloud2Type",      kNotPrinted,
            unit::kNone, "sky cover of the second forecast layer"),
    text   (&T::cloud2HgtChar,   "cloud2HgtChar",   kNotPrinted,
            unit::kNone, "the second layer's height digits as coded (hundreds of feet)"),
    integer(&T::cloud2HgtMeters, "cloud2HgtMeters", kNotPrinted,
            unit::kMetres, "height of the second forecast layer"),
    text   (&T::cloud2Phenom,    "cloud2Phenom",    kNotPrinted,
            unit::kNone, "cloud type appended to the second layer group"),
    text   (&T::cloud3Type,      "cloud3Type",      kNotPrinted,
            unit::kNone, "sky cover of the third forecast layer"),
    text   (&T::cloud3HgtChar,   "cloud3HgtChar",   kNotPrinted,
            unit::kNone, "the third layer's height digits as coded (hundreds of feet)"),
    integer(&T::cloud3HgtMeters, "cloud3HgtMeters", kNotPrinted,
            unit::kMetres, "height of the third forecast layer"),
    text   (&T::cloud3Phenom,    "cloud3Phenom",    kNotPrinted,
            unit::kNone, "cloud type appended to the third layer group"),
    flag   (&T::nsc,             "nsc",             kNotPrinted,
            unit::kNone, "no significant cloud forecast (NSC)"),
    integer(&T::vertVsby,        "vertVsby",        kNotPrinted,
            unit::kMetres, "forecast vertical visibility"),
};

// The order of the rows is the order of the output, so moving one changes what the printer writes.
// The kind picks the test for a value: 0 in an integer row is data, in a flag row nothing. A
// trailing Remark names the decoder whose repeat clears the row; rows of the body have none, nor
// do some lists filled from remarks, such as cloudOktas and vicinity, which a repeat therefore
// does not clear. Interleaved columns are walked as one row so that amount and phenomenon stay
// together by index. Derived rows have no member in the record.
inline constexpr std::tuple kFields{
    text     (&D::codeName,          "codeName",          "REPORT CODE NAME    : ",
              unit::kNone, "report type, METAR or SPECI"),
    text     (&D::stationId,         "stationId",         "STATION ID          : ",
              unit::kNone, "four-character station identifier"),
    integer  (&D::obDay,             "obDay",             "OBSERVATION DAY     : ",
              unit::kDay, "observation day"),
    integer  (&D::obHour,            "obHour",            "OBSERVATION HOUR    : ",
              unit::kHour, "observation hour"),
    integer  (&D::obMinute,          "obMinute",          "OBSERVATION MINUTE  : ",
              unit::kMinute, "observation minute"),
    integer  (&D::obYear,            "obYear",            kNotPrinted,
              unit::kYear, "year of the observation, where the caller knows it: the report has none"),
    integer  (&D::obMonth,           "obMonth",           kNotPrinted,
              unit::kMonth, "month of the observation (1 to 12), where the caller knows it: the report has none"),
    flag     (&D::nilReport,         "nilReport",         "NIL REPORT          : ",
              unit::kNone, "report is nil"),
    flag     (&D::autoReport,        "autoReport",        "AUTO REPORT         : ",
              unit::kNone, "report is automated"),
    flag     (&D::corReport,         "corReport",         "CORRECTED REPORT    : ",
              unit::kNone, "report is a correction"),
    flag     (&D::windVrb,           "windVrb",           "WIND DIRECTION VRB  : ",
              unit::kNone, "wind direction is variable"),
    integer  (&D::windDir,           "windDir",           "WIND DIRECTION      : ",
              unit::kDegrees, "wind direction"),
    integer  (&D::windSpeed,         "windSpeed",         "WIND SPEED          : ",
              unit::kWindUnits, "wind speed"),
    integer  (&D::windGust,          "windGust",          "WIND GUST           : ",
              unit::kWindUnits, "gust speed"),
    text     (&D::windUnits,         "windUnits",         "WIND UNITS          : ",
              unit::kNone, "unit of windSpeed and windGust: KT, KMH or MPS"),
    integer  (&D::minWindDir,        "minWindDir",        "MIN WIND DIRECTION  : ",
              unit::kDegrees, "first bound of a variable wind direction"),
    integer  (&D::maxWindDir,        "maxWindDir",        "MAX WIND DIRECTION  : ",
              unit::kDegrees, "second bound of a variable wind direction"),
    real     (&D::prevailVsbyM, 6,   "prevailVsbyM",      "PREVAIL VSBY (M)    : ",
              unit::kMetres, "prevailing visibility"),
    real     (&D::prevailVsbyKM, 6,  "prevailVsbyKM",     "PREVAIL VSBY (KM)   : ",
              unit::kKilometres, "prevailing visibility"),
    real     (&D::prevailVsbySM, 3,  "prevailVsbySM",     "PREVAIL VSBY (SM)   : ",
              unit::kStatuteMiles, "prevailing visibility"),
    text     (&D::prevailVsbyChar,   "prevailVsbyChar",   "PREVAIL VSBY (CHAR) : ",
              unit::kNone, "prevailing visibility as text"),
    text     (&D::vsbyDir,           "vsbyDir",           "VISIBILITY DIRECTION: ",
              unit::kNone, "compass direction attached to a metric visibility group (N, NE, E, SE, S, SW, W or NW)"),
    flag     (&D::rvrNo,             "rvrNo",             "RVRNO               : ",
              unit::kNone, "runway visual range not available", Remark::Rvrno),
    records<kRvrFields>(&D::rvr, Until::End, kLines, "rvr",
                        unit::kNone, "runway visual ranges, in the order of the report"),
    record<kDvrFields>(&D::dvr, "dvr",
                       unit::kNone, "dispatch visual range", Remark::Dvr),
    texts    (&D::wxObstruct, Until::FirstEmpty, "wxObstruct", "WX/OBSTRUCT VISION  : ",
              unit::kNone, "present-weather and obscuration codes, in the order of the report"),
    interleaved(
      texts  (&D::partialObscurationAmt, Until::End, "partialObscurationAmt", "OBSCURATION AMOUNT  : ",
              unit::kNone, "amounts of up to two partial-obscuration groups of the body"),
      texts  (&D::partialObscurationPhenom, Until::End, "partialObscurationPhenom", "OBSCURATION PHENOM  : ",
              unit::kNone, "phenomenon of each partial obscuration, from the remarks")),
    records<kCloudFields>(&D::cloudGroup, Until::FirstEmpty, kLines, "cloudGroup",
                          unit::kNone, "sky-condition layers, in the order of the report"),
    integer  (&D::temp,              "temp",              "TEMP. (CELSIUS)     : ",
              unit::kCelsius, "temperature, whole degrees"),
    integer  (&D::dewPtTemp,         "dewPtTemp",         "D.P. TEMP. (CELSIUS): ",
              unit::kCelsius, "dew point, whole degrees"),
    present  (&D::altInHg, &D::altInHgPresent, 2, "altInHg", "ALTIMETER (INCHES)  : ",
              unit::kInchesOfMercury, "altimeter setting"),
    present  (&D::altMetric, &D::altMetricPresent, 0, "altMetric", "ALTIMETER (PASCALS) : ",
              unit::kHectopascals, "metric altimeter setting, the number coded after Q"),
    text     (&D::tornadicType,      "tornadicType",      "TORNADIC ACTVTY TYPE: ",
              unit::kNone, "kind of tornadic activity", Remark::Tornadic),
    integer  (&D::tornadicBegHour,   "tornadicBegHour",   "TORN. ACTVTY BEGHOUR: ",
              unit::kHour, "hour the tornadic activity began", Remark::Tornadic),
    integer  (&D::tornadicBegMinute, "tornadicBegMinute", "TORN. ACTVTY BEGMIN : ",
              unit::kMinute, "minute the tornadic activity began", Remark::Tornadic),
    integer  (&D::tornadicEndHour,   "tornadicEndHour",   "TORN. ACTVTY ENDHOUR: ",
              unit::kHour, "hour the tornadic activity ended", Remark::Tornadic),
    integer  (&D::tornadicEndMinute, "tornadicEndMinute", "TORN. ACTVTY ENDMIN : ",
              unit::kMinute, "minute the tornadic activity ended", Remark::Tornadic),
    integer  (&D::tornadicDistance,  "tornadicDistance",  "TORN. DIST. FROM STN: ",
              unit::kAsCoded, "distance of the tornadic activity from the station", Remark::Tornadic),
    text     (&D::tornadicLoc,       "tornadicLoc",       "TORNADIC LOCATION   : ",
              unit::kNone, "location of the tornadic activity", Remark::Tornadic),
    text     (&D::tornadicDir,       "tornadicDir",       "TORNAD. DIR FROM STN: ",
              unit::kNone, "direction of the tornadic activity from the station", Remark::Tornadic),
    text     (&D::tornadicMovDir,    "tornadicMovDir",    "TORNADO DIR OF MOVM.: ",
              unit::kNone, "direction of movement of the tornadic activity", Remark::Tornadic),
    text     (&D::autoIndicator,     "autoIndicator",     "AUTO INDICATOR      : ",
              unit::kNone, "automated station type from the remarks (AO1, AO2, ...)", Remark::AutoStationType),
    integer  (&D::pkWndDir,          "pkWndDir",          "PEAK WIND DIRECTION : ",
              unit::kDegrees, "peak wind direction", Remark::PeakWind),
    integer  (&D::pkWndSpeed,        "pkWndSpeed",        "PEAK WIND SPEED     : ",
              unit::kAsCoded, "peak wind speed", Remark::PeakWind),
    integer  (&D::pkWndHour,         "pkWndHour",         "PEAK WIND HOUR      : ",
              unit::kHour, "hour of the peak wind", Remark::PeakWind),
    integer  (&D::pkWndMinute,       "pkWndMinute",       "PEAK WIND MINUTE    : ",
              unit::kMinute, "minute of the peak wind", Remark::PeakWind),
    integer  (&D::wshftHour,         "wshftHour",         "HOUR OF WIND SHIFT  : ",
              unit::kHour, "hour of a wind shift", Remark::WindShift),
    integer  (&D::wshftMinute,       "wshftMinute",       "MINUTE OF WIND SHIFT: ",
              unit::kMinute, "minute of a wind shift", Remark::WindShift),
    flag     (&D::wshftFropa,        "wshftFropa",        "FROPA ASSOC. W/WSHFT: ",
              unit::kNone, "the wind shift is associated with a frontal passage", Remark::WindShift),
    real     (&D::towerVsby, 2,      "towerVsby",         "TOWER VISIBILITY    : ",
              unit::kStatuteMiles, "tower visibility", Remark::TowerVsby),
    real     (&D::surfaceVsby, 2,    "surfaceVsby",       "SURFACE VISIBILITY  : ",
              unit::kStatuteMiles, "surface visibility", Remark::SurfaceVsby),
    real     (&D::minVsbyVar, 4,     "minVsbyVar",        "MIN VRBL_VIS (SM)   : ",
              unit::kStatuteMiles, "minimum of a variable visibility", Remark::VariableVsby),
    real     (&D::maxVsbyVar, 4,     "maxVsbyVar",        "MAX VRBL_VIS (SM)   : ",
              unit::kStatuteMiles, "maximum of a variable visibility", Remark::VariableVsby),
    real     (&D::vsby2ndSite, 4,    "vsby2ndSite",       "VSBY_2ndSite (SM)   : ",
              unit::kStatuteMiles, "visibility at a second site", Remark::Vsby2ndSite),
    text     (&D::vsby2ndSiteLoc,    "vsby2ndSiteLoc",    "VSBY_2ndSite LOC.   : ",
              unit::kNone, "location of the visibility at a second site", Remark::Vsby2ndSite),
    flag     (&D::ocnlLtg,           "ocnlLtg",           "OCCASSIONAL LTG     : ",
              unit::kNone, "occasional lightning", Remark::Lightning),
    flag     (&D::frqLtg,            "frqLtg",            "FREQUENT LIGHTNING  : ",
              unit::kNone, "frequent lightning", Remark::Lightning),
    flag     (&D::cnsLtg,            "cnsLtg",            "CONTINUOUS LTG      : ",
              unit::kNone, "continuous lightning", Remark::Lightning),
    flag     (&D::cgLtg,             "cgLtg",             "CLOUD-GROUND LTG    : ",
              unit::kNone, "cloud-to-ground lightning", Remark::Lightning),
    flag     (&D::icLtg,             "icLtg",             "IN-CLOUD LIGHTNING  : ",
              unit::kNone, "in-cloud lightning", Remark::Lightning),
    flag     (&D::ccLtg,             "ccLtg",             "CLD-CLD LIGHTNING   : ",
              unit::kNone, "cloud-to-cloud lightning", Remark::Lightning),
    flag     (&D::caLtg,             "caLtg",             "CLOUD-AIR LIGHTNING : ",
              unit::kNone, "cloud-to-air lightning", Remark::Lightning),
    flag     (&D::apLtg,             "apLtg",             "LIGHTNING AT AIRPORT: ",
              unit::kNone, "lightning at the airport", Remark::Lightning),
    flag     (&D::ovhdLtg,           "ovhdLtg",           "LIGHTNING OVERHEAD  : ",
              unit::kNone, "lightning overhead", Remark::Lightning),
    flag     (&D::dsntLtg,           "dsntLtg",           "DISTANT LIGHTNING   : ",
              unit::kNone, "distant lightning", Remark::Lightning),
    flag     (&D::ltgWithin5to10,    "ltgWithin5to10",    "L'NING W/I 5-10(ALP): ",
              unit::kNone, "lightning within 5 to 10 miles", Remark::Lightning),
    flag     (&D::ltgWithin5,        "ltgWithin5",        "L'NING W/I 5 (ALP)  : ",
              unit::kNone, "lightning within 5 miles (no decoder sets it)"),
    flag     (&D::vcyStnLtg,         "vcyStnLtg",         "VCY STN LIGHTNING   : ",
              unit::kNone, "lightning in the vicinity of the station", Remark::Lightning),
    text     (&D::lightningDir,      "lightningDir",      "DIREC. OF LIGHTNING : ",
              unit::kNone, "direction of the lightning", Remark::Lightning),
    records<kRecentWxFields>(&D::recentWx, Until::FirstEmpty, kOneLine, "recentWx",
                             unit::kNone, "beginning and ending times of weather, from the remarks"),
    integer  (&D::minCeilVar,        "minCeilVar",        "MIN VRBL_CIG (FT)   : ",
              unit::kFeet, "lower height of a variable ceiling", Remark::VariableCeiling),
    integer  (&D::maxCeilVar,        "maxCeilVar",        "MAX VRBL_CIG (FT))  : ",
              unit::kFeet, "upper height of a variable ceiling", Remark::VariableCeiling),
    integer  (&D::cig2ndSiteHgt,     "cig2ndSiteHgt",     "CIG2ndSite (FT)     : ",
              unit::kFeet, "ceiling at a second site", Remark::Cig2ndSite),
    text     (&D::cig2ndSiteLoc,     "cig2ndSiteLoc",     "CIG @ 2nd Site LOC. : ",
              unit::kNone, "location of the ceiling at a second site", Remark::Cig2ndSite),
    flag     (&D::presfr,            "presfr",            "PRESFR              : ",
              unit::kNone, "pressure falling rapidly", Remark::Presfr),
    flag     (&D::presrr,            "presrr",            "PRESRR              : ",
              unit::kNone, "pressure rising rapidly", Remark::Presrr),
    flag     (&D::slpNo,             "slpNo",             "SLPNO               : ",
              unit::kNone, "sea-level pressure not available", Remark::SeaLevelPressure),
    real     (&D::slp, 1,            "slp",               "SLP (hPa)           : ",
              unit::kHectopascals, "sea-level pressure", Remark::SeaLevelPressure),
    real     (&D::sectorVsby, 2,     "sectorVsby",        "SECTOR VSBY (MILES) : ",
              unit::kMiles, "sector visibility", Remark::SectorVsby),
    text     (&D::sectorVsbyDir,     "sectorVsbyDir",     "SECTOR VSBY OCTANT  : ",
              unit::kNone, "compass octant of the sector visibility", Remark::SectorVsby),
    text     (&D::tsLoc,             "tsLoc",             "THUNDERSTORM LOCAT. : ",
              unit::kNone, "direction of a thunderstorm from the station", Remark::TsLocation),
    text     (&D::tsMove,            "tsMove",            "THUNDERSTORM MOVMNT.: ",
              unit::kNone, "direction of movement of the thunderstorm", Remark::TsLocation),
    flag     (&D::hail,              "hail",              "GR (HAILSTONES)     : ",
              unit::kNone, "hail reported", Remark::Hail),
    real     (&D::hailSize, 3,       "hailSize",          "HLSTO SIZE (INCHES) : ",
              unit::kInches, "size of the largest hailstones", Remark::Hail),
    flag     (&D::virga,             "virga",             "VIRGA               : ",
              unit::kNone, "virga reported", Remark::Virga),
    text     (&D::virgaDir,          "virgaDir",          "DIR OF VIRGA FRM STN: ",
              unit::kNone, "direction of the virga from the station", Remark::Virga),
    texts    (&D::sfcObscuration, Until::End, "sfcObscuration", "SfcObscuration      : ",
              unit::kNone, "phenomena of a surface-based obscuration", Remark::SfcObscuration),
    integer  (&D::sfcObscurOktas,    "sfcObscurOktas",    "8ths of SkyObscured : ",
              unit::kEighths, "sky hidden by the surface-based obscuration", Remark::SfcObscuration),
    flag     (&D::cigNo,             "cigNo",             "CIGNO               : ",
              unit::kNone, "ceiling-height indicator not available", Remark::Ceiling),
    integer  (&D::ceiling,           "ceiling",           "Ceiling (ft)        : ",
              unit::kFeet, "ceiling", Remark::Ceiling),
    integer  (&D::estimatedCeiling,  "estimatedCeiling",  "Estimated CIG (ft)  : ",
              unit::kFeet, "estimated ceiling", Remark::Ceiling),
    text     (&D::vrbSkyBelow,       "vrbSkyBelow",       "VRB SKY COND BELOW  : ",
              unit::kNone, "lower cover of a variable sky condition", Remark::VrbSkyCond),
    text     (&D::vrbSkyAbove,       "vrbSkyAbove",       "VRB SKY COND ABOVE  : ",
              unit::kNone, "upper cover of a variable sky condition", Remark::VrbSkyCond),
    integer  (&D::vrbSkyLayerHgt,    "vrbSkyLayerHgt",    "VRBSKY COND HGT (FT): ",
              unit::kFeet, "height of the variable sky layer", Remark::VrbSkyCond),
    integer  (&D::obscurAloftHgt,    "obscurAloftHgt",    "Hgt Obscur Aloft(ft): ",
              unit::kFeet, "height of the obscuration aloft", Remark::ObscurAloft),
    text     (&D::obscurAloftPhenom, "obscurAloftPhenom", "Obscur Phenom Aloft : ",
              unit::kNone, "phenomenon of the obscuration aloft", Remark::ObscurAloft),
    text     (&D::obscurAloftSkyCond,"obscurAloftSkyCond","Obscur ALOFT SKYCOND: ",
              unit::kNone, "sky cover of the obscuration aloft", Remark::ObscurAloft),
    flag     (&D::noSpeci,           "noSpeci",           "NOSPECI             : ",
              unit::kNone, "no special reports are issued", Remark::NoSpeci),
    flag     (&D::last,              "last",              "LAST                : ",
              unit::kNone, "last report of the day", Remark::Last),
    text     (&D::synopticCloudGroup,"synopticCloudGroup","SYNOPTIC CLOUD GROUP: ",
              unit::kNone, "the synoptic cloud-type remark group, as coded", Remark::SynopticCloud),
    character(&D::cloudLow,          "cloudLow",          "LOW CLOUD CODE      : ",
              unit::kNone, "low-cloud type character of the synoptic cloud group", Remark::SynopticCloud),
    character(&D::cloudMedium,       "cloudMedium",       "MEDIUM CLOUD CODE   : ",
              unit::kNone, "medium-cloud type character of the synoptic cloud group", Remark::SynopticCloud),
    character(&D::cloudHigh,         "cloudHigh",         "HIGH CLOUD CODE     : ",
              unit::kNone, "high-cloud type character of the synoptic cloud group", Remark::SynopticCloud),
    integer  (&D::snowIncr,          "snowIncr",          "SNINCR (INCHES)     : ",
              unit::kInches, "snow increase in the past hour", Remark::SnowIncrease),
    integer  (&D::snowIncrTotal,     "snowIncrTotal",     "SNINCR(TOT. INCHES) : ",
              unit::kInches, "total snow depth with the increase", Remark::SnowIncrease),
    text     (&D::snowDepthGroup,    "snowDepthGroup",    "SNOW DEPTH GROUP    : ",
              unit::kNone, "the snow-depth remark group, as coded", Remark::SnowDepth),
    integer  (&D::snowDepth,         "snowDepth",         "SNOW DEPTH (INCHES) : ",
              unit::kInches, "snow depth", Remark::SnowDepth),
    real     (&D::waterEquivSnow, 2, "waterEquivSnow",    "H2O EquivSno(inches): ",
              unit::kInches, "water equivalent of snow on the ground", Remark::WaterEquivSnow),
    integer  (&D::sunshineDur,       "sunshineDur",       "SUNSHINE (MINUTES)  : ",
              unit::kMinutes, "duration of sunshine", Remark::Sunshine),
    flag     (&D::sunSensorOut,      "sunSensorOut",      "SUN SENSOR OUT      : ",
              unit::kNone, "sunshine sensor out of service", Remark::Sunshine),
    real     (&D::hourlyPrecip, 2,   "hourlyPrecip",      "HRLY PRECIP (INCHES): ",
              unit::kInches, "hourly precipitation", Remark::HourlyPrecip),
    real     (&D::precip3or6Hr, 2,   "precip3or6Hr",      "3/6HR PRCIP (INCHES): ",
              unit::kInches, "3- or 6-hour precipitation", Remark::Precip3or6Hr),
    flag     (&D::indeterminate3or6HrPrecip, "indeterminate3or6HrPrecip", "INDTRMN 3/6HR PRECIP: ",
              unit::kNone, "the 3- or 6-hour precipitation amount is indeterminate", Remark::Precip3or6Hr),
    real     (&D::precip24Hr, 2,     "precip24Hr",        "24HR PRECIP (INCHES): ",
              unit::kInches, "24-hour precipitation", Remark::Precip24Hr),
    real     (&D::tempTenths, 1,     "tempTenths",        "TMP2TENTHS (CELSIUS): ",
              unit::kCelsius, "temperature to tenths", Remark::TempTenths),
    real     (&D::dewPtTenths, 1,    "dewPtTenths",       "DPT2TENTHS (CELSIUS): ",
              unit::kCelsius, "dew point to tenths", Remark::TempTenths),
    real     (&D::maxTemp, 1,        "maxTemp",           "MAX TEMP (CELSIUS)  : ",
              unit::kCelsius, "6-hour maximum temperature", Remark::MaxTemp6Hr),
    real     (&D::minTemp, 1,        "minTemp",           "MIN TEMP (CELSIUS)  : ",
              unit::kCelsius, "6-hour minimum temperature", Remark::MinTemp6Hr),
    real     (&D::max24HrTemp, 1,    "max24HrTemp",       "24HrMAXTMP (CELSIUS): ",
              unit::kCelsius, "24-hour maximum temperature", Remark::MaxMinTemp24Hr),
    real     (&D::min24HrTemp, 1,    "min24HrTemp",       "24HrMINTMP (CELSIUS): ",
              unit::kCelsius, "24-hour minimum temperature", Remark::MaxMinTemp24Hr),
    integer  (&D::charPressTend,     "charPressTend",     "CHAR PRESS TENDENCY : ",
              unit::kNone, "characteristic of the pressure tendency, a code figure", Remark::PressureTendency),
    real     (&D::pressTend, 1,      "pressTend",         "PRES. TENDENCY (hPa): ",
              unit::kHectopascals, "amount of the pressure tendency", Remark::PressureTendency),
    flag     (&D::pwino,             "pwino",             "PWINO               : ",
              unit::kNone, "present-weather sensor out of service", Remark::Pwino),
    flag     (&D::pno,               "pno",               "PNO                 : ",
              unit::kNone, "precipitation sensor out of service", Remark::Pno),
    flag     (&D::chino,             "chino",             "CHINO               : ",
              unit::kNone, "ceiling sensor out of service", Remark::Chino),
    text     (&D::chinoLoc,          "chinoLoc",          "CHINO_LOC           : ",
              unit::kNone, "location named with the ceiling-sensor-out indicator", Remark::Chino),
    flag     (&D::visno,             "visno",             "VISNO               : ",
              unit::kNone, "visibility sensor out of service", Remark::Visno),
    text     (&D::visnoLoc,          "visnoLoc",          "VISNO_LOC           : ",
              unit::kNone, "location named with the visibility-sensor-out indicator", Remark::Visno),
    flag     (&D::fzrano,            "fzrano",            "FZRANO              : ",
              unit::kNone, "freezing-rain sensor out of service", Remark::Fzrano),
    flag     (&D::tsno,              "tsno",              "TSNO                : ",
              unit::kNone, "lightning sensor out of service", Remark::Tsno),
    flag     (&D::dollarSign,        "dollarSign",        "DOLLAR $IGN INDCATR : ",
              unit::kNone, "maintenance indicator ($) present", Remark::MaintIndicator),
    text     (&D::horizVsby,         "horizVsby",         "HORIZ VISIBILITY    : ",
              unit::kNone, "horizontal visibility as text (no decoder sets it)"),
    text     (&D::dirMinHorizVsby,   "dirMinHorizVsby",   "DIR MIN HORIZ VSBY  : ",
              unit::kNone, "direction of the minimum horizontal visibility (no decoder sets it)"),
    flag     (&D::cavok,             "cavok",             "CAVOK               : ",
              unit::kNone, "ceiling and visibility OK"),
    integer  (&D::vertVsby,          "vertVsby",          "Vert. Vsby (meters) : ",
              unit::kMetres, "vertical visibility"),
    text     (&D::vertVsbyChar,      "vertVsbyChar",      "Vert. Vsby (CHAR)   : ",
              unit::kNone, "vertical visibility as text (no decoder sets it)"),
    integer  (&D::qfe,               "qfe",               "QFE                 : ",
              unit::kNone, "QFE (no decoder sets it)"),
    flag     (&D::volcanicAsh,       "volcanicAsh",       "VOLCANIC ASH        : ",
              unit::kNone, "volcanic ash reported (no decoder sets it)"),
    integer  (&D::minVrblWindDir,    "minVrblWindDir",    "MIN VRBL WIND DIR   : ",
              unit::kDegrees, "minimum variable wind direction (no decoder sets it)"),
    integer  (&D::maxVrblWindDir,    "maxVrblWindDir",    "MAX VRBL WIND DIR   : ",
              unit::kDegrees, "maximum variable wind direction (no decoder sets it)"),
    // Body groups of the international code that the print-out has no line for.
    flag     (&D::nsc,               "nsc",               kNotPrinted,
              unit::kNone, "no significant cloud (NSC)"),
    flag     (&D::ncd,               "ncd",               kNotPrinted,
              unit::kNone, "no cloud detected by the automatic station (NCD)"),
    records<kCloudNotObservedFields>(&D::cloudNotObserved, Until::FirstEmpty, kLines, "cloudNotObserved",
              unit::kNone, "cloud layers with a part not observed (//////, BKN///, ///011, //////CB), in the order of the report"),
    flag     (&D::wxNotObserved,     "wxNotObserved",     kNotPrinted,
              unit::kNone, "present weather not observable (//)"),
    integer  (&D::minVsbyM,          "minVsbyM",          kNotPrinted,
              unit::kMetres, "minimum visibility, given after the prevailing one (5000 1000E)"),
    text     (&D::minVsbyDir,        "minVsbyDir",        kNotPrinted,
              unit::kNone, "compass octant of the minimum visibility (N, NE, E, SE, S, SW, W or NW)"),
    texts    (&D::recentWxCodes, Until::FirstEmpty, "recentWxCodes", kNotPrinted,
              unit::kNone, "recent weather of the body, the codes after RE (REDZ, RETSRA), // when not observable, up to three"),
    texts    (&D::windShearRwy, Until::FirstEmpty, "windShearRwy", kNotPrinted,
              unit::kNone, "runways with wind shear (WS R17, WS RWY17), up to three"),
    flag     (&D::windShearAllRwy,   "windShearAllRwy",   kNotPrinted,
              unit::kNone, "wind shear on all runways (WS ALL RWY)"),
    texts    (&D::colourStates, Until::FirstEmpty, "colourStates", kNotPrinted,
              unit::kNone, "colour states before any trend (BLU+, BLU, WHT, GRN, YLO, YLO1, YLO2, AMB, RED), the observed one first"),
    flag     (&D::colourBlack,       "colourBlack",       kNotPrinted,
              unit::kNone, "BLACK before a colour state: the aerodrome is closed for a reason other than the weather"),
    character(&D::corLetter,         "corLetter",         kNotPrinted,
              unit::kNone, "letter of a numbered correction, A for the first (CCA) to G"),
    // Runways in metres, runway states and the sea surface.
    texts    (&D::rvrTendency, Until::End, "rvrTendency", kNotPrinted,
              unit::kNone, "tendency of each rvr entry, by its index: U upward, D downward, N no distinct change"),
    records<kRvrMetricFields>(&D::rvrMetric, Until::FirstEmpty, kLines, "rvrMetric",
                              unit::kNone, "runway visual ranges in metres, in the order of the report"),
    records<kRunwayStateFields>(&D::runwayState, Until::FirstEmpty, kLines, "runwayState",
                                unit::kNone, "states of runways, in the order of the report"),
    flag     (&D::runwaysSnowClosed, "runwaysSnowClosed", kNotPrinted,
              unit::kNone, "R/SNOCLO: the aerodrome is closed by snow"),
    integer  (&D::seaSurfaceTemp,    "seaSurfaceTemp",    kNotPrinted,
              unit::kCelsius, "sea-surface temperature, whole degrees"),
    integer  (&D::seaState,          "seaState",          kNotPrinted,
              unit::kAsCoded, "state of the sea, 0 (calm, glassy) to 9 (phenomenal)"),
    integer  (&D::waveHeight,        "waveHeight",        kNotPrinted,
              unit::kDecimetres, "significant wave height"),
    // The remarks the print-out does not show.
    records<kCloudOktasFields>(&D::cloudOktas, Until::FirstEmpty, kLines, "cloudOktas",
                               unit::kNone, "cloud types and the eighths of the sky each covers, from the remarks, layer after layer"),
    real     (&D::qfeMmHg, 1,        "qfeMmHg",           kNotPrinted,
              unit::kMillimetresOfMercury, "QFE, the pressure at the aerodrome's elevation, from the remarks", Remark::Qfe),
    integer  (&D::qfeHpa,            "qfeHpa",            kNotPrinted,
              unit::kHectopascals, "QFE, the pressure at the aerodrome's elevation, from the remarks", Remark::Qfe),
    real     (&D::rmkAltInHg, 2,     "rmkAltInHg",        kNotPrinted,
              unit::kInchesOfMercury, "altimeter setting given in the remarks (A2991)", Remark::RmkAltInHg),
    integer  (&D::rmkAltHpa,         "rmkAltHpa",         kNotPrinted,
              unit::kHectopascals, "altimeter setting given in the remarks (Q1022)", Remark::RmkAltHpa),
    real     (&D::iceAccretion1Hr, 2, "iceAccretion1Hr",  kNotPrinted,
              unit::kInches, "ice accretion in the past hour", Remark::IceAccretion1Hr),
    flag     (&D::iceAccretion1HrIndeterminate, "iceAccretion1HrIndeterminate", kNotPrinted,
              unit::kNone, "the ice accretion of the past hour is indeterminate (I1///)", Remark::IceAccretion1Hr),
    real     (&D::iceAccretion3Hr, 2, "iceAccretion3Hr",  kNotPrinted,
              unit::kInches, "ice accretion in the past 3 hours", Remark::IceAccretion3Hr),
    flag     (&D::iceAccretion3HrIndeterminate, "iceAccretion3HrIndeterminate", kNotPrinted,
              unit::kNone, "the ice accretion of the past 3 hours is indeterminate (I3///)", Remark::IceAccretion3Hr),
    real     (&D::iceAccretion6Hr, 2, "iceAccretion6Hr",  kNotPrinted,
              unit::kInches, "ice accretion in the past 6 hours", Remark::IceAccretion6Hr),
    flag     (&D::iceAccretion6HrIndeterminate, "iceAccretion6HrIndeterminate", kNotPrinted,
              unit::kNone, "the ice accretion of the past 6 hours is indeterminate (I6///)", Remark::IceAccretion6Hr),
    real     (&D::precipSinceLast, 1, "precipSinceLast",  kNotPrinted,
              unit::kMillimetres, "precipitation since the last report (PP000)", Remark::PrecipSinceLast),
    flag     (&D::precipSinceLastIndeterminate, "precipSinceLastIndeterminate", kNotPrinted,
              unit::kNone, "the precipitation since the last report is not given (PP///)", Remark::PrecipSinceLast),
    real     (&D::rainfall10Min, 1,  "rainfall10Min",     kNotPrinted,
              unit::kMillimetres, "rainfall in the 10 minutes before the observation (RF00.2/011.2)", Remark::Rainfall),
    real     (&D::rainfallSince9, 1, "rainfallSince9",    kNotPrinted,
              unit::kMillimetres, "rainfall since 9 a.m. local time (RF00.2/011.2)", Remark::Rainfall),
    records<kVicinityFields>(&D::vicinity, Until::FirstEmpty, kLines, "vicinity",
                                  unit::kNone, "clouds and weather away from the station or overhead, from the remarks, one entry a direction"),

    // Trend sections.
    records<kTrendFields>(&D::trend, Until::FirstEmpty, kLines, "trend",
                          unit::kNone, "trend sections (NOSIG, BECMG, TEMPO), in the order of the report: what each forecasts, never observed values"),

    // Derived values: worked out from the fields above when a record is written, for
    // data (derived::deriveValues, record/derived_values.h); the print-out has no line
    // for them.
    computed(&DerivedValues::time, 0, "time", unit::kUtc,
            "time of the observation, ISO 8601 (2022-10-01T01:55Z)",
            "obYear, obMonth, obDay, obHour and obMinute; none where the year and month are not known "
            "or the day is not one of that month"),
    computed(&DerivedValues::windSpeedKt, 0, "windSpeedKt", unit::kKnots, "wind speed in knots",
            "windSpeed in the unit of windUnits: KT as it is, MPS times 3600/1852, KMH times 1000/1852, "
            "rounded to the nearest knot"),
    computed(&DerivedValues::windGustKt, 0, "windGustKt", unit::kKnots, "gust speed in knots",
            "windGust converted as windSpeedKt"),
    computed(&DerivedValues::vsbyMetres, 0, "vsbyMetres", unit::kMetres,
            "prevailing visibility in metres, from whichever group gives it",
            "prevailVsbySM times 1609.344 (taken first where a report has a metric group too), "
            "else prevailVsbyM, else prevailVsbyKM times 1000, rounded to the metre; 9999, and "
            "CAVOK without a visibility group, are 10000 with vsby10kmOrMore"),
    computed(&DerivedValues::vsby10kmOrMore, 0, "vsby10kmOrMore", unit::kNone,
            "the prevailing visibility is 10 km or more",
            "the metric visibility 9999, or CAVOK without a visibility group"),
    computed(&DerivedValues::ceilingFt, 0, "ceilingFt", unit::kFeet,
            "ceiling: the lowest broken or overcast layer, or the vertical visibility",
            "the lowest of vertVsby and the cloudHgtMeters of the cloudGroup layers of cover BKN "
            "or OVC, as the hundreds of feet coded (metres / 30 x 100; 30000 m, the code 999, is "
            "99900 ft); none for CLR, SKC, FEW or SCT layers alone, CAVOK, NSC, NCD or no sky condition"),
    computed(&DerivedValues::pressureHpa, 1, "pressureHpa", unit::kHectopascals,
            "altimeter setting in hectopascals, from either altimeter group",
            "altMetric as it is (taken first where a report has both groups), else altInHg "
            "times 33.8639"),
    computed(&DerivedValues::relHumidity, 1, "relHumidity", unit::kPercent,
            "relative humidity over water",
            "the Magnus formula, 100 exp(17.625 Td/(243.04 + Td) - 17.625 T/(243.04 + T)), of "
            "tempTenths and dewPtTenths where the remarks give both, else of temp and dewPtTemp; "
            "none for a dew point above the temperature, a temperature above 60 or a dew point "
            "below -80"),
    computed(&DerivedValues::flightCategory, 0, "flightCategory", unit::kNone,
            "flight category: VFR, MVFR, IFR or LIFR",
            "the lower of the categories of ceilingFt and of the prevailing visibility in statute "
            "miles (vsbyMetres / 1609.344 for a metric group; 9999 and CAVOK are above 5): LIFR "
            "below 500 ft or 1 mile, IFR below 1000 ft or 3 miles, MVFR up to 3000 ft or 5 miles, "
            "VFR above both. A sky condition without a ceiling (CLR, SKC, FEW or SCT layers, "
            "CAVOK, NSC, NCD) counts as above 3000 ft; where the visibility or any sky condition is missing, "
            "the category is given only when the other makes it LIFR"),
};
// clang-format on

// The owner of a row; an interleaved row has those of its columns, which must agree.
constexpr Remark ownerOf(const Names& row) { return row.owner; }
// An overload for rows made of several columns, where the owner is named on the columns. It is
// needed so that resetOwnedBy and ownsAny can ask every row of kFields the same question without
// knowing its kind. A row has to have at least one column, or std::get<0> does not compile. The
// one interleaved row of the table pairs the amounts and phenomena of partial obscurations, and
// neither column names a remark.
template <class... Columns>
constexpr Remark ownerOf(const Interleaved<Columns...>& row) {
  // The first column answers for the whole row, because setMissing clears all the columns of an
  // interleaved row together. If the second column named a different remark, it would be cleared
  // by a repeat of the first column's remark and never by a repeat of its own.
  return std::get<0>(row.columns).owner;
}

// Puts back to their missing values the fields that `owner` (a remark decoder's
// name) owns. Only a repeated remark calls this, so a walk of the table will do.
inline void resetOwnedBy(DecodedMetar& m, Remark owner) {
  // Every row has its own type, so the generic lambda is compiled once for each kind, and a kind
  // without an ownerOf or a setMissing overload stops the build here. The walk goes through the
  // whole table and does not end at the first match, because a remark may own several rows:
  // Remark::PeakWind owns direction, speed, hour and minute, and all four go back to MAXINT. Only
  // top-level rows are asked for an owner; a sub-record such as dvr is cleared as a unit.
  forEachRow(kFields, [&](const auto& row) {
    // The reset has to come before the repeated remark is stored, since it would wipe the new
    // values otherwise. It matters when the repeat gives less than the first: after a hail remark
    // with a size, one without a size would leave the old hailSize standing beside the new flag.
    // Texts are cleared in every byte and not only in the first, so no tail of a longer text
    // remains and the field is again byte for byte as in the blank record.
    if (ownerOf(row) == owner) setMissing(row, m);
  });
}

// Whether some row of the table is owned by `owner`.
constexpr bool ownsAny(Remark owner) {
  // Starts as false, so a Remark value that no row names gives false. The function is constexpr
  // and the table is too, which lets a test or a static_assert ask the question at compile time.
  // That is a useful check for a new remark: if its rows were added without the owner argument,
  // resetOwnedBy would compile, find no row and change nothing.
  bool any = false;
  // The lambda changes the local variable through its reference, and `any ||` keeps a match once
  // it is found: a later row with another owner can't turn the answer back to false. The
  // comparison is skipped after the first match, but the walk still visits the remaining rows,
  // since the lambda returns nothing that could stop it. Interleaved rows answer through the
  // ownerOf overload for columns.
  forEachRow(kFields, [&](const auto& row) { any = any || ownerOf(row) == owner; });
  // For Remark::Virga this is true from the virga row on, with virgaDir as a second owner row that
  // no longer matters. False means that resetOwnedBy with the same argument would leave the record
  // as it is.
  return any;
}

}  // namespace skyglean::fields
