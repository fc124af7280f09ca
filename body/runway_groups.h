// What the runway groups in metres and the runway states share: the runway named
// between R and the slash, two digits and perhaps L, C or R (R26/, R24L/), and runs
// of figures that may be slashes where a figure is not reported.
#pragma once

#include <cstddef>
#include <string_view>

#include "lex/numeric.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::runway {

inline constexpr std::string_view kSides = "LCR";
inline constexpr std::size_t kRunwayDigits = 2;

// The place of the slash after the runway of a group R<runway>/..., or npos when the
// group does not begin so.
constexpr std::size_t slashAfterRunway(std::string_view g) noexcept {
  if (g.size() < 1 + kRunwayDigits + 1 || !isDigit(g[1]) || !isDigit(g[2]))
    return std::string_view::npos;
  std::size_t at = 1 + kRunwayDigits;
  if (kSides.find(g[at]) != std::string_view::npos) ++at;
  return at < g.size() && g[at] == '/' ? at : std::string_view::npos;
}

// Two figures of a code, both digits (their value) or both slashes (MAXINT, not
// reported); false for anything else.
constexpr bool codePair(std::string_view two, int& value) noexcept {
  if (two.size() != 2) return false;
  if (two == "//") {
    value = MAXINT;
    return true;
  }
  if (!isDigit(two[0]) || !isDigit(two[1])) return false;
  value = (two[0] - '0') * 10 + (two[1] - '0');
  return true;
}

}  // namespace skyglean::runway
