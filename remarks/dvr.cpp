// Dispatch visual range: "DVR/" then one value or a variable range, marked M (below
// the lowest reportable value) or P (above the highest), and "FT", in one group.
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// A range not reported is coded as slashes (DVR/////FT): it stays missing rather than
// reading as 0 feet.
int spanValue(std::string_view span) {
  if (findChar(span, '/') != std::string_view::npos) return MAXINT;
  return charsToInt(span, static_cast<int>(span.size()));
}

// A bound of a variable range may carry its own M or P in front.
int boundValue(std::string_view bound) {
  if (!bound.empty() && (bound[0] == 'M' || bound[0] == 'P')) bound.remove_prefix(1);
  return spanValue(bound);
}

}  // namespace

bool parseRmkDvr(std::string_view group, DecodedMetar& m, int& index) {
  if (group.size() <= kDvrLead.size() || !group.starts_with(kDvrLead)) return false;
  if (group[kDvrLead.size()] != '/') {
    // Passed over: the group behind it is then skipped by the walk as well.
    index += 1;
    return false;
  }
  if (group.size() < 6 || group.substr(group.size() - 2) != "FT") return false;

  // From the slash on; the end is where "FT" begins ("DVR/FT" leaves nothing).
  const std::string_view afterSlash = group.substr(kDvrLead.size() + 1);
  const std::string_view value = afterSlash.substr(0, afterSlash.size() - 2);
  const bool above = afterSlash.find('P') != std::string_view::npos;
  const bool below = afterSlash.find('M') != std::string_view::npos;
  if (above) m.dvr.aboveMaxDvr = 1;
  if (below) m.dvr.belowMinDvr = 1;

  const std::size_t v = value.find('V');
  if (v != std::string_view::npos) {
    m.dvr.vrblVisRange = 1;
    m.dvr.minVisRange = boundValue(value.substr(0, v));
    m.dvr.maxVisRange = boundValue(value.substr(v + 1));
  } else {
    // A marked single value is read from its second character on, wherever the
    // marker stood.
    const bool marked = (above || below) && !value.empty();
    m.dvr.visRange = spanValue(marked ? value.substr(1) : value);
  }
  index += 1;
  return true;
}

}  // namespace skyglean
