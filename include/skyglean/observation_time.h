// The year and month of an observation. A report carries its day, hour and minute
// only; a caller that knows more (an archive's date, the month a file covers) puts
// the record in its month with one of these, and the record's obYear and obMonth say
// which. Neither changes any other field.
#pragma once

#include "skyglean/decoded_metar.h"

namespace skyglean {

// The number of days of a month of the Gregorian calendar; 0 for a month outside 1 to
// 12.
int daysInMonth(int year, int month) noexcept;

// Puts the record in `month` of `year` (1 to 9999): sets obYear and obMonth, unless
// the report's day is not a day of that month (the 31st in April) or the year or
// month is out of range, which leave them missing and return false. A report without
// a day is put in the month all the same.
bool setObservationMonth(DecodedMetar& m, int year, int month) noexcept;

// Puts the record in the month that brings the report's own day, hour and minute
// nearest to the date an archive filed it under (a report of 23:55 on the 30th filed
// under the 1st is of the month before); the month of the date itself for a report
// without a day. Returns false, leaving obYear and obMonth missing, when the date is
// not one of the calendar or no month near it has the report's day.
bool setObservationNear(DecodedMetar& m, int year, int month, int day, int hour,
                        int minute) noexcept;

}  // namespace skyglean
