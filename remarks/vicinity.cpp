// Clouds and weather away from the station or overhead: CB DSNT N, TCU ALQDS,
// ACSL NE-SE, CB DSNT N-NE AND SE, TCU 10KM N-NE MOV NE, CB ALQDS AND OHD, SHRA DSNT N.
#include <array>
#include <iterator>
#include <string_view>

#include "lex/code_index.h"
#include "lex/numeric.h"
#include "lex/report_code.h"
#include "record/text_fields.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

constexpr int kEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::vicinity)>);

constexpr std::string_view kDistantWord = "DSNT";
constexpr std::string_view kVicinityWord = "VC";
constexpr std::array<std::string_view, 2> kOverheadWords = {"OHD", "OVHD"};
constexpr std::string_view kAllQuadrants = "ALQDS";
constexpr std::string_view kTowardsWord = "TO";
constexpr std::string_view kAndWord = "AND";
constexpr std::string_view kMovementWord = "MOV";
constexpr std::string_view kKilometres = "KM";
constexpr std::size_t kMostDistanceFigures = 3;

bool isOneOf(std::string_view w, const auto& words) {
  for (const std::string_view x : words) {
    if (w == x) return true;
  }
  return false;
}

// Compass words joined by '-' (N, NE-SE, N-NE-E), short enough for the record.
bool isSector(std::string_view w) {
  if (w.empty() || w.size() >= sizeof VicinityPhenomenon{}.direction) return false;
  for (std::size_t start = 0;;) {
    const std::size_t dash = w.find('-', start);
    if (!isCompassDirection(w.substr(start, dash - start))) return false;
    if (dash == std::string_view::npos) return true;
    start = dash + 1;
  }
}

// A distance in whole kilometres (10KM); -1 for any other group.
int kilometresOf(std::string_view w) {
  if (!w.ends_with(kKilometres)) return -1;
  const std::string_view figures = w.substr(0, w.size() - kKilometres.size());
  if (figures.empty() || figures.size() > kMostDistanceFigures || !allDigits(figures, -1))
    return -1;
  return decimalValue(figures);
}

struct Direction {
  std::string_view location;
  std::string_view direction;
  int distance = MAXINT;
};

}  // namespace

bool parseRmkVicinity(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view type = groups[0];
  if ((!isCodeOf<kVicinityCloudTypes>(type) && !isCodeOf<recentWxCodes>(type)) || entry < 0)
    return false;

  // The directions, each read whole; `end` is the group after the last one. A place
  // word or distance carries on to the directions after it (CB DSNT N AND NE).
  std::array<Direction, kEntries> found;
  int count = 0;
  int end = 1;
  std::string_view location;
  int distance = MAXINT;
  for (int i = 1;;) {
    std::string_view w = groups[i];
    if (w == kDistantWord || w == kVicinityWord) {
      location = w;
      distance = MAXINT;
      w = groups[++i];
    }
    if (const int km = kilometresOf(w); km >= 0) {
      distance = km;
      w = groups[++i];
    }
    if (w == kTowardsWord) w = groups[++i];
    Direction d{location, {}, distance};
    if (isOneOf(w, kOverheadWords)) {
      d = {w, {}, MAXINT};
    } else if (w == kAllQuadrants || isSector(w)) {
      d.direction = w;
    } else {
      break;
    }
    if (count < kEntries) found[static_cast<std::size_t>(count++)] = d;
    end = ++i;
    if (groups[i] != kAndWord) break;
    ++i;
  }
  if (count == 0) return false;

  std::string_view movement;
  if (groups[end] == kMovementWord && isCompassDirection(groups[end + 1])) {
    movement = groups[end + 1];
    end += 2;
  }

  for (int k = 0; k < count && entry < kEntries; ++k, ++entry) {
    const Direction& d = found[static_cast<std::size_t>(k)];
    VicinityPhenomenon& cloud = m.vicinity[entry];
    setText(cloud.phenomenon, type);
    setText(cloud.location, d.location);
    setText(cloud.direction, d.direction);
    setText(cloud.movDir, movement);
    cloud.distance = d.distance;
  }
  index += end;
  return true;
}

}  // namespace skyglean
