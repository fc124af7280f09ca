// Sets of byte values, built at compile time: the first characters a decoder can take,
// the characters of a class.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace skyglean {

// A set of byte values.
struct ByteSet {
  std::array<std::uint64_t, 4> words{};

  constexpr bool has(char c) const noexcept {
    const auto b = static_cast<unsigned char>(c);
    return ((words[b / 64] >> (b % 64)) & 1) != 0;
  }
  constexpr void add(char c) noexcept {
    const auto b = static_cast<unsigned char>(c);
    words[b / 64] |= std::uint64_t{1} << (b % 64);
  }
  friend constexpr ByteSet operator|(ByteSet a, const ByteSet& b) noexcept {
    for (std::size_t w = 0; w < a.words.size(); ++w) a.words[w] |= b.words[w];
    return a;
  }
};

// The byte `c` alone, and the bytes of `list`.
constexpr ByteSet byteSet(char c) noexcept {
  ByteSet set;
  set.add(c);
  return set;
}

// The bytes that a character-class test accepts.
template <typename InClass>
constexpr ByteSet bytesWhere(InClass inClass) noexcept {
  ByteSet set;
  for (int b = 0; b < 256; ++b) {
    if (inClass(static_cast<char>(b))) set.add(static_cast<char>(b));
  }
  return set;
}

constexpr ByteSet bytesOf(std::string_view list) noexcept {
  ByteSet set;
  for (const char c : list) set.add(c);
  return set;
}

inline constexpr ByteSet kAnyByte = bytesWhere([](char) { return true; });

}  // namespace skyglean
