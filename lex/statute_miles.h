// Distances as the body and the remarks write them in statute miles (and the body in
// kilometres): whole miles, a run of figures (10SM, VIS 2); a fraction, figures, a bar
// and figures (1/2SM, VIS 3/4, the 1/2 of VIS 1/2V2); or both, the whole miles and the
// fraction in two groups (1 1/2SM, VIS NE 2 1/2). Every decoder reads them here, so a
// shape reads the same wherever it stands; where the places write a fraction
// differently, the form they pass says how.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "lex/numeric.h"

namespace skyglean {

// The ratio of the decimal conversions of two texts in single precision; no value for a
// zero denominator: 1/0 is no distance and must not become an infinity.
inline std::optional<float> ratioOf(std::string_view numerator,
                                    std::string_view denominator) noexcept {
  const int d = decimalValue(denominator);
  if (d == 0) return std::nullopt;
  return static_cast<float>(decimalValue(numerator)) / static_cast<float>(d);
}

// How a fraction is written where it is read.
struct FractionForm {
  // Figures the numerator has at least; with 0 an empty numerator reads as 0 (/2). An
  // empty denominator reads as 0 as well, and so is no fraction in any form.
  std::size_t minFigures;
  // What must follow the denominator's figures; empty for nothing.
  std::string_view unit;
  // Whether anything may follow the unit.
  bool textAfterUnit;
};

// The body's 1/2SM: figures before the bar, the unit after the denominator, whatever
// follows it.
inline constexpr FractionForm kMilesWithUnit{1, "SM", true};
// The remarks' 3/4: a group of its own, no unit.
inline constexpr FractionForm kFractionGroup{0, "", false};
// The lower bound of the remarks' variable visibility 1/2V2: the fraction, then the V
// and the upper bound.
inline constexpr FractionForm kFractionBeforeV{0, "V", true};

struct Fraction {
  float value;
  std::string_view afterUnit;  // the text behind the unit
};

// The fraction at the start of `text` in the given form; no value for any other text
// or for a zero denominator.
inline std::optional<Fraction> readFraction(std::string_view text, FractionForm form) noexcept {
  std::size_t bar = 0;
  while (bar < text.size() && isDigit(text[bar])) ++bar;
  if (bar < form.minFigures || bar == text.size() || text[bar] != '/') return std::nullopt;
  std::size_t end = bar + 1;
  while (end < text.size() && isDigit(text[end])) ++end;
  const std::string_view rest = text.substr(end);
  if (!rest.starts_with(form.unit)) return std::nullopt;
  const std::string_view after = rest.substr(form.unit.size());
  if (!after.empty() && !form.textAfterUnit) return std::nullopt;
  const std::optional<float> value =
      ratioOf(text.substr(0, bar), text.substr(bar + 1, end - bar - 1));
  if (!value) return std::nullopt;
  return Fraction{*value, after};
}

// The value alone of the fraction at the start of `text` in the given form.
inline std::optional<float> fractionValue(std::string_view text, FractionForm form) noexcept {
  const std::optional<Fraction> f = readFraction(text, form);
  if (!f) return std::nullopt;
  return f->value;
}

// Less than a fraction of a mile: a mark, then the fraction in the place's form
// (M1/4SM, <1/4SM and M1/8SM in the body, TWR VIS M1/4 and VIS M1/4V3 in the remarks).
// The record has no mark for "less than", so such a distance is stored as 0, as the
// body's M1/4SM has always been; any other distance begins with a figure or a bar.
inline constexpr std::string_view kBelowMarks = "M<";
inline constexpr float kBelowValue = 0.0f;

// The fraction behind a mark of less at the start of `text`, valued kBelowValue; no
// value for any other text or for a zero denominator.
inline std::optional<Fraction> readBelowFraction(std::string_view text,
                                                 FractionForm form) noexcept {
  if (text.empty() || kBelowMarks.find(text[0]) == std::string_view::npos) return std::nullopt;
  const std::optional<Fraction> f = readFraction(text.substr(1), form);
  if (!f) return std::nullopt;
  return Fraction{kBelowValue, f->afterUnit};
}

// The value of a group that is a fraction and nothing else, the remarks' form.
inline std::optional<float> fractionGroup(std::string_view group) noexcept {
  return fractionValue(group, kFractionGroup);
}

// Whole miles: the text is a run of at least `minFigures` figures (with 0 an empty
// text reads as 0), its value clamped to the int range as the decimal conversion does.
inline std::optional<int> readWholeMiles(std::string_view text,
                                         std::size_t minFigures = 1) noexcept {
  if (text.size() < minFigures || !allDigits(text, -1)) return std::nullopt;
  return decimalValue(text);
}

// How a whole number and a fraction (1 1/2) make one value. The body's visibility, the
// sector visibility and the hail size add the two in single precision; the tower,
// surface, variable and second-site visibilities sum them exactly and round once. The
// two differ only where the whole number is in the millions or the fraction tiny, and
// each place keeps the values it has always given.
enum class Summing { InSinglePrecision, RoundedOnce };

inline float wholeAndFraction(int whole, float fraction, Summing how) noexcept {
  if (how == Summing::RoundedOnce) {
    return static_cast<float>(static_cast<double>(whole) + static_cast<double>(fraction));
  }
  return static_cast<float>(whole) + fraction;
}

}  // namespace skyglean
