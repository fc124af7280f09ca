// skyglean: decodes aviation routine weather reports (METAR and SPECI).
//
//   #include <skyglean/skyglean.h>
//   CMake:       find_package(skyglean) and link skyglean::skyglean
//   pkg-config:  c++ -std=c++20 app.cpp $(pkg-config --cflags --libs skyglean)
//
// Everything is in namespace skyglean. The headers included below hold the
// declarations; this one says in a few lines what each is for.
#pragma once

// DecodedMetar: the decoded report, one fixed-size record of plain values with its
// text stored inline (a bytewise copy is a complete copy; it points into nothing).
// Its sub-records are RunwayVisRange (rvr[12]), DispatchVisRange (dvr), RecentWx
// (recentWx[3]) and CloudLayer (cloudGroup[6]). A field that the report did not
// fill holds its missing value: MAXINT for an int, MISSING_FLOAT for a float (test
// it with isMissing(), which compares the bit pattern), 0 for a flag or a
// character, an empty text for a char array; altInHg and altMetric are valid when
// altInHgPresent and altMetricPresent are set. textOf(field) gives a text field as
// a std::string_view.
//
// initDecodedMetar(m): puts every field of `m` to its missing value. DcdMETAR does
// this itself, so a caller needs it only for a record it fills by other means.
#include "skyglean/decoded_metar.h"

// DcdMETAR(line, m): decodes one coded report into `m` (which need not be
// initialised). Returns 0 (kDecodeOk) when the report was decoded, 12 (kNoStation)
// when no station identifier stands where one is required; the const char* form
// returns 8 (kNoLine) for a null pointer. The line is only read and ends at its first
// NUL byte. Groups that fit no decoder are skipped, never an error. No state is kept
// between calls: reports may be decoded on several threads at once, each thread with
// its own record.
#include "skyglean/decode.h"

// setObservationMonth(m, year, month): puts the record in a month the caller knows
// (obYear, obMonth), unless the report's day is not one of its days.
// setObservationNear(m, year, month, day, hour, minute): the same for a report an
// archive files under a date, in the month that brings the report's own day and time
// nearest to it. daysInMonth(year, month) is the calendar behind both.
#include "skyglean/observation_time.h"

// PrintDcdMETAR(m, out): writes the labelled print-out of `m` (the output of the
// skyglean program) to the FILE* `out`, standard output by default.
// formatDcdMETAR(m, buf, cap): writes the same print-out into the caller's buffer,
// at most `cap` bytes and zero-terminated when cap > 0, and returns the length of the
// whole print-out like snprintf; a buffer of kMaxPrintout bytes always suffices.
// formatDcdMETAR(m) returns it as a std::string.
#include "skyglean/print.h"

// The JSON object of a record, as skyglean-batch --json writes it, is in
// <skyglean/json.h>, with a library of its own: CMake skyglean::json, pkg-config
// skyglean-json. This header does not include it, so a program that only decodes and
// prints links the decoder's library alone.
