// Character classes, digit conversions and counted class tests shared by all decoders.
#pragma once

#include <optional>
#include <string_view>

namespace skyglean {

// Single-byte classes; bytes above 127 belong to none.
inline bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
inline bool isUpper(char c) noexcept { return c >= 'A' && c <= 'Z'; }
inline bool isLower(char c) noexcept { return c >= 'a' && c <= 'z'; }
inline bool isAlpha(char c) noexcept { return isUpper(c) || isLower(c); }
inline bool isAlnum(char c) noexcept { return isAlpha(c) || isDigit(c); }
inline bool isSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decimal conversion: leading white space, one optional sign, then digits up to
// the first non-digit; 0 when there are none. A run that does not fit 32 bits is
// clamped to the int range.
int decimalValue(std::string_view text) noexcept;

// The decimal conversion of the first n characters alone (n is clamped to the text).
int charsToInt(std::string_view text, int n) noexcept;

// The number before the first '/' divided by the number after it (which stops at the
// first non-digit, so a unit behind it is ignored). No value without a '/' or with a
// zero denominator: such a group is not a fraction.
std::optional<float> fractionValue(std::string_view text) noexcept;

// Counted class tests: true when none of the first n characters is outside the class.
// The walk stops, with true, at the end of the text; n = 0 is true; a negative n
// tests the whole text.
bool allDigits(std::string_view text, int n) noexcept;
bool allAlpha(std::string_view text, int n) noexcept;
bool allAlnum(std::string_view text, int n) noexcept;

// One of the eight compass words N, NE, E, SE, S, SW, W, NW (whole text, exact).
bool isCompassDirection(std::string_view text) noexcept;

}  // namespace skyglean
