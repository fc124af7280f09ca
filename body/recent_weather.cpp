// Recent weather after the altimeter: RE and the weather of the hour before, coded
// as present weather without a sign (REDZ, RETSRA, RERASN), or RE// when it was not
// observable.
#include "body/decoders.h"
#include "lex/code_index.h"

namespace skyglean {

namespace {

// The text is a run of present-weather codes, one after another.
bool allWeatherCodes(std::string_view text) {
  while (!text.empty()) {
    const std::string_view code = leadingCode<wxPhenomena>(text);
    if (code.empty()) return false;
    text.remove_prefix(code.size());
  }
  return true;
}

}  // namespace

// One group into recentWxCodes[entry]: the text after RE, which the field holds whole.
bool parseRecentWeather(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view group = groups[0];
  if (!group.starts_with(kRecentWxLead) || entry < 0 || entry >= kRecentWxEntries) return false;
  const std::string_view codes = group.substr(kRecentWxLead.size());
  if (codes.empty() || (codes != kWxNotObservedWord && !allWeatherCodes(codes))) return false;
  if (!setText(m.recentWxCodes[entry], codes)) return false;
  ++index;
  ++entry;
  return true;
}

}  // namespace skyglean
