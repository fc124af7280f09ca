// Report-status, sensor-status and maintenance indicators: one-word remarks that
// raise one flag each, and CHINO / VISNO, which name the runway whose sensor is out.
#include <cstddef>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

struct OneWordIndicator {
  std::string_view keyword;
  short DecodedMetar::*flag;
};

enum Indicator : std::size_t { kNoSpeci, kLast, kPwino, kFzrano, kTsno, kDollar, kRvrno, kPno };

constexpr OneWordIndicator kOneWordIndicators[] = {
    {kNoSpeciKeyword, &DecodedMetar::noSpeci},         // no special reports are issued
    {kLastKeyword, &DecodedMetar::last},               // last report of the station's day
    {kPwinoKeyword, &DecodedMetar::pwino},             // present-weather sensor out
    {kFzranoKeyword, &DecodedMetar::fzrano},           // freezing-rain sensor out
    {kTsnoKeyword, &DecodedMetar::tsno},               // lightning sensor out
    {kMaintenanceKeyword, &DecodedMetar::dollarSign},  // station needs maintenance
    {kRvrnoKeyword, &DecodedMetar::rvrNo},             // runway visual range not available
    {kPnoKeyword, &DecodedMetar::pno},                 // precipitation amount not available
};

// The keyword is the whole group: PNOX or $$ is not an indicator.
bool oneWord(Indicator which, std::string_view group, DecodedMetar& m, int& index) {
  const OneWordIndicator& indicator = kOneWordIndicators[which];
  if (group != indicator.keyword) return false;
  m.*indicator.flag = 1;
  index += 1;
  return true;
}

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

bool parseRmkNoSpeci(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kNoSpeci, group, m, index);
}

bool parseRmkLast(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kLast, group, m, index);
}

bool parseRmkPwino(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kPwino, group, m, index);
}

bool parseRmkFzrano(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kFzrano, group, m, index);
}

bool parseRmkTsno(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kTsno, group, m, index);
}

bool parseRmkMaintIndicator(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kDollar, group, m, index);
}

bool parseRmkRvrno(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kRvrno, group, m, index);
}

bool parseRmkPno(std::string_view group, DecodedMetar& m, int& index) {
  return oneWord(kPno, group, m, index);
}

bool parseRmkVisno(Groups groups, DecodedMetar& m, int& index) {
  return withLocation(kVisnoKeyword, &DecodedMetar::visno, &DecodedMetar::visnoLoc, groups, m,
                      index);
}

bool parseRmkChino(Groups groups, DecodedMetar& m, int& index) {
  return withLocation(kChinoKeyword, &DecodedMetar::chino, &DecodedMetar::chinoLoc, groups, m,
                      index);
}

}  // namespace skyglean
