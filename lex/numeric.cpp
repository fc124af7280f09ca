/*
 * Turns a slash-separated fraction into a float and recognises the eight compass words by exact
 * comparison.
 */
#include "lex/numeric.h"

#include <algorithm>
#include <climits>

namespace skyglean {

// Text after either number's digits is ignored, so 1/2SM gives 0.5; a denominator without digits
// converts to 0 and yields no value.
std::optional<float> fractionValue(std::string_view text) noexcept {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const int numerator = decimalValue(text.substr(0, slash));
  const int denominator = decimalValue(text.substr(slash + 1));
  if (denominator == 0) return std::nullopt;
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}

bool isCompassDirection(std::string_view text) noexcept {
  static constexpr std::string_view kWords[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  return std::find(std::begin(kWords), std::end(kWords), text) != std::end(kWords);
}

}  // namespace skyglean
