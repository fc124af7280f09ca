// CHINO and VISNO, which may name the runway or the direction whose sensor is out (the other
// status, sensor and maintenance indicators are one-word flags, in remarks/decoders.h).
#include <cstddef>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

using Location = char (DecodedMetar::*)[7];
constexpr std::size_t kLocationChars = sizeof(DecodedMetar::chinoLoc) - 1;
static_assert(sizeof(DecodedMetar::visnoLoc) - 1 == kLocationChars);

// The two ways a runway is named, RY11 and RWY04R: the lead, then digits and perhaps
// the letter of one of parallel runways.
constexpr std::string_view kRunwayLeads[] = {kRunwayLead, kRunwayWordLead};
constexpr std::string_view kParallelRunways = "LRC";

// A runway that fits the location field; a longer runway group is refused rather
// than cut to a different runway.
bool isRunwayLocation(std::string_view group) noexcept {
  if (group.size() > kLocationChars) return false;
  for (const std::string_view lead : kRunwayLeads) {
    if (!group.starts_with(lead)) continue;
    std::string_view number = group.substr(lead.size());
    if (!number.empty() && findChar(kParallelRunways, number.back()) != std::string_view::npos)
      number.remove_suffix(1);
    return !number.empty() && allDigits(number, -1);
  }
  return false;
}

// KEYWORD, then a runway (RY11, RWY15) or a compass direction (N, NE) where the
// sensor's site is given. The keyword alone sets the flag and leaves the group behind
// it, whatever it is, to the remarks after it (VISNO $).
bool withLocation(std::string_view keyword, short DecodedMetar::*flag, Location location,
                  Groups groups, DecodedMetar& m, int& index) {
  if (groups[0] != keyword) return false;
  m.*flag = 1;
  const std::string_view next = groups[1];
  if (isRunwayLocation(next) || isCompassDirection(next)) {
    setText(m.*location, next);
    index += 2;
  } else {
    index += 1;
  }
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
