#include "lex/group_list.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace skyglean {

namespace {

// The end of the group that begins at p: the first blank, or `end`. Eight characters
// are tested at a time (a group is some five characters long, so one word usually
// holds its end); the word test is exact, so a byte above 127 or any other
// character is never taken for a blank.
const char* groupEnd(const char* p, const char* const end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t x = word ^ kBlanks;  // a blank becomes a zero byte
      const std::uint64_t blanks = ~(((x & kLow7) + kLow7) | x | kLow7);
      if (blanks != 0) return p + std::countr_zero(blanks) / 8;
      p += 8;
    }
  }
  while (p != end && *p != ' ') ++p;
  return p;
}

}  // namespace

void splitGroups(std::string_view line, GroupList& list) {
  list.overflow.clear();
  list.items = list.inlineItems;
  list.count = 0;

  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* p = begin;
  while (p != end) {
    while (p != end && *p == ' ') ++p;
    if (p == end) break;
    const char* const start = p;
    p = groupEnd(p, end);
    const std::string_view group(start, static_cast<std::size_t>(p - start));

    if (list.count == INT_MAX - 1) break;  // indexes stay inside int
    if (list.count < GroupList::kInlineGroups) {
      list.inlineItems[list.count] = group;
    } else {
      if (list.overflow.empty()) {
        // One allocation sized for the rest of the line: a group and its blank take
        // at least two characters.
        list.overflow.reserve(static_cast<std::size_t>(list.count) +
                              static_cast<std::size_t>(end - start) / 2 + 1);
        list.overflow.assign(list.inlineItems, list.inlineItems + list.count);
      }
      list.overflow.push_back(group);
    }
    ++list.count;
  }
  if (!list.overflow.empty()) list.items = list.overflow.data();
}

}  // namespace skyglean
