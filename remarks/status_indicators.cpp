// CHINO and VISNO, which name the runway whose sensor is out (the other status,
// sensor and maintenance indicators are one-word flags, in remarks/decoders.h).
#include <cstddef>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

using Location = char (DecodedMetar::*)[6];
constexpr std::size_t kLocationChars = sizeof(DecodedMetar::chinoLoc) - 1;
static_assert(sizeof(DecodedMetar::visnoLoc) - 1 == kLocationChars);

// "RY" and the runway digits; the location field holds five characters, and a longer
// runway group is refused rather than cut to a different runway.
bool isRunwayLocation(std::string_view group) noexcept {
  return group.size() > 2 && group.size() <= kLocationChars && group.substr(0, 2) == "RY" &&
         allDigits(group.substr(2), -1);
}

// KEYWORD RYnn. A keyword followed by something else is consumed on its own and
// stores nothing; a keyword at the end of the report is not touched.
bool withLocation(std::string_view keyword, short DecodedMetar::*flag, Location location,
                  Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != keyword) return false;
  const std::string_view next = groups[1];
  if (next.empty()) return false;
  if (!isRunwayLocation(next)) {
    index += 1;
    return false;
  }
  m.*flag = 1;
  setText(m.*location, next);
  index += 2;
  return true;
}

}  // namespace

bool parseRmkVisno(Groups groups, DecodedMetar& m, int& index) {
  return withLocation(kVisnoKeyword, &DecodedMetar::visno, &DecodedMetar::visnoLoc, groups, m,
                      index);
}

bool parseRmkChino(Groups groups, DecodedMetar& m, int& index) {
  return withLocation(kChinoKeyword, &DecodedMetar::chino, &DecodedMetar::chinoLoc, groups, m,
                      index);
}

}  // namespace skyglean
