// Character classes, digit conversions and counted class tests shared by all decoders.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

namespace skyglean {

// Single-byte classes; bytes above 127 belong to none. Usable at compile time, where
// tables of the characters a decoder takes are built from them.
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isUpper(char c) noexcept { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) noexcept { return c >= 'a' && c <= 'z'; }
constexpr bool isAlpha(char c) noexcept { return isUpper(c) || isLower(c); }
constexpr bool isAlnum(char c) noexcept { return isAlpha(c) || isDigit(c); }
constexpr bool isSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The run of figures that begins at `at`: where it ends and what it is worth. The value
// stops growing once past the int range, so that a run of any length reads without
// overflow; `clamped` brings it back to the largest int.
struct DigitRun {
  std::size_t end;
  long long magnitude;

  constexpr int clamped() const noexcept {
    return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
  }
};

constexpr DigitRun digitRunAt(std::string_view text, std::size_t at) noexcept {
  constexpr long long kPastInt = static_cast<long long>(INT_MAX) + 1;
  long long v = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    if (v <= kPastInt) v = v * 10 + (text[at] - '0');
  }
  return {at, v};
}

// The decimal conversion: leading white space, one optional sign, then digits up to
// the first non-digit; 0 when there are none. A run that does not fit 32 bits is
// clamped to the int range. Defined here, as the other small helpers below, so that
// the decoders' many calls with short texts and constant counts are inlined.
inline int decimalValue(std::string_view text) noexcept {
  // Nearly every text the decoders convert begins with its digits: a run of at most
  // nine of them fits an int, so it needs no white space, sign or range handling.
  constexpr std::size_t kDigitsThatFit = 9;
  if (!text.empty() && isDigit(text[0])) {
    const std::size_t limit = std::min(text.size(), kDigitsThatFit);
    int quick = 0;
    std::size_t k = 0;
    for (; k < limit && isDigit(text[k]); ++k) quick = quick * 10 + (text[k] - '0');
    if (k == text.size() || !isDigit(text[k])) return quick;
  }
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const long long v = digitRunAt(text, i).magnitude;
  return static_cast<int>(std::clamp<long long>(negative ? -v : v, INT_MIN, INT_MAX));
}

// A converted value times a unit factor, kept inside the int range: a value a long
// digit run left at its bound stays there when scaled instead of wrapping.
constexpr int scaledValue(int value, int factor) noexcept {
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(value) * factor, INT_MIN, INT_MAX));
}

// The decimal conversion of the first n characters alone (n is clamped to the text).
inline int charsToInt(std::string_view text, int n) noexcept {
  if (n <= 0) return 0;
  return decimalValue(text.substr(0, static_cast<std::size_t>(n)));
}

// Counted class tests: true when none of the first n characters is outside the class.
// The walk stops, with true, at the end of the text; n = 0 is true; a negative n
// tests the whole text.
namespace detail {
// A plain loop, so that the few characters of a group are tested in place at each call
// rather than through a call to an unrolled search.
template <bool (*InClass)(char)>
[[gnu::always_inline]] inline bool allIn(std::string_view text, int n) noexcept {
  const std::size_t count =
      n < 0 ? text.size() : std::min(text.size(), static_cast<std::size_t>(n));
  const char* const p = text.data();
  for (std::size_t i = 0; i < count; ++i) {
    if (!InClass(p[i])) return false;
  }
  return true;
}
}  // namespace detail

inline bool allDigits(std::string_view text, int n) noexcept {
  return detail::allIn<isDigit>(text, n);
}
inline bool allAlpha(std::string_view text, int n) noexcept {
  return detail::allIn<isAlpha>(text, n);
}
inline bool allAlnum(std::string_view text, int n) noexcept {
  return detail::allIn<isAlnum>(text, n);
}

// Up to this length a scan in place is cheaper than a library search call; a longer
// text goes to the library's vector searches.
inline constexpr std::size_t kInPlaceScan = 32;

// The first place of `c` in `text`, as string_view::find gives it: a group of a few
// characters is scanned in place, a longer text by the library's search.
[[gnu::always_inline]] inline std::size_t findChar(std::string_view text, char c) noexcept {
  if (text.size() > kInPlaceScan) return text.find(c);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

// The value of three characters already tested to be digits: what the decimal
// conversion gives for them, without its scan for the end of the run.
constexpr int threeFigures(std::string_view digits) noexcept {
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// Whether `text` is exactly `n` digits.
inline bool isFigures(std::string_view text, std::size_t n) noexcept {
  return text.size() == n && allDigits(text, static_cast<int>(n));
}

// A number of `whole` figures, a point and one figure of tenths (00.2, 648.5), as
// tenths (2, 6485); -1 for any other text.
inline int tenthsOf(std::string_view text, std::size_t whole) noexcept {
  if (text.size() != whole + 2 || text[whole] != '.' || !isDigit(text[whole + 1])) return -1;
  if (!isFigures(text.substr(0, whole), whole)) return -1;
  int v = 0;
  for (const char c : text) {
    if (c != '.') v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace skyglean
