// Present weather: a group is a run of items, each an optional intensity sign and one
// phenomenon code, e.g. +TSRA (two items, +TS and RA) or -SHRA (one item).
#include <algorithm>
#include <array>

#include "body/decoders.h"
#include "lex/code_index.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

static_assert(std::none_of(wxPhenomena.begin(), wxPhenomena.end(),
                           [](std::string_view code) { return code.empty(); }));
static_assert(
    [] {
      for (const std::string_view a : wxPhenomena) {
        for (const std::string_view b : wxPhenomena) {
          if (a != b && b.starts_with(a)) return false;
        }
      }
      return true;
    }(),
    "no code is a prefix of another, so at most one matches at any place");

}  // namespace

// The items are read first and written only once the whole group is read: a group
// that fails part-way, or has more items than there are free entries, stores nothing.
bool parsePresentWeather(std::string_view group, DecodedMetar& m, int& index, int& wxCount) {
  if (group.empty() || wxCount < 0 || wxCount >= kWxEntries) return false;
  std::array<std::string_view, kWxEntries> items;
  int n = 0;
  for (std::string_view rest = group; !rest.empty();) {
    if (wxCount + n == kWxEntries) return false;
    std::size_t itemStart = 0;
    if (findChar(kIntensitySigns, rest[0]) != std::string_view::npos) itemStart = 1;
    const std::string_view code = leadingCode<wxPhenomena>(rest.substr(itemStart));
    if (code.empty()) return false;
    // The sign, when there is one, sits right before the code: the item is one run.
    items[static_cast<std::size_t>(n++)] = rest.substr(0, itemStart + code.size());
    rest.remove_prefix(itemStart + code.size());
  }
  for (int k = 0; k < n; ++k)
    setText(m.wxObstruct[wxCount + k], items[static_cast<std::size_t>(k)]);
  wxCount += n;
  ++index;
  return true;
}

}  // namespace skyglean
