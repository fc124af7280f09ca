// Searches of the report code's fixed code tables: which codes of a table a text can
// begin with, told from its first two characters and its length at compile-time-built
// indexes.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "lex/group_filter.h"

namespace skyglean {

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

// The codes of a table indexed as a walk indexes its filters: by their first and
// second characters and by the lengths of the texts that can begin with them. A text
// can begin with a code only where all three agree with the code's, so most texts are
// turned away with three table loads, and the rest compare only a few codes, still in
// the order of the table. Every code must have two characters.
template <const auto& Table>
struct LeadingPairIndex {
  static constexpr std::size_t kCodes = std::size(Table);
  using Set = CodeSet<kCodes>;

  static constexpr FilterIndex<Set> kIndex = indexOfFilters<Set>(Table, [](std::string_view code) {
    if (code.size() < 2) throw "every code of an indexed table has two characters";
    return leadOf(code, code.size(), kAnyLength);
  });

  // The codes whose first two characters are those of `text`, and no longer than it.
  static constexpr Set candidates(std::string_view text) { return kIndex.rowsFor(text); }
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

// The first code of Table that `text` begins with, in the order of the table; empty
// when none.
template <const auto& Table>
constexpr std::string_view leadingCode(std::string_view text) {
  std::string_view found;
  LeadingPairIndex<Table>::candidates(text).anyOf([&](std::size_t i) {
    if (!restMatches(text, Table[i])) return false;
    found = Table[i];
    return true;
  });
  return found;
}

// Whether `text` is a code of Table, whole: the codes the index leaves of the same
// length are compared, so a group that no code begins like costs three table loads
// rather than a comparison with every code.
template <const auto& Table>
constexpr bool isCodeOf(std::string_view text) {
  return LeadingPairIndex<Table>::candidates(text).anyOf(
      [&](std::size_t i) { return Table[i].size() == text.size() && restMatches(text, Table[i]); });
}

}  // namespace skyglean
