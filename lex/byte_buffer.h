// A growable byte buffer that does not clear what it gets: the batch reader reads
// into its free room, and the decoder writes its output straight into it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace skyglean {

struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::size_t cap = 0;

  char* end() { return data.get() + size; }
  std::size_t room() const { return cap - size; }
  void reserveRoom(std::size_t n) {
    if (room() < n) grow(n);
  }
  // To room for n more bytes at least.
  void grow(std::size_t n) {
    const std::size_t want = std::max(cap * 2, size + n);
    auto bigger = std::make_unique_for_overwrite<char[]>(want);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    cap = want;
  }
  void append(const char* p, std::size_t n) {
    reserveRoom(n);
    if (n > 0) std::memcpy(end(), p, n);
    size += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
};

}  // namespace skyglean
