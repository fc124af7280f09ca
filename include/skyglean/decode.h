// Decoding one coded report (METAR or SPECI) into a DecodedMetar.
#pragma once

#include <string_view>

#include "skyglean/decoded_metar.h"

namespace skyglean {

inline constexpr int kDecodeOk = 0;
inline constexpr int kNoLine = 8;
inline constexpr int kNoStation = 12;

// Decodes `line` into `m` (which need not be initialised). Returns 0 when the report
// was walked to its end or to its remarks, 12 when no station identifier stands where
// one is required. The text ends at its first NUL byte, as a C string would.
// Reentrant: nothing is shared between calls.
int DcdMETAR(std::string_view line, DecodedMetar& m);

// As above for a zero-terminated line; a null line returns 8 and leaves `m` untouched.
int DcdMETAR(const char* line, DecodedMetar& m);

}  // namespace skyglean
