// Ice accretion over the past 1, 3 or 6 hours (I1000, I3011, I6022, I1///).
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

constexpr std::string_view kIndeterminate = "///";
constexpr std::size_t kAmountFigures = 3;  // hundredths of an inch

// The lead, then three figures or the slashes of an amount that is indeterminate.
template <const std::string_view& Lead, float DecodedMetar::*Amount,
          short DecodedMetar::*Indeterminate>
bool iceAccretion(std::string_view group, DecodedMetar& m, int& index) {
  if (!group.starts_with(Lead)) return false;
  const std::string_view amount = group.substr(Lead.size());
  if (amount == kIndeterminate) {
    m.*Indeterminate = 1;
  } else if (isFigures(amount, kAmountFigures)) {
    m.*Amount = static_cast<float>(threeFigures(amount) / 100.0);
  } else {
    return false;
  }
  ++index;
  return true;
}

}  // namespace

bool parseRmkIceAccretion1Hr(std::string_view group, DecodedMetar& m, int& index) {
  return iceAccretion<kIceAccretion1HrLead, &DecodedMetar::iceAccretion1Hr,
                      &DecodedMetar::iceAccretion1HrIndeterminate>(group, m, index);
}

bool parseRmkIceAccretion3Hr(std::string_view group, DecodedMetar& m, int& index) {
  return iceAccretion<kIceAccretion3HrLead, &DecodedMetar::iceAccretion3Hr,
                      &DecodedMetar::iceAccretion3HrIndeterminate>(group, m, index);
}

bool parseRmkIceAccretion6Hr(std::string_view group, DecodedMetar& m, int& index) {
  return iceAccretion<kIceAccretion6HrLead, &DecodedMetar::iceAccretion6Hr,
                      &DecodedMetar::iceAccretion6HrIndeterminate>(group, m, index);
}

}  // namespace skyglean
