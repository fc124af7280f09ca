// Present weather: a group is a run of items, each an optional intensity sign and one
// phenomenon code, e.g. +TSRA (two items, +TS and RA) or -SHRA (one item).
#include <algorithm>
#include <cstddef>
#include <cstdint>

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
bool parsePresentWeather(Groups groups, DecodedMetar& m, int& index, int& wxCount) {
  const std::string_view group = groups[0];
  if (group.empty() || wxCount < 0 || wxCount >= kWxEntries) return false;
  // Where each item ends. The items follow one another, so the ends are all there is to
  // keep; a group of at most ten items of at most seven characters fits in a byte. Left
  // unset: only the ends read are written, and most groups offered here are refused.
  std::uint8_t ends[kWxEntries];
  const int room = kWxEntries - wxCount;
  int n = 0;
  for (std::size_t at = 0; at < group.size();) {
    if (n == room) return false;
    if (findChar(kIntensitySigns, group[at]) != std::string_view::npos) ++at;
    const std::string_view code = leadingCode<wxPhenomena>(group.substr(at));
    if (code.empty()) return false;
    at += code.size();
    ends[n++] = static_cast<std::uint8_t>(at);
  }
  // The sign, when there is one, sits right before its code: each item is one run.
  std::size_t start = 0;
  for (int k = 0; k < n; ++k) {
    setText(m.wxObstruct[wxCount + k], group.substr(start, ends[k] - start));
    start = ends[k];
  }
  wxCount += n;
  ++index;
  return true;
}

}  // namespace skyglean
