#include "lex/group_list.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The split one group at a time, for a line of any length.
void splitAnyLength(std::string_view line, GroupList& list) {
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

// Groups of a line this long always fit the inline table: k groups take at least
// 2k - 1 characters.
constexpr std::size_t kInlineLine = 2 * GroupList::kInlineGroups;

constexpr std::size_t kChunk = 16;

// Bit i set where p[i] is the byte c, for the 16 bytes at p.
[[gnu::always_inline]] inline std::uint32_t bytesEqual16(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
#else
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kChunk; ++i) bits |= std::uint32_t{p[i] == c} << i;
  return bits;
#endif
}

// The positions of blanks (and of NUL bytes) among the n (at most 64) characters at
// `at`, one bit per character. A line of at least 16 characters is read in whole
// chunks, the last one taken back so that it ends with the line: nothing outside
// [begin, end) is read.
struct ByteMasks {
  std::uint64_t blanks = 0;
  std::uint64_t nuls = 0;
};

template <bool FindNul>
ByteMasks masksOf(const char* begin, const char* at, std::size_t n) {
  ByteMasks m;
  if (static_cast<std::size_t>(at + n - begin) < kChunk) {
    for (std::size_t i = 0; i < n; ++i) {
      m.blanks |= std::uint64_t{at[i] == ' '} << i;
      if constexpr (FindNul) m.nuls |= std::uint64_t{at[i] == '\0'} << i;
    }
    return m;
  }
  for (std::size_t k = 0; k < n; k += kChunk) {
    const std::size_t left = n - k;
    if (left >= kChunk) {
      m.blanks |= std::uint64_t{bytesEqual16(at + k, ' ')} << k;
      if constexpr (FindNul) m.nuls |= std::uint64_t{bytesEqual16(at + k, '\0')} << k;
    } else {
      // The last 16 characters of the line; the ones before `at + k` are dropped.
      const char* const last = at + n - kChunk;
      const unsigned drop = static_cast<unsigned>(kChunk - left);
      m.blanks |= std::uint64_t{bytesEqual16(last, ' ') >> drop} << k;
      if constexpr (FindNul) m.nuls |= std::uint64_t{bytesEqual16(last, '\0') >> drop} << k;
    }
  }
  return m;
}

// The split of a line of at most kInlineLine characters: blanks are found 16 at a
// time and each group is read off the bit mask by its two edges, rather than walking
// the line character by character. With FindNul the line ends at its first NUL.
template <bool FindNul>
void splitInline(std::string_view line, GroupList& list) {
  const char* const begin = line.data();
  std::size_t size = line.size();
  std::string_view* const out = list.inlineItems;
  int count = 0;
  bool open = false;  // a group begun in an earlier block has not ended yet
  const char* start = begin;
  std::uint64_t carry = 0;  // 1 when the block before ended inside a group
  for (std::size_t base = 0; base < size; base += 64) {
    const std::size_t n = size - base < 64 ? size - base : 64;
    const ByteMasks masks = masksOf<FindNul>(begin, begin + base, n);
    std::uint64_t inGroup = ~masks.blanks;
    if (n < 64) inGroup &= (std::uint64_t{1} << n) - 1;
    if constexpr (FindNul) {
      if (masks.nuls != 0) {
        const int nul = std::countr_zero(masks.nuls);
        inGroup &= (std::uint64_t{1} << nul) - 1;
        size = base + static_cast<std::size_t>(nul);
      }
    }
    // Groups begin where a character follows a blank, and end where a blank follows a
    // character; each begin is paired with the next end, two bits at a time.
    const std::uint64_t after = (inGroup << 1) | carry;
    std::uint64_t begins = inGroup & ~after;
    std::uint64_t ends = ~inGroup & after;
    carry = inGroup >> 63;
    const char* const blockBegin = begin + base;
    if (open) {
      if (ends == 0) continue;  // the group runs through the whole block
      const char* const at = blockBegin + std::countr_zero(ends);
      ends &= ends - 1;
      out[count++] = std::string_view(start, static_cast<std::size_t>(at - start));
      open = false;
    }
    while (ends != 0) {
      // A begin comes before every end here, so `begins` is not empty either.
      const auto from = static_cast<unsigned>(std::countr_zero(begins));
      const auto to = static_cast<unsigned>(std::countr_zero(ends));
      begins &= begins - 1;
      ends &= ends - 1;
      out[count++] = std::string_view(blockBegin + from, to - from);
    }
    if (begins != 0) {
      // The last group runs on into the next block, or to the end of the line.
      start = blockBegin + std::countr_zero(begins);
      open = true;
    }
  }
  if (open) out[count++] = std::string_view(start, static_cast<std::size_t>(begin + size - start));
  list.count = count;
}

// A short line is split in one pass that also stops at a NUL when asked; a long one
// is cut first and then split.
template <bool kStopAtNul>
void split(std::string_view line, GroupList& list) {
  list.overflow.clear();
  list.items = list.inlineItems;
  list.count = 0;
  if (line.size() <= kInlineLine) {
    splitInline<kStopAtNul>(line, list);
  } else {
    splitAnyLength(kStopAtNul ? line.substr(0, line.find('\0')) : line, list);
  }
}

}  // namespace

void splitGroups(std::string_view line, GroupList& list) { split<false>(line, list); }

void splitReportLine(std::string_view line, GroupList& list) { split<true>(line, list); }

}  // namespace skyglean
