// The weather-code table is written once in the header, where the compiler can index
// it; what the decoders rely on is checked here.
#include "remarks/weather_codes.h"

#include <algorithm>

#include "body/decoders.h"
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

// The begin and end of every kind of present weather can be reported.
static_assert(
    [] {
      for (const std::string_view code : wxPhenomena) {
        if (std::find(recentWxCodes.begin(), recentWxCodes.end(), code) == recentWxCodes.end())
          return false;
      }
      return true;
    }(),
    "every code of the present-weather table is a weather code of the remarks");

}  // namespace

}  // namespace skyglean
