// Trend sections of the body: NOSIG, or BECMG or TEMPO followed by the times of the
// change (FMhhmm, TLhhmm, AThhmm) and the wind, visibility, weather and cloud groups
// forecast for it. A section's groups are read with the body's own decoders into a
// scratch record: reading a section writes its trend entry and no observed field.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "lex/group_decoder.h"
#include "lex/group_list.h"
#include "record/value_ranges.h"
#include "skyglean/decoded_metar.h"

namespace skyglean {

inline constexpr std::string_view kBecomingWord = "BECMG";
inline constexpr std::string_view kTemporaryWord = "TEMPO";
inline constexpr std::string_view kNoSignificantChangeWord = "NOSIG";
inline constexpr std::string_view kTrendWords[] = {kBecomingWord, kTemporaryWord,
                                                   kNoSignificantChangeWord};
inline constexpr int kTrendSections =
    static_cast<int>(std::extent_v<decltype(DecodedMetar::trend)>);

// The times of a change: a mark and hhmm, the hour up to 24 for the end of the day
// (TL2400).
inline constexpr std::string_view kFromMark = "FM";
inline constexpr std::string_view kTillMark = "TL";
inline constexpr std::string_view kAtMark = "AT";
inline constexpr std::size_t kTrendTimeLength = 6;  // FMhhmm
inline constexpr int kEndOfDayHour = kChangeHourRange.most;

// The end of the weather, which only a section forecasts (no significant cloud, NSC,
// is a word of the observation too: kNscWord).
inline constexpr std::string_view kNoSignificantWeatherWord = "NSW";

// How many weather groups and layers a section keeps.
inline constexpr int kTrendWeatherGroups = 3;
inline constexpr int kTrendLayers = 3;

bool isTrendWord(std::string_view group) noexcept;

// One section into trend[entry] (entry 0 to kTrendSections - 1): the trend word at
// groups[0] and every group after it up to the next trend word, "RMK" or the end. Groups
// of the section that no reader takes are skipped. Refuses any group but a trend word.
bool parseTrend(Groups groups, DecodedMetar& m, int& index, int& entry);

}  // namespace skyglean
