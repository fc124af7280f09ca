// Writing the record's text fields: the copies every decoder uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "skyglean/decoded_metar.h"

namespace skyglean {

// Copies n characters, n at most 16, with at most two moves of a fixed width that
// overlap in the middle: the text fields are short and the count is known only at run
// time, where the library's copy would be a call. Reads and writes stay inside
// [src, src + n) and [dst, dst + n).
inline void copyShort(char* dst, const char* src, std::size_t n) noexcept {
  const auto two = [&](auto word) {
    constexpr std::size_t w = sizeof word;
    std::memcpy(&word, src, w);
    std::memcpy(dst, &word, w);
    std::memcpy(&word, src + n - w, w);
    std::memcpy(dst + n - w, &word, w);
  };
  if (n >= 8) {
    two(std::uint64_t{});
  } else if (n >= 4) {
    two(std::uint32_t{});
  } else if (n >= 2) {
    two(std::uint16_t{});
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// Writes `src` into a text field as a whole new value: at most N-1 characters,
// the rest of the field zero, so nothing of an earlier value survives.
// Returns false (and writes nothing) when `src` does not fit.
template <std::size_t N>
bool setText(char (&dst)[N], std::string_view src) noexcept {
  if (src.size() > N - 1) return false;
  std::memset(dst, 0, N);
  if constexpr (N <= 16) {
    copyShort(dst, src.data(), src.size());
  } else if (!src.empty()) {
    std::memcpy(dst, src.data(), src.size());
  }
  return true;
}

// Like setText, but keeps the first N-1 characters of a text that does not fit.
template <std::size_t N>
void setTextCut(char (&dst)[N], std::string_view src) noexcept {
  if (src.size() > N - 1) src = src.substr(0, N - 1);
  setText(dst, src);
}

}  // namespace skyglean
