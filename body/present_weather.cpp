// Present weather: a group is a run of items, each an optional intensity sign and one
// phenomenon code, e.g. +TSRA (two items, +TS and RA) or -SHRA (one item).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "body/decoders.h"

namespace skyglean {

namespace {

// No code is a prefix of another, so at most one matches at any place; the order is
// the one of the report code's list.
constexpr std::array<std::string_view, 45> wxPhenomena = {
    "BCFG", "BLDU", "BLSA", "BLPY", "BR",   "FZBR", "VCBR",   "DRDU",   "DRSA",
    "DRSN", "DZ",   "DS",   "FZFG", "FZDZ", "FZRA", "FG",     "FC",     "FU",
    "GS",   "GR",   "HZ",   "IC",   "MIFG", "PE",   "PO",     "RA",     "SHRA",
    "SHSN", "SHPE", "SHGS", "SHGR", "SN",   "SG",   "SQ",     "SA",     "SS",
    "TS",   "VA",   "VCFG", "VCFC", "VCSH", "VCPO", "VCBLDU", "VCBLSA", "VCBLSN",
};
static_assert(std::none_of(wxPhenomena.begin(), wxPhenomena.end(),
                           [](std::string_view code) { return code.empty(); }));

constexpr int kWxEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::wxObstruct)>);

// For each character, the positions in wxPhenomena of the codes that have it first,
// and of those that have it second: a text is compared only with the codes that
// share both its first two characters.
static_assert(wxPhenomena.size() <= 64);
static_assert(std::all_of(wxPhenomena.begin(), wxPhenomena.end(),
                          [](std::string_view code) { return code.size() >= 2; }));
constexpr std::array<std::uint64_t, 256> phenomenaWithCharAt(std::size_t place) {
  std::array<std::uint64_t, 256> byChar{};
  for (std::size_t i = 0; i < wxPhenomena.size(); ++i) {
    byChar[static_cast<unsigned char>(wxPhenomena[i][place])] |= std::uint64_t{1} << i;
  }
  return byChar;
}
constexpr std::array<std::uint64_t, 256> kPhenomenaByFirstChar = phenomenaWithCharAt(0);
constexpr std::array<std::uint64_t, 256> kPhenomenaBySecondChar = phenomenaWithCharAt(1);

// Codes are two to six characters: compared in place rather than through a call to the
// library's comparison.
bool startsWith(std::string_view text, std::string_view code) {
  if (text.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (text[i] != code[i]) return false;
  }
  return true;
}

// Only the codes with the text's first two characters are compared, in the table's
// order.
std::string_view phenomenonAt(std::string_view text) {
  if (text.size() < 2) return {};  // every code has two characters at least
  for (std::uint64_t codes = kPhenomenaByFirstChar[static_cast<unsigned char>(text[0])] &
                             kPhenomenaBySecondChar[static_cast<unsigned char>(text[1])];
       codes != 0; codes &= codes - 1) {
    const std::string_view code = wxPhenomena[static_cast<std::size_t>(std::countr_zero(codes))];
    if (startsWith(text, code)) return code;
  }
  return {};
}

}  // namespace

bool parsePresentWeather(std::string_view group, DecodedMetar& m, int& index, int& wxCount) {
  if (group.empty()) return false;
  std::string_view rest = group;
  while (wxCount >= 0 && wxCount < kWxEntries) {
    std::size_t itemStart = 0;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) itemStart = 1;
    const std::string_view code = phenomenonAt(rest.substr(itemStart));
    if (code.empty()) return false;

    // The sign, when there is one, sits right before the code: the item is one run.
    setText(m.wxObstruct[wxCount], rest.substr(0, itemStart + code.size()));
    ++wxCount;

    rest.remove_prefix(itemStart + code.size());
    if (rest.empty()) {
      ++index;
      return true;
    }
  }
  // The table is full before the group is used up.
  return false;
}

}  // namespace skyglean
