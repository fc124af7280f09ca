#include "lex/numeric.h"

#include <algorithm>
#include <climits>

namespace skyglean {

int decimalValue(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate in 64 bits and stop growing once past the int range: a digit run of
  // any length converts without overflow and clamps.
  long long v = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int charsToInt(std::string_view text, int n) noexcept {
  if (n <= 0) return 0;
  return decimalValue(text.substr(0, static_cast<std::size_t>(n)));
}

std::optional<float> fractionValue(std::string_view text) noexcept {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const int numerator = decimalValue(text.substr(0, slash));
  const int denominator = decimalValue(text.substr(slash + 1));
  if (denominator == 0) return std::nullopt;
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}

namespace {

template <bool (*InClass)(char)>
bool allIn(std::string_view text, int n) noexcept {
  const std::size_t count =
      n < 0 ? text.size() : std::min(text.size(), static_cast<std::size_t>(n));
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), InClass);
}

}  // namespace

bool allDigits(std::string_view text, int n) noexcept { return allIn<isDigit>(text, n); }
bool allAlpha(std::string_view text, int n) noexcept { return allIn<isAlpha>(text, n); }
bool allAlnum(std::string_view text, int n) noexcept { return allIn<isAlnum>(text, n); }

bool isCompassDirection(std::string_view text) noexcept {
  static constexpr std::string_view kWords[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  return std::find(std::begin(kWords), std::end(kWords), text) != std::end(kWords);
}

}  // namespace skyglean
