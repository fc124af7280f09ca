// Beginning and ending of weather: one group, a weather code, B or E with a time, and
// optionally the other letter with a second time (RAB1530E1605, SNE45, FZRAE10B25).
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "lex/code_index.h"
#include "lex/numeric.h"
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

// hhmm, or else mm; nothing when neither fits.
std::optional<WxTime> readTime(std::string_view t) noexcept {
  if (t.size() >= 4 && allDigits(t, 4)) {
    return WxTime{true, charsToInt(t, 2), charsToInt(t.substr(2), 2), 4};
  }
  if (t.size() >= 2 && allDigits(t, 2)) return WxTime{false, 0, charsToInt(t, 2), 2};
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

}  // namespace

bool parseRmkBeginEndWx(Groups groups, DecodedMetar& m, int recentWxCount) {
  const std::string_view group = groups[0];
  if (group.empty()) return false;
  const std::optional<CodeMatch> match = matchCode(group);
  if (!match) return false;

  const std::string_view t = group.substr(match->code.size() + 1);
  if (t.empty()) return false;
  const std::optional<WxTime> first = readTime(t);
  if (!first) return false;

  const char other = match->letter == 'B' ? 'E' : 'B';
  std::optional<WxTime> second;
  if (t.size() > first->length && t[first->length] == other) {
    second = readTime(t.substr(first->length + 1));
  }

  // A remark beyond the entries of recentWx is accepted and kept nowhere.
  if (recentWxCount < 0 || recentWxCount >= kRecentWxEntries) return true;
  RecentWx& entry = m.recentWx[recentWxCount];
  store(*first, match->letter, entry);
  if (second) store(*second, other, entry);
  setText(entry.recentWeather, match->code);
  return true;
}

}  // namespace skyglean
