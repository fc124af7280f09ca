// Present weather: a group is a run of items, each an optional intensity sign and one
// phenomenon code, e.g. +TSRA (two items, +TS and RA) or -SHRA (one item).
#include <algorithm>

#include "body/decoders.h"
#include "lex/code_index.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

static_assert(std::none_of(wxPhenomena.begin(), wxPhenomena.end(),
                           [](std::string_view code) { return code.empty(); }));

}  // namespace

bool parsePresentWeather(std::string_view group, DecodedMetar& m, int& index, int& wxCount) {
  if (group.empty()) return false;
  std::string_view rest = group;
  while (wxCount >= 0 && wxCount < kWxEntries) {
    std::size_t itemStart = 0;
    if (!rest.empty() && findChar(kIntensitySigns, rest[0]) != std::string_view::npos)
      itemStart = 1;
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
