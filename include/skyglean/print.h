// The labelled print-out of a decoded report: the output of the skyglean program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "skyglean/decoded_metar.h"

namespace skyglean {

// No print-out is longer than this (every text field is bounded, every loop too).
inline constexpr std::size_t kMaxPrintout = 32768;

// Formats the print-out into buf (at most cap bytes, always zero-terminated when
// cap > 0). Returns the length of the whole print-out, like snprintf.
std::size_t formatDcdMETAR(const DecodedMetar& m, char* buf, std::size_t cap);

// The print-out as a string.
std::string formatDcdMETAR(const DecodedMetar& m);

// Writes the print-out to `out` (standard output by default) in one call.
void PrintDcdMETAR(const DecodedMetar& m, std::FILE* out = stdout);

// What the programs write in place of the print-out for a report that does not
// decode: the line "DcdMETAR:  Error Return Number: N" (N the decoder's status as a
// number) and its line end; never longer than kMaxErrorLine. Written into buf as
// formatDcdMETAR writes (at most cap bytes, zero-terminated when cap > 0); returns the
// line's length.
inline constexpr std::size_t kMaxErrorLine = 48;
std::size_t formatErrorLine(int status, char* buf, std::size_t cap);

}  // namespace skyglean
