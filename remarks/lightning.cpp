// Lightning: [frequency] LTG[type letters] [location] [direction], or VCTS.
// The frequency word stands in the group before LTG, already passed over by the walk.
#include <string_view>

#include "lex/numeric.h"
#include "lex/report_code.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

struct LightningWord {
  std::string_view text;
  short DecodedMetar::*flag;
};

constexpr LightningWord kFrequencies[] = {
    {"OCNL", &DecodedMetar::ocnlLtg},
    {"FRQ", &DecodedMetar::frqLtg},
    {"CNS", &DecodedMetar::cnsLtg},
    {"CONS", &DecodedMetar::cnsLtg},  // the continuous lightning of the word in use
};

// Two-letter types written straight after LTG, as in LTGICCG.
constexpr LightningWord kTypes[] = {
    {"CG", &DecodedMetar::cgLtg},
    {"IC", &DecodedMetar::icLtg},
    {"CC", &DecodedMetar::ccLtg},
    {"CA", &DecodedMetar::caLtg},
};

constexpr LightningWord kLocations[] = {
    {"DSNT", &DecodedMetar::dsntLtg},  {"AP", &DecodedMetar::apLtg},
    {"VCY", &DecodedMetar::vcyStnLtg}, {"VC", &DecodedMetar::vcyStnLtg},
    {"OVHD", &DecodedMetar::ovhdLtg},  {"OHD", &DecodedMetar::ovhdLtg},
};

const LightningWord* findWord(const LightningWord* first, const LightningWord* last,
                              std::string_view text) noexcept {
  for (; first != last; ++first) {
    if (first->text == text) return first;
  }
  return nullptr;
}

template <std::size_t N>
const LightningWord* findWord(const LightningWord (&table)[N], std::string_view text) noexcept {
  return findWord(table, table + N, text);
}

}  // namespace

bool parseRmkLightning(Groups groups, DecodedMetar& m, int& index) {
  const std::string_view ltg = groups[0];
  if (ltg.empty()) return false;
  if (ltg == kVicinityThunderstorm) {
    m.ltgWithin5to10 = 1;
    ++index;
    return true;
  }
  if (!ltg.starts_with(kLightningLead)) return false;

  if (const LightningWord* w = findWord(kFrequencies, groups[-1])) m.*(w->flag) = 1;

  // Type letters, two at a time; the first pair that is no type ends the scan.
  for (std::string_view rest = ltg.substr(kLightningLead.size()); rest.size() >= 2;
       rest.remove_prefix(2)) {
    const LightningWord* w = findWord(kTypes, rest.substr(0, 2));
    if (w == nullptr) break;
    m.*(w->flag) = 1;
  }
  ++index;

  const std::string_view next = groups[1];
  if (next.empty()) return true;

  const LightningWord* location = findWord(kLocations, next);
  if (location != nullptr) m.*(location->flag) = 1;

  std::string_view direction = next;
  if (location != nullptr) {
    ++index;
    direction = groups[2];
  }
  if (isCompassDirection(direction)) {
    setText(m.lightningDir, direction);
    ++index;
  }
  return true;
}

}  // namespace skyglean
