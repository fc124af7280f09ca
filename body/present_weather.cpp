// Present weather: a group is a run of items, each an optional intensity sign and one
// phenomenon code, e.g. +TSRA (two items, +TS and RA) or -SHRA (one item).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "body/decoders.h"
#include "lex/code_index.h"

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

}  // namespace

bool parsePresentWeather(std::string_view group, DecodedMetar& m, int& index, int& wxCount) {
  if (group.empty()) return false;
  std::string_view rest = group;
  while (wxCount >= 0 && wxCount < kWxEntries) {
    std::size_t itemStart = 0;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) itemStart = 1;
    const std::string_view code = leadingCode<wxPhenomena>(rest.substr(itemStart));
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
