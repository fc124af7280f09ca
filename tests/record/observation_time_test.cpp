#include "skyglean/observation_time.h"

#include <gtest/gtest.h>

namespace skyglean {
namespace {

DecodedMetar observedAt(int day, int hour, int minute) {
  DecodedMetar m;
  initDecodedMetar(m);
  m.obDay = day;
  m.obHour = hour;
  m.obMinute = minute;
  return m;
}

TEST(ObservationTime, DaysOfTheGregorianCalendar) {
  struct Case {
    int year, month, days;
  };
  for (const Case c : {Case{2026, 1, 31},
                       {2026, 2, 28},
                       {2024, 2, 29},
                       {1900, 2, 28},
                       {2000, 2, 29},
                       {2026, 4, 30},
                       {2026, 12, 31},
                       {2026, 0, 0},
                       {2026, 13, 0}})
    EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(ObservationTime, MonthKeepsOnlyADayItHas) {
  struct Case {
    int day, year, month;
    bool placed;
  };
  for (const Case c : {Case{30, 2026, 12, true},
                       {31, 2026, 4, false},
                       {29, 2023, 2, false},
                       {29, 2024, 2, true},
                       {MAXINT, 2026, 6, true},
                       {1, 2026, 0, false},
                       {1, 2026, 13, false},
                       {1, 0, 5, false},
                       {1, 10000, 5, false}}) {
    DecodedMetar m = observedAt(c.day, 12, 0);
    EXPECT_EQ(setObservationMonth(m, c.year, c.month), c.placed) << c.day << " " << c.month;
    EXPECT_EQ(m.obYear, c.placed ? c.year : MAXINT);
    EXPECT_EQ(m.obMonth, c.placed ? c.month : MAXINT);
    EXPECT_EQ(m.obDay, c.day);  // the report's own day is never touched
  }
}

TEST(ObservationTime, NearestMonthToTheArchiveDate) {
  struct Case {
    int day, hour, minute;          // the report's
    int year, month, fDay, fh, fm;  // the date it is filed under
    int wantYear, wantMonth;        // MAXINT: not placed
  };
  const Case cases[] = {
      {1, 1, 55, 2022, 10, 1, 1, 55, 2022, 10},  // the same date
      {30, 23, 55, 2022, 10, 1, 0, 0, 2022, 9},  // late on the 30th filed on the 1st
      {31, 23, 55, 2023, 1, 1, 0, 5, 2022, 12},  // over the turn of a year
      {1, 0, 5, 2022, 12, 31, 23, 55, 2023, 1},  // early on the 1st filed on the 31st
      {31, 12, 0, 2022, 5, 1, 0, 0, 2022, 5},    // no 31st in April: May 31 is nearer than March 31
      {15, 12, 0, 2022, 6, 14, 12, 0, 2022, 6},
      {MAXINT, 12, 0, 2022, 6, 14, 12, 0, 2022, 6},  // no day of its own: the date's month
      {1, 0, 0, 2022, 2, 30, 0, 0, MAXINT, MAXINT},  // not a date of the calendar
      {1, 0, 0, 2022, 2, 1, 24, 0, MAXINT, MAXINT},
  };
  for (const Case& c : cases) {
    DecodedMetar m = observedAt(c.day, c.hour, c.minute);
    EXPECT_EQ(setObservationNear(m, c.year, c.month, c.fDay, c.fh, c.fm), c.wantYear != MAXINT);
    EXPECT_EQ(m.obYear, c.wantYear)
        << c.day << " filed " << c.year << "-" << c.month << "-" << c.fDay;
    EXPECT_EQ(m.obMonth, c.wantMonth) << c.day << " filed " << c.year << "-" << c.month;
  }
}

}  // namespace
}  // namespace skyglean
