// What a walk knows of a decoder before it calls it: the first character, the second
// character and the length of the groups the decoder can act on. Every other group the
// decoder refuses with the index and the record untouched, so the walk need not offer
// it. A filter is built from the words, codes and leading characters that the decoder
// itself tests a group with, so the two cannot disagree. Both walks turn the filters of
// their tables around into one kind of index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "lex/byte_set.h"

namespace skyglean {

inline constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// The groups a decoder may accept, or write anything for while refusing. A wide net is
// enough; each decoder still makes its own tests. A one-character group is told by its
// first character and its length alone.
struct GroupFilter {
  ByteSet first;
  ByteSet second;
  std::size_t minLength = kAnyLength;
  std::size_t maxLength = 0;

  // Both filters' groups (and perhaps more: the places and the lengths are joined each
  // on its own).
  friend constexpr GroupFilter operator|(const GroupFilter& a, const GroupFilter& b) noexcept {
    return {a.first | b.first, a.second | b.second,
            a.minLength < b.minLength ? a.minLength : b.minLength,
            a.maxLength > b.maxLength ? a.maxLength : b.maxLength};
  }
  constexpr bool passes(std::string_view g) const noexcept {
    return !g.empty() && first.has(g[0]) && (g.size() == 1 || second.has(g[1])) &&
           g.size() >= minLength && g.size() <= maxLength;
  }
};

// Groups beginning with one of `first`, of `minLength` to `maxLength` characters.
constexpr GroupFilter startingWith(ByteSet first, std::size_t minLength,
                                   std::size_t maxLength = kAnyLength) noexcept {
  return {first, kAnyByte, minLength, maxLength};
}

// The first two characters of `w`: a one-character word lets no second one through.
constexpr GroupFilter leadOf(std::string_view w, std::size_t minLength, std::size_t maxLength) {
  if (w.empty()) throw "a decoder's word has at least one character";
  GroupFilter f{byteSet(w[0]), {}, minLength, maxLength};
  if (w.size() > 1) f.second.add(w[1]);
  return f;
}

// A word exactly, and any of a list of words or codes.
constexpr GroupFilter word(std::string_view w) { return leadOf(w, w.size(), w.size()); }
constexpr GroupFilter oneOf(const auto& words) {
  GroupFilter f;
  for (const std::string_view w : words) f = f | word(w);
  return f;
}

// A group that is `w` or begins with it; a one-character word is the whole group.
constexpr GroupFilter beginsWith(std::string_view w) { return leadOf(w, 1, kAnyLength); }
constexpr GroupFilter beginsWithAny(const auto& words) {
  GroupFilter f;
  for (const std::string_view w : words) f = f | beginsWith(w);
  return f;
}

// A group of the character `lead`, alone or followed by a character of `next`.
constexpr GroupFilter leadThen(char lead, ByteSet next) noexcept {
  return {byteSet(lead), next, 1, kAnyLength};
}

// A set of rows of a table of filters, bit i for row i.
using RowSet = std::uint64_t;

// Lengths are told apart up to this one; longer groups share its entry.
inline constexpr std::size_t kLongGroup = 16;

// The filters of a table turned around: for each first character, each second
// character and each length, the rows that may take such a group. `Set` is a RowSet,
// or for a longer table a set type of its own with add(i) and &.
template <typename Set = RowSet>
struct FilterIndex {
  std::array<Set, 256> byFirst{};
  std::array<Set, 256> bySecond{};
  std::array<Set, kLongGroup + 1> byLength{};

  // The rows whose filters let `g` through (for lengths from kLongGroup on, perhaps more).
  constexpr Set rowsFor(std::string_view g) const noexcept {
    if (g.empty()) return Set{};
    const std::size_t len = g.size() < kLongGroup ? g.size() : kLongGroup;
    const Set rows = byFirst[static_cast<unsigned char>(g[0])] & byLength[len];
    return g.size() > 1 ? rows & bySecond[static_cast<unsigned char>(g[1])] : rows;
  }
};

// The index of the filters `filterOf` gives for the rows of a table.
template <typename Set>
constexpr FilterIndex<Set> indexOfFilters(const auto& rows, auto filterOf) {
  FilterIndex<Set> index;
  std::size_t i = 0;
  const auto add = [&i](Set& set) {
    if constexpr (std::is_integral_v<Set>) {
      set |= Set{1} << i;
    } else {
      set.add(i);
    }
  };
  for (const auto& row : rows) {
    const GroupFilter f = filterOf(row);
    if (f.minLength > kLongGroup || (f.maxLength != kAnyLength && f.maxLength >= kLongGroup))
      throw "the length index tells lengths apart only below kLongGroup";
    for (int c = 0; c < 256; ++c) {
      const auto u = static_cast<std::size_t>(c);
      if (f.first.has(static_cast<char>(c))) add(index.byFirst[u]);
      if (f.second.has(static_cast<char>(c))) add(index.bySecond[u]);
    }
    for (std::size_t len = 0; len <= kLongGroup; ++len) {
      // The last entry stands for every length from kLongGroup on.
      const bool fits =
          len == kLongGroup ? f.maxLength >= kLongGroup : len >= f.minLength && len <= f.maxLength;
      if (fits) add(index.byLength[len]);
    }
    ++i;
  }
  return index;
}

// The index of a walk's table, whose rows each have a `filter`.
constexpr FilterIndex<> filterIndex(const auto& rows) {
  if (std::size(rows) > 64) throw "a row is one bit of a RowSet";
  return indexOfFilters<RowSet>(rows, [](const auto& row) { return row.filter; });
}

}  // namespace skyglean
