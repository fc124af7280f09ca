// Text as well-formed UTF-8: every byte that does not belong to a well-formed
// sequence stands for U+FFFD. Reports are ASCII as a rule, but a decoded text field is
// a copy of report bytes (cut to the field's width), so anything may reach it; the
// JSON writer and the Python module both hand texts on through this one rule, so a
// text is the same string in either.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace skyglean {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

inline bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the well-formed UTF-8 sequence that starts at text[i], 0 when there is none.
inline std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
  };
  const auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return b >= lo && b <= hi;
  };
  const unsigned b = byte(i);
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return cont(byte(i + 1)) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
    const unsigned hi = b == 0xED ? 0x9F : 0xBF;  // no surrogates
    return cont(byte(i + 1), lo, hi) && cont(byte(i + 2)) ? 3 : 0;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    return cont(byte(i + 1), lo, hi) && cont(byte(i + 2)) && cont(byte(i + 3)) ? 4 : 0;
  }
  return 0;
}

// Calls emit(piece) for `text` as well-formed UTF-8, in order: each run of well-formed
// sequences as it stands, and U+FFFD for each byte outside one.
template <class Emit>
void forEachUtf8Piece(std::string_view text, Emit&& emit) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8SequenceAt(text, i);
    if (n != 0) {
      i += n;
      continue;
    }
    if (i > run) emit(text.substr(run, i - run));
    emit(kReplacementCharacter);
    run = ++i;
  }
  if (text.size() > run) emit(text.substr(run));
}

}  // namespace skyglean
