// What the remarks walk knows of a decoder before it calls it: the characters that a
// group the decoder can act on may have in first and in second place. Every other
// group the decoder refuses with the index and the record untouched, so the walk need
// not offer it. A filter is built from the words, codes and leading characters that
// the decoder itself tests a group with, so the two cannot disagree.
#pragma once

#include <string_view>

#include "lex/byte_set.h"

namespace skyglean {

// The first and the second characters a group may have; a one-character group is told
// by its first alone.
struct RemarkFilter {
  ByteSet first;
  ByteSet second;

  friend constexpr RemarkFilter operator|(RemarkFilter a, const RemarkFilter& b) noexcept {
    return RemarkFilter{a.first | b.first, a.second | b.second};
  }
};

// A group that is `word` or begins with it. A one-character word lets no second
// character through: its group is the word alone.
constexpr RemarkFilter beginsWith(std::string_view word) {
  if (word.empty()) throw "a decoder's word has at least one character";
  RemarkFilter filter{byteSet(word[0]), {}};
  if (word.size() > 1) filter.second.add(word[1]);
  return filter;
}

// A group that is one of `words` or begins with one of them.
template <typename Words>
constexpr RemarkFilter beginsWithAny(const Words& words) {
  RemarkFilter filter;
  for (const std::string_view word : words) filter = filter | beginsWith(word);
  return filter;
}

// A group of the character `lead`, alone or followed by a character of `next`.
constexpr RemarkFilter leadThen(char lead, ByteSet next) noexcept {
  return RemarkFilter{byteSet(lead), next};
}

}  // namespace skyglean
