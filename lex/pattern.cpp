/*
 * Matches the start of a text against a pattern, one element at a time. matchPattern keeps an
 * index into each, handles quoted literals and white-space runs itself, and leaves every other
 * element to fitsClass, which judges a single character.
 */
#include "lex/pattern.h"

#include "lex/numeric.h"

namespace skyglean {

namespace {

// Taking the byte unsigned keeps values above 127 out; as negative chars they would pass c < 32.
bool isControl(unsigned char c) { return c < 32 || c == 127; }
bool isPrintable(unsigned char c) { return c >= 32 && c <= 126; }
bool isVisible(unsigned char c) { return c >= 33 && c <= 126; }

// Whether one text character fits a one-character class element.
bool fitsClass(char element, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  switch (element) {
    case 'a': return isAlpha(ch);
    case 'c': return isAlnum(ch);
    case 'd': return isDigit(ch);
    case 'g': return isVisible(c);
    case 'i': return isLower(ch);
    case 'u': return isUpper(ch);
    case 'n': return isControl(c);
    case 'p': return isPrintable(c);
    case 't': return isVisible(c) && !isAlnum(ch);
    case 'w': return isSpace(ch);
    case 's': return ch == ' ';
    default: return false;
  }
}

}  // namespace

bool matchPattern(std::string_view text, std::string_view pattern) noexcept {
  std::size_t t = 0;
  std::size_t p = 0;
  while (p < pattern.size()) {
    if (t >= text.size()) return false;
    const char element = pattern[p];
    if (element == '\'') {
      // A quote, the literal, and one more pattern character (the closing quote),
      // which is skipped unread.
      if (p + 1 >= pattern.size() || text[t] != pattern[p + 1]) return false;
      ++t;
      p += 3;
    } else if (element == 'm') {
      // The run is taken whole, so a w or s right after m finds nothing left to match.
      if (!isSpace(text[t])) return false;
      while (t < text.size() && isSpace(text[t])) ++t;
      ++p;
    } else {
      if (!fitsClass(element, text[t])) return false;
      ++t;
      ++p;
    }
  }
  // Only the pattern has to be used up: dd accepts 12KT, and an empty pattern accepts any text.
  return true;
}

}  // namespace skyglean
