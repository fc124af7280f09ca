// Beginning and ending of weather: one group, a weather code, B or E with a time, and
// further letters with their times and further codes (RAB1530E1605, SNE45,
// FZRAE10B25, RAB08E23B50, UPB0658E24FZRAB24).
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "lex/code_index.h"
#include "lex/numeric.h"
#include "record/value_ranges.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

constexpr int kRecentWxEntries = static_cast<int>(std::size(DecodedMetar{}.recentWx));

struct CodeMatch {
  std::string_view code;
  char letter;
};

// Every code followed by B is tried before any code followed by E, each in the order
// of recentWxCodes: the first code+letter that begins the group wins. Only the codes
// that share the group's first two characters are looked at.
std::optional<CodeMatch> matchCode(std::string_view group) noexcept {
  using Index = LeadingPairIndex<recentWxCodes>;
  const Index::Set codes = Index::candidates(group);
  if (codes.empty()) return std::nullopt;
  for (const char letter : {'B', 'E'}) {
    std::optional<CodeMatch> match;
    codes.anyOf([&](std::size_t i) {
      const std::string_view code = recentWxCodes[i];
      if (group.size() <= code.size() || group[code.size()] != letter ||
          !restMatches(group, code)) {
        return false;
      }
      match = CodeMatch{code, letter};
      return true;
    });
    if (match) return match;
  }
  return std::nullopt;
}

struct WxTime {
  bool hasHour = false;
  int hour = 0;
  int minute = 0;
  std::size_t length = 0;  // characters used
};

// hhmm, or else mm; nothing when neither fits, or when the time is none a clock shows
// (RAB2560, RAE75).
std::optional<WxTime> readTime(std::string_view t) noexcept {
  if (t.size() >= 4 && allDigits(t, 4)) {
    const WxTime time{true, charsToInt(t, 2), charsToInt(t.substr(2), 2), 4};
    if (!kHourRange.holds(time.hour) || !kMinuteRange.holds(time.minute)) return std::nullopt;
    return time;
  }
  if (t.size() >= 2 && allDigits(t, 2)) {
    const WxTime time{false, 0, charsToInt(t, 2), 2};
    if (!kMinuteRange.holds(time.minute)) return std::nullopt;
    return time;
  }
  return std::nullopt;
}

void store(const WxTime& time, char letter, RecentWx& entry) noexcept {
  if (letter == 'B') {
    if (time.hasHour) entry.begHour = time.hour;
    entry.begMinute = time.minute;
  } else {
    if (time.hasHour) entry.endHour = time.hour;
    entry.endMinute = time.minute;
  }
}

// A code, its letter and a time at the start of `text`, with what follows them.
struct Start {
  CodeMatch match;
  WxTime time;
  std::string_view rest;
};

std::optional<Start> readStart(std::string_view text) noexcept {
  const std::optional<CodeMatch> match = matchCode(text);
  if (!match) return std::nullopt;
  const std::string_view t = text.substr(match->code.size() + 1);
  const std::optional<WxTime> time = readTime(t);
  if (!time) return std::nullopt;
  return Start{*match, *time, t.substr(time->length)};
}

}  // namespace

// The group is read as phenomena one after another, each a code and one or more
// letters with their times (RAB08E23B50, RAE16RAB18, UPB0658E24FZRAB24). An entry
// holds a phenomenon's begin and its end: a letter whose time the entry already holds,
// or a further phenomenon, goes on in the next entry, so that the times stay in the
// order of the group. Times past the last entry are read and kept nowhere.
bool parseRmkBeginEndWx(Groups groups, DecodedMetar& m, int& recentWxCount) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;
  std::optional<Start> start = readStart(group);
  if (!start) return false;

  while (start) {
    const std::string_view code = start->match.code;
    char letter = start->match.letter;
    WxTime time = start->time;
    std::string_view rest = start->rest;
    bool heldBegin = false;
    bool heldEnd = false;
    while (true) {
      bool& held = letter == 'B' ? heldBegin : heldEnd;
      if (held) {
        ++recentWxCount;
        heldBegin = heldEnd = false;
      }
      held = true;
      if (recentWxCount >= 0 && recentWxCount < kRecentWxEntries) {
        RecentWx& entry = m.recentWx[recentWxCount];
        store(time, letter, entry);
        setText(entry.recentWeather, code);
      }
      // The same phenomenon's next time, or else the next phenomenon.
      if (rest.size() > 1 && (rest[0] == 'B' || rest[0] == 'E')) {
        if (const std::optional<WxTime> next = readTime(rest.substr(1))) {
          letter = rest[0];
          time = *next;
          rest = rest.substr(1 + next->length);
          continue;
        }
      }
      break;
    }
    ++recentWxCount;
    if (rest.empty()) break;
    start = readStart(rest);
  }
  return true;
}

}  // namespace skyglean
