// Small pieces shared by several remark decoders.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/decoded_metar.h"

namespace skyglean {

// Remark times are split by value: 100 or more is hhmm, 99 or less the minute alone
// (the hour is then left as it is).
inline void splitTimeValue(int v, int& hour, int& minute) noexcept {
  if (v >= 100) {
    hour = v / 100;
    minute = v % 100;
  } else {
    minute = v;
  }
}

// The value of three characters already tested to be digits: what the decimal
// conversion gives for them, without its scan for the end of the run.
constexpr int threeFigures(std::string_view digits) noexcept {
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// The position of the first `c` in `text`, or npos: a plain loop, since a group is a
// few characters and the library's search costs more than it scans.
constexpr std::size_t findInGroup(std::string_view text, char c) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

// setText for the short texts of the remarks: the field is written in place, the
// library's copy of a length known only at run time costing more than the few
// characters it moves. Same result as setText.
template <std::size_t N>
bool setShortText(char (&dst)[N], std::string_view src) noexcept {
  if (src.size() > N - 1) return false;
  for (std::size_t i = 0; i < N; ++i) dst[i] = i < src.size() ? src[i] : '\0';
  return true;
}

// A set of positions in a code table, bit i for position i.
template <std::size_t N>
struct CodeSet {
  static constexpr std::size_t kWords = (N + 63) / 64;
  std::array<std::uint64_t, kWords> words{};

  constexpr void add(std::size_t i) { words[i / 64] |= std::uint64_t{1} << (i % 64); }
  constexpr CodeSet operator&(const CodeSet& o) const {
    CodeSet r;
    for (std::size_t w = 0; w < kWords; ++w) r.words[w] = words[w] & o.words[w];
    return r;
  }
  constexpr bool empty() const {
    for (const std::uint64_t w : words) {
      if (w != 0) return false;
    }
    return true;
  }
  // Calls f(i) for each position, lowest first, until f returns true.
  template <typename F>
  constexpr bool anyOf(F f) const {
    for (std::size_t w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
        if (f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)))) return true;
      }
    }
    return false;
  }
};

// The codes of a table indexed by their first and by their second character. A text
// can begin with a code only where both of its first two characters agree with the
// code's, so most texts are turned away with two table loads, and the rest compare only
// a few codes, still in the order of the table. Every code must have two characters.
template <const auto& Table>
struct LeadingPairIndex {
  static constexpr std::size_t kCodes = std::size(Table);
  using Set = CodeSet<kCodes>;

  static constexpr std::array<std::array<Set, 256>, 2> kByChar = [] {
    std::array<std::array<Set, 256>, 2> byChar{};
    for (std::size_t i = 0; i < kCodes; ++i) {
      if (Table[i].size() < 2) throw "every code of an indexed table has two characters";
      byChar[0][static_cast<unsigned char>(Table[i][0])].add(i);
      byChar[1][static_cast<unsigned char>(Table[i][1])].add(i);
    }
    return byChar;
  }();

  // The codes whose first two characters are those of `text`.
  static constexpr Set candidates(std::string_view text) {
    if (text.size() < 2) return Set{};
    return kByChar[0][static_cast<unsigned char>(text[0])] &
           kByChar[1][static_cast<unsigned char>(text[1])];
  }
};

// `text` begins with `code`, whose first two characters are known to match: the rest
// is compared in place, the codes being too short to be worth a library call.
constexpr bool restMatches(std::string_view text, std::string_view code) {
  if (text.size() < code.size()) return false;
  for (std::size_t i = 2; i < code.size(); ++i) {
    if (text[i] != code[i]) return false;
  }
  return true;
}

}  // namespace skyglean
