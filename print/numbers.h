// The number conversions of the print-out, shared with the JSON writer.
#pragma once

#include <cstddef>

namespace skyglean {

// Digit for digit what printf gives for "%d" and "%.<precision>f" (inf and nan
// included), without a format parser. Each writes at most cap bytes, zero-terminated
// when cap > 0, and returns the whole length. `precision` is clamped to 0..17.
std::size_t formatDecimal(int value, char* buf, std::size_t cap);
std::size_t formatFixed(double value, int precision, char* buf, std::size_t cap);

}  // namespace skyglean
