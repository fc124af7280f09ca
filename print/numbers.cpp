/*
 * Converts into a local array with room for the longest value, then copies what fits to the
 * caller's buffer.
 */
#include "print/numbers.h"

namespace skyglean {

using namespace numbers;

std::size_t formatDecimal(int value, char* buf, std::size_t cap) {
  char digits[kIntChars + kOverwrite];
  const auto n = static_cast<std::size_t>(putInt(digits, value) - digits);
  copyCut(digits, n, buf, cap);
  return n;
}

std::size_t formatFixed(double value, int precision, char* buf, std::size_t cap) {
  char digits[kFixedChars + kOverwrite];
  const auto n = static_cast<std::size_t>(putFixed(digits, value, precision) - digits);
  copyCut(digits, n, buf, cap);
  // The uncut length: 3.14159 at precision 2 with cap 4 stores "3.1" and returns 4.
  return n;
}

}  // namespace skyglean
