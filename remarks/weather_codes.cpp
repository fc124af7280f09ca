// The weather-code table is written once in the header, where the compiler can index
// it; what the decoders rely on is checked here.
#include "remarks/weather_codes.h"

#include "record/text_fields.h"

namespace skyglean {

namespace {

constexpr bool everyCodeFitsRecentWeather() {
  for (const std::string_view code : recentWxCodes) {
    if (code.size() < 2 || code.size() >= sizeof RecentWx{}.recentWeather) return false;
  }
  return true;
}
static_assert(everyCodeFitsRecentWeather(),
              "every weather code has two characters and fits a recentWx entry");

}  // namespace

}  // namespace skyglean
