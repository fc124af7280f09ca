// Decoding one coded report (METAR or SPECI) into a DecodedMetar.
#pragma once

#include <string_view>

#include "skyglean/decoded_metar.h"

namespace skyglean {

// What a decode ends with. The numbers are fixed: the programs print them on their
// error line (see formatErrorLine), and the enum converts to int for that.
enum DecodeStatus : int {
  kDecodeOk = 0,    // the report was walked to its end or to its remarks
  kNoLine = 8,      // a null line: nothing to decode
  kNoStation = 12,  // no station identifier stands where one is required
};

// Decodes `line` into `m` (which need not be initialised). Returns kDecodeOk (0) when
// the report was walked to its end or to its remarks, kNoStation (12) when no station
// identifier stands where one is required. The text ends at its first NUL byte, as a C string
// would. Reentrant: nothing is shared between calls.
DecodeStatus DcdMETAR(std::string_view line, DecodedMetar& m);

// As above for a zero-terminated line; a null line returns kNoLine (8) and leaves `m`
// untouched.
DecodeStatus DcdMETAR(const char* line, DecodedMetar& m);

}  // namespace skyglean
