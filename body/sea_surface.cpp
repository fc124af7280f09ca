// The sea surface: W, the temperature in whole degrees Celsius (M for minus, // not
// reported), a slash, then S and the state of the sea (0 to 9) or H and the
// significant wave height in decimetres: W15/S4, W///S4, W12/H17, WM01/H123.
#include "body/decoders.h"
#include "lex/numeric.h"

namespace skyglean {

namespace {

constexpr std::string_view kTempNotReported = "//";
constexpr int kTempDigits = 2;
constexpr std::size_t kMostWaveDigits = 3;

// A run of one to `most` digits (its value) or slashes (MAXINT, not reported) that is
// the whole of `text`.
bool figures(std::string_view text, std::size_t most, int& value) {
  if (text.empty() || text.size() > most) return false;
  if (text.find_first_not_of('/') == std::string_view::npos) {
    value = MAXINT;
    return true;
  }
  if (!allDigits(text, static_cast<int>(text.size()))) return false;
  value = charsToInt(text, static_cast<int>(text.size()));
  return true;
}

}  // namespace

bool parseSeaSurface(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) {
  const std::string_view group = groups[0];
  if (group.size() < kMinSeaSurfaceLength || group[0] != kSeaSurfaceLead) return false;
  std::string_view rest = group.substr(1);
  int temp = MAXINT;
  if (rest.starts_with(kTempNotReported)) {
    rest.remove_prefix(kTempNotReported.size());
  } else {
    const bool minus = rest.starts_with('M');
    if (minus) rest.remove_prefix(1);
    if (rest.size() < std::size_t{kTempDigits} || !allDigits(rest, kTempDigits)) return false;
    temp = charsToInt(rest, kTempDigits);
    if (minus) temp = -temp;
    rest.remove_prefix(kTempDigits);
  }
  if (rest.size() < 3 || rest[0] != '/') return false;
  const char mark = rest[1];
  int value = MAXINT;
  if (mark == kSeaStateMark) {
    if (!figures(rest.substr(2), 1, value)) return false;
  } else if (mark == kWaveHeightMark) {
    if (!figures(rest.substr(2), kMostWaveDigits, value)) return false;
  } else {
    return false;
  }
  m.seaSurfaceTemp = temp;
  (mark == kSeaStateMark ? m.seaState : m.waveHeight) = value;
  ++index;
  return true;
}

}  // namespace skyglean
