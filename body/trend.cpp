// Trend sections: each section's groups are offered to the rows of a small walk, most
// of them the body's own decoders, which write into a scratch record; the section takes
// its values from there once it is read. The observed fields are never written.
#include "body/trend.h"

#include <array>
#include <cstring>

#include "body/body_states.h"
#include "body/decoders.h"
#include "lex/numeric.h"
#include "record/text_fields.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

using body::entriesOf;
using body::Holds;
using body::kFlag;
using body::kOneValue;
using body::passedOverAfter;
using T = TrendSection;

// A section being read: the scratch record the body's decoders write into and the
// section that the trend's own groups go to.
struct Reading {
  DecodedMetar& scratch;
  TrendSection& section;
};

using SectionReader = bool (*)(Groups groups, Reading& r, int& index, int& entry);

// A body decoder, writing into the scratch record.
template <GroupDecoder Decode>
bool scratch(Groups groups, Reading& r, int& index, int& entry) {
  return Decode(groups, r.scratch, index, entry);
}

// FMhhmm, TLhhmm, AThhmm.
template <const std::string_view& Mark, int T::*Hour, int T::*Minute>
bool changeTime(Groups groups, Reading& r, int& index, int& /*entry*/) {
  const std::string_view g = groups[0];
  if (g.size() != kTrendTimeLength || !g.starts_with(Mark) || !allDigits(g.substr(Mark.size()), 4))
    return false;
  const int hour = charsToInt(g.substr(Mark.size()), 2);
  const int minute = charsToInt(g.substr(Mark.size() + 2), 2);
  if (!kChangeHourRange.holds(hour) || !kMinuteRange.holds(minute) ||
      (hour == kEndOfDayHour && minute != 0))
    return false;
  r.section.*Hour = hour;
  r.section.*Minute = minute;
  ++index;
  return true;
}

template <const std::string_view& Word, short T::*Flag>
bool sectionFlag(Groups groups, Reading& r, int& index, int& /*entry*/) {
  if (groups[0] != Word) return false;
  r.section.*Flag = 1;
  ++index;
  return true;
}

// A weather group is kept as coded, once the body's decoder has read it whole.
constexpr std::array<char (T::*)[12], kTrendWeatherGroups> kWeather = {&T::wx1, &T::wx2, &T::wx3};

bool weatherGroup(Groups groups, Reading& r, int& index, int& entry) {
  const std::string_view g = groups[0];
  if (entry < 0 || entry >= kTrendWeatherGroups || g.size() >= sizeof(T::wx1)) return false;
  int items = 0;
  if (!parsePresentWeather(groups, r.scratch, index, items)) return false;
  setText(r.section.*kWeather[static_cast<std::size_t>(entry)], g);
  ++entry;
  return true;
}

struct TrendRow {
  SectionReader read;
  Holds holds;
};

// The groups of a section in the order of the report code. A group goes to the first
// row that takes it; a row that holds one value, or whose entries are full, is passed
// over from then on.
// clang-format off
constexpr TrendRow kTrendRows[] = {
    {changeTime<kFromMark, &T::fromHour, &T::fromMinute>, kOneValue},
    {changeTime<kTillMark, &T::tillHour, &T::tillMinute>, kOneValue},
    {changeTime<kAtMark, &T::atHour, &T::atMinute>,       kOneValue},
    {scratch<parseWind>,                                  kOneValue},
    {scratch<parseCavok>,                                 kOneValue},
    {scratch<parseVisibility>,                            kOneValue},
    {sectionFlag<kNoSignificantWeatherWord, &T::nsw>,     kFlag},
    {weatherGroup,                                        entriesOf(kTrendWeatherGroups)},
    {sectionFlag<kNscWord, &T::nsc>,                       kFlag},
    {scratch<parseVerticalVisibility>,                    kOneValue},
    // A run of layers is read at once; the section keeps the first kTrendLayers.
    {scratch<parseSkyCondition>,                          entriesOf(kTrendLayers)},
};
// clang-format on
constexpr std::size_t kTrendRowCount = std::size(kTrendRows);

// The flat fields of the section's layers, in order.
struct LayerFields {
  char (T::*type)[5];
  char (T::*hgtChar)[4];
  int T::*meters;
  char (T::*phenom)[4];
};
constexpr LayerFields kLayers[kTrendLayers] = {
    {&T::cloud1Type, &T::cloud1HgtChar, &T::cloud1HgtMeters, &T::cloud1Phenom},
    {&T::cloud2Type, &T::cloud2HgtChar, &T::cloud2HgtMeters, &T::cloud2Phenom},
    {&T::cloud3Type, &T::cloud3HgtChar, &T::cloud3HgtMeters, &T::cloud3Phenom},
};

template <std::size_t N>
void copyText(char (&dst)[N], const char (&src)[N]) {
  std::memcpy(dst, src, N);
}

// What the body's decoders left in the scratch record; a field they did not write is
// missing there as in the section.
void takeScratch(const DecodedMetar& s, TrendSection& t) {
  t.windVrb = s.windVrb;
  t.windDir = s.windDir;
  t.windSpeed = s.windSpeed;
  t.windGust = s.windGust;
  copyText(t.windUnits, s.windUnits);
  t.cavok = s.cavok;
  t.vsbyM = s.prevailVsbyM;
  t.vsbyKM = s.prevailVsbyKM;
  t.vsbySM = s.prevailVsbySM;
  t.vertVsby = s.vertVsby;
  for (int k = 0; k < kTrendLayers; ++k) {
    const CloudLayer& layer = s.cloudGroup[k];
    const LayerFields& f = kLayers[k];
    copyText(t.*f.type, layer.cloudType);
    copyText(t.*f.hgtChar, layer.cloudHgtChar);
    t.*f.meters = layer.cloudHgtMeters;
    copyText(t.*f.phenom, layer.otherCldPhenom);
  }
}

bool endsSection(std::string_view g) { return g.empty() || g == kRemarksWord || isTrendWord(g); }

}  // namespace

bool isTrendWord(std::string_view group) noexcept {
  if (group.size() != kBecomingWord.size()) return false;
  for (const std::string_view word : kTrendWords) {
    if (group == word) return true;
  }
  return false;
}

bool parseTrend(Groups groups, DecodedMetar& m, int& index, int& entry) {
  const std::string_view word = groups[0];
  if (entry < 0 || entry >= kTrendSections || !isTrendWord(word)) return false;
  TrendSection& t = m.trend[entry];
  setText(t.kind, word);
  ++entry;
  // NOSIG is the whole section: whatever follows it is not of the section.
  if (word == kNoSignificantChangeWord) {
    ++index;
    return true;
  }

  DecodedMetar scratchRecord;
  initDecodedMetar(scratchRecord);
  Reading r{scratchRecord, t};
  std::array<int, kTrendRowCount> next{};
  RowSet passedOver = 0;
  int at = 1;
  while (!endsSection(groups[at])) {
    const Groups here{groups.items, groups.count, groups.pos + at};
    int moved = 0;
    for (std::size_t k = 0; k < kTrendRowCount; ++k) {
      if (passedOver >> k & 1) continue;
      if (kTrendRows[k].read(here, r, moved, next[k])) {
        if (passedOverAfter(kTrendRows[k].holds, next[k])) passedOver |= RowSet{1} << k;
        break;
      }
    }
    // A group no row takes is skipped.
    at += moved > 0 ? moved : 1;
  }
  takeScratch(r.scratch, t);
  index += at;
  return true;
}

}  // namespace skyglean
