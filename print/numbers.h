// The number conversions of the print-out, shared with the JSON writer and the Python
// module: digit for digit what printf gives for "%d" and "%.<precision>f" (inf and nan
// included), without a format parser.
//
// The unchecked writers take the write position and return the one after what they
// wrote; the caller guarantees the room (kIntChars, kFixedChars, and kOverwrite bytes
// past the text). They are inline so that the printer's rows call none of them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

namespace skyglean {

// Each writes at most cap bytes, zero-terminated when cap > 0, and returns the whole
// length, like snprintf. `precision` is clamped to 0..17.
std::size_t formatDecimal(int value, char* buf, std::size_t cap);
std::size_t formatFixed(double value, int precision, char* buf, std::size_t cap);

namespace numbers {

inline char* putBytes(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// How far past the end of its text a writer may store. Every value is followed by a
// line end, and the print-out by three closing line ends and the terminator, each
// stored afterwards at its place: so the bytes just past a value always end up right,
// and a writer may store a word of known width and advance by the true length.
inline constexpr std::size_t kOverwrite = 5;

// "00" to "99", for two digits at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline char* putPair(char* p, std::uint32_t twoDigits) {
  std::memcpy(p, kDigitPairs.data() + 2 * twoDigits, 2);
  return p + 2;
}

inline constexpr std::array<std::uint64_t, 20> kPow10U64 = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// One to four digits, the most a report's numbers have, without a branch on their
// count: the four digits of a word, its leading zeros shifted out, stored whole. A
// branch per digit count would be mispredicted whenever a field's values change
// length from one report to the next.
inline char* putUpTo4Digits(char* p, std::uint32_t u) {
  std::uint16_t high;
  std::uint16_t low;
  std::memcpy(&high, kDigitPairs.data() + 2 * (u / 100), 2);
  std::memcpy(&low, kDigitPairs.data() + 2 * (u % 100), 2);
  const int count = 1 + (u >= 10) + (u >= 100) + (u >= 1000);
  const int leadingZeros = 8 * (4 - count);
  // The first digit in memory is the low byte of the word, or the high one.
  const std::uint32_t word = std::endian::native == std::endian::little
                                 ? (high | static_cast<std::uint32_t>(low) << 16) >> leadingZeros
                                 : (static_cast<std::uint32_t>(high) << 16 | low) << leadingZeros;
  std::memcpy(p, &word, sizeof word);
  static_assert(sizeof word - 1 <= kOverwrite);
  return p + count;
}

// Longer numbers are counted first and then written backwards.
inline char* putUnsigned(char* p, std::uint64_t u) {
  if (u < 10000) return putUpTo4Digits(p, static_cast<std::uint32_t>(u));
  std::size_t digits = 5;
  while (digits < kPow10U64.size() && u >= kPow10U64[digits]) ++digits;
  char* const end = p + digits;
  char* d = end;
  for (; u >= 100; u /= 100) putPair(d -= 2, static_cast<std::uint32_t>(u % 100));
  if (u >= 10) {
    putPair(d - 2, static_cast<std::uint32_t>(u));
  } else {
    d[-1] = static_cast<char>('0' + u);
  }
  return end;
}

// "%d" of an int, "%lld" of a long long (a line number).
inline constexpr std::size_t kIntChars = 11;
inline constexpr std::size_t kLongLongChars = 20;

inline char* putInt(char* p, long long v) {
  auto u = static_cast<std::uint64_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0u - u;  // LLONG_MIN included
  }
  return putUnsigned(p, u);
}

// Longest fixed conversion: a sign, the 309 integer digits of the largest double,
// the point and 17 decimals.
inline constexpr std::size_t kFixedChars = 1 + 309 + 1 + 17;
inline constexpr int kMaxPrecision = 17;

// Powers of ten that a double holds exactly.
inline constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The `count` decimals of `fraction` (below 10^count), zeros in front.
inline char* putDecimals(char* p, std::uint32_t fraction, int count) {
  char* end = p + count;
  char* d = end;
  for (; count >= 2; count -= 2) {
    d -= 2;
    putPair(d, fraction % 100);
    fraction /= 100;
  }
  if (count == 1) d[-1] = static_cast<char>('0' + fraction);
  return end;
}

// The common case without the general conversion: a value below 2^40 once scaled by
// 10^precision. The scaled product is then within 2^-13 of the exact one, so unless
// it lies next to a tie (x.5), rounding it gives the digits of the exact expansion.
// Returns that rounded magnitude (|v| in units of 10^-precision), or nothing when the
// value is not of that kind.
inline std::optional<std::uint64_t> shortFixedUnits(double v, int precision) {
  if (precision < 0 || precision >= static_cast<int>(std::size(kPow10))) return std::nullopt;
  const double scaled = std::fabs(v) * kPow10[precision];
  if (!(scaled < 0x1p40)) return std::nullopt;  // also refuses inf and nan
  // Truncation is the floor of a value that is not negative (and, unlike floor,
  // needs no call without SSE4.1).
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact below 2^52
  if (std::fabs(fraction - 0.5) < 0x1p-12) return std::nullopt;
  return whole + (fraction > 0.5 ? 1u : 0u);
}

// The digits of shortFixedUnits; nullptr, having written nothing, where it gives none.
inline char* putShortFixed(char* p, double v, int precision) {
  const std::optional<std::uint64_t> units = shortFixedUnits(v, precision);
  if (!units) return nullptr;
  const std::uint64_t n = *units;
  if (std::signbit(v)) *p++ = '-';  // printf keeps the sign of a value that rounds to 0
  const auto unit = static_cast<std::uint32_t>(kPow10U64[static_cast<std::size_t>(precision)]);
  p = putUnsigned(p, n / unit);
  if (precision == 0) return p;
  *p++ = '.';
  return putDecimals(p, static_cast<std::uint32_t>(n % unit), precision);
}

// "%.<precision>f"; writes at most kFixedChars.
inline char* putFixed(char* p, double v, int precision) {
  if (char* end = putShortFixed(p, v, precision)) return end;
  if (std::isnan(v) || std::isinf(v)) {
    // printf writes the sign of a nan too ("-nan"), and ignores the precision.
    if (std::signbit(v)) *p++ = '-';
    return putBytes(p, std::isnan(v) ? "nan" : "inf");
  }
  return std::to_chars(p, p + kFixedChars, v, std::chars_format::fixed,
                       std::clamp(precision, 0, kMaxPrecision))
      .ptr;
}

// snprintf's contract on a caller's buffer: the first cap-1 bytes of what was written
// at `text`, then a terminator.
inline void copyCut(const char* text, std::size_t length, char* buf, std::size_t cap) {
  if (cap == 0) return;
  const std::size_t n = std::min(length, cap - 1);
  std::memcpy(buf, text, n);
  buf[n] = '\0';
}

}  // namespace numbers

}  // namespace skyglean
