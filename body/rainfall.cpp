// Rainfall in the 10 minutes before the observation and since 9 a.m. local time
// (RF00.2/011.2, RF00.0////./).
#include <string_view>

#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

// An amount of `whole` figures and tenths; its slashes and point when it is missing
// (///./) leave it so.
enum class Amount { Given, Missing, NotAnAmount };

Amount amountOf(std::string_view text, std::size_t whole, float& mm) {
  if (const int tenths = tenthsOf(text, whole); tenths >= 0) {
    mm = static_cast<float>(tenths / 10.0);
    return Amount::Given;
  }
  if (text.size() != whole + 2 || text[whole] != '.') return Amount::NotAnAmount;
  for (const char c : text) {
    if (c != '/' && c != '.') return Amount::NotAnAmount;
  }
  return Amount::Missing;
}

constexpr std::size_t kTenMinuteFigures = 2;
constexpr std::size_t kSinceNineFigures = 3;

}  // namespace

bool parseRainfall(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() != kRainfallLength || !group.starts_with(kRainfallLead)) return false;
  const std::string_view amounts = group.substr(kRainfallLead.size());
  constexpr std::size_t kSlash = kTenMinuteFigures + 2;
  if (amounts[kSlash] != '/') return false;
  float tenMinutes = MISSING_FLOAT;
  float sinceNine = MISSING_FLOAT;
  const Amount first = amountOf(amounts.substr(0, kSlash), kTenMinuteFigures, tenMinutes);
  const Amount second = amountOf(amounts.substr(kSlash + 1), kSinceNineFigures, sinceNine);
  if (first == Amount::NotAnAmount || second == Amount::NotAnAmount ||
      (first == Amount::Missing && second == Amount::Missing))
    return false;
  m.rainfall10Min = tenMinutes;
  m.rainfallSince9 = sinceNine;
  ++index;
  return true;
}

}  // namespace skyglean
