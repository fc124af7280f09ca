// The body walk as one table: the states in the order of the report code, each with
// its decoder, what it keeps of the groups it accepts, the states the walk goes on to,
// and the filter of the groups the decoder can do anything with. Shared by the driver
// and by the tests that hold each filter against its decoder.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "body/decoders.h"
#include "lex/byte_set.h"
#include "lex/numeric.h"

namespace skyglean::body {

enum class State : std::uint8_t {
  ReportType,
  CorBeforeStation,
  Station,
  NilBeforeTime,
  CorBeforeTime,
  ObsTime,
  NilAfterTime,
  Auto,
  CorAfterAuto,
  Wind,
  VariableWindDir,
  Cavok,
  Visibility,
  Rvr,
  PresentWeather,
  PartialObscuration,
  VerticalVisibility,
  SkyCondition,
  Temperature,
  Altimeter,
  Done,  // the group has been offered to every state that could take it
};

inline constexpr std::size_t kStateCount = static_cast<std::size_t>(State::Done);

// How a state offers the groups to its decoder.
enum class Call : std::uint8_t {
  Group,       // the current group
  List,        // the groups from the current one on
  RvrRun,      // one group per runway visual range entry, while the decoder accepts
  WeatherRun,  // one group after the other, counted in wxObstruct entries
  LayerRun,    // the groups from the current one on, counted in cloudGroup entries
};

using GroupDecoder = bool (*)(std::string_view, DecodedMetar&, int&);
using ListDecoder = bool (*)(Groups, DecodedMetar&, int&);
using RvrDecoder = bool (*)(std::string_view, DecodedMetar&, int&, int);
using WeatherDecoder = bool (*)(std::string_view, DecodedMetar&, int&, int&);
using LayerDecoder = bool (*)(Groups, DecodedMetar&, int&, int&);

// A decoder of any of the five kinds; the kind says how the walk calls it.
struct Decoder {
  Call call;
  GroupDecoder onGroup = nullptr;
  ListDecoder onList = nullptr;
  RvrDecoder onRvr = nullptr;
  WeatherDecoder onWeather = nullptr;
  LayerDecoder onLayers = nullptr;

  constexpr Decoder(GroupDecoder d) : call(Call::Group), onGroup(d) {}
  constexpr Decoder(ListDecoder d) : call(Call::List), onList(d) {}
  constexpr Decoder(RvrDecoder d) : call(Call::RvrRun), onRvr(d) {}
  constexpr Decoder(WeatherDecoder d) : call(Call::WeatherRun), onWeather(d) {}
  constexpr Decoder(LayerDecoder d) : call(Call::LayerRun), onLayers(d) {}
};

// What a state keeps of the groups it accepts, which says whether the walk offers it
// another group when it comes back to it through the resume state: a value decoded
// once is never overwritten by a later group.
enum class Keeps : std::uint8_t {
  OneValue,  // the first group's value: once the state has accepted, the walk passes it over
  Flag,      // a marker, which a second one sets again and so changes nothing
  Entries,   // entries filled in order: the state goes on at its next free entry, and once
             // every entry is full the walk passes it over
};

struct Holds {
  Keeps keeps;
  int entries = 0;  // how many entries a Keeps::Entries state fills
};

inline constexpr Holds kOneValue{Keeps::OneValue};
inline constexpr Holds kFlag{Keeps::Flag};
constexpr Holds entriesOf(int n) { return {Keeps::Entries, n}; }

// Whether the walk passes a state over from now on, after it accepted a group and has
// `nextEntry` as its next free entry.
constexpr bool passedOverAfter(const Holds& h, int nextEntry) {
  return h.keeps == Keeps::OneValue || (h.keeps == Keeps::Entries && nextEntry >= h.entries);
}

// The state the walk offers the following group to: after the state refused the
// group, and after it accepted one. Most states go on to the same state either way.
struct Next {
  State refused;
  State accepted;
};

constexpr Next then(State s) { return {s, s}; }

inline constexpr ByteSet kDigitBytes = bytesWhere(isDigit);
inline constexpr ByteSet kLetterBytes = bytesWhere(isAlpha);
inline constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// A time group begins with the tens of its day or, when it has no day, of its hour.
inline constexpr ByteSet kTimeLeadDigits =
    bytesWhere([](char c) { return isDigit(c) && c - '0' <= std::max(kLastDay, kLastHour) / 10; });

// The groups a decoder may accept, or write anything for while refusing: a first
// character and a length. Any other group is refused untouched, so the walk passes
// the state by without the call. A wide net is enough; each decoder still makes its
// own tests.
struct GroupFilter {
  ByteSet first;
  std::size_t minLength = kAnyLength;
  std::size_t maxLength = 0;

  // Both filters' groups (and perhaps more: the first characters and the lengths
  // are joined each on its own).
  constexpr GroupFilter operator|(const GroupFilter& o) const {
    return {first | o.first, minLength < o.minLength ? minLength : o.minLength,
            maxLength > o.maxLength ? maxLength : o.maxLength};
  }
  constexpr bool passes(std::string_view g) const {
    return !g.empty() && first.has(g[0]) && g.size() >= minLength && g.size() <= maxLength;
  }
};

// Groups beginning with one of `first`, of `minLength` to `maxLength` characters.
constexpr GroupFilter startingWith(ByteSet first, std::size_t minLength,
                                   std::size_t maxLength = kAnyLength) {
  return {first, minLength, maxLength};
}

// A word exactly, and any of a list of words or codes.
constexpr GroupFilter word(std::string_view w) { return {byteSet(w[0]), w.size(), w.size()}; }
constexpr GroupFilter oneOf(const auto& words) {
  GroupFilter f;
  for (const std::string_view w : words) f = f | word(w);
  return f;
}

struct BodyState {
  State state;  // the row's own name, in the order of the rows
  Decoder decoder;
  Holds holds;
  Next next;
  GroupFilter filter;
};

// clang-format off
inline constexpr BodyState kStates[] = {
    {State::ReportType,         parseReportType,         kOneValue,
     then(State::CorBeforeStation),
     oneOf(kReportTypes)},
    // A corrected report may say so before its station (METAR COR EGLL ...).
    {State::CorBeforeStation,   parseCor,                kFlag,
     then(State::Station),
     word(kCorWord)},
    // A refused station ends the decode: the station state sees every group, and once
    // it has accepted one it is passed over like any state that holds one value.
    {State::Station,            parseStationId,          kOneValue,
     then(State::NilBeforeTime),
     startingWith(kAnyByte, 1)},
    {State::NilBeforeTime,      parseNil,                kFlag,
     then(State::CorBeforeTime),
     word(kNilWord)},
    {State::CorBeforeTime,      parseCor,                kFlag,
     then(State::ObsTime),
     word(kCorWord)},
    {State::ObsTime,            parseObsTime,            kOneValue,
     then(State::NilAfterTime),
     startingWith(kTimeLeadDigits, kObsTimeMinLength, kObsTimeMaxLength)},
    {State::NilAfterTime,       parseNil,                kFlag,
     then(State::Auto),
     word(kNilWord)},
    {State::Auto,               parseAuto,               kFlag,
     then(State::CorAfterAuto),
     word(kAutoWord)},
    {State::CorAfterAuto,       parseCor,                kFlag,
     then(State::Wind),
     word(kCorWord)},
    {State::Wind,               parseWind,               kOneValue,
     then(State::VariableWindDir),
     startingWith(kDigitBytes | byteSet(kVariableWind[0]), kMinWindLength)},
    {State::VariableWindDir,    parseVariableWindDir,    kOneValue,
     then(State::Cavok),
     startingWith(kDigitBytes | byteSet(kDirectionRangeMark), 1)},
    {State::Cavok,              parseCavok,              kOneValue,
     then(State::Visibility),
     word(kCavokWord)},
    // Whole miles may be one digit, and a unit may follow digits of any number: any
    // group that begins with a digit may be a visibility.
    {State::Visibility,         parseVisibility,         kOneValue,
     then(State::Rvr),
     startingWith(kDigitBytes, 1) | oneOf(kBelowQuarterMile)},
    {State::Rvr,                parseRvr,                entriesOf(kRvrEntries),
     then(State::PresentWeather),
     startingWith(byteSet(kRvrLead), kMinRvrLength)},
    // A group is stored only when it is read whole, as items of a sign and a code:
    // it begins with a sign or a code and is at least a code long. Only accepted
    // weather leads on to the partial obscuration.
    {State::PresentWeather,     parsePresentWeather,     entriesOf(kWxEntries),
     Next{.refused = State::VerticalVisibility, .accepted = State::PartialObscuration},
     startingWith(oneOf(wxPhenomena).first | bytesOf(kIntensitySigns),
                  oneOf(wxPhenomena).minLength)},
    {State::PartialObscuration, parsePartialObscuration, kOneValue,
     then(State::VerticalVisibility),
     oneOf(kPartialObscurations)},
    // A vertical visibility stands in place of the layers: after it the walk goes on
    // to the temperature.
    {State::VerticalVisibility, parseVerticalVisibility, kOneValue,
     Next{.refused = State::SkyCondition, .accepted = State::Temperature},
     startingWith(byteSet(kVerticalVisibility[0]), kVerticalVisibilityLength,
                  kVerticalVisibilityLength)},
    {State::SkyCondition,       parseSkyCondition,       entriesOf(kCloudLayers),
     then(State::Temperature),
     oneOf(kClearSky) | startingWith(oneOf(kLayerCovers).first | kDigitBytes, kLayerLength)},
    {State::Temperature,        parseTemperature,        kOneValue,
     then(State::Altimeter),
     startingWith(kDigitBytes | kLetterBytes | byteSet(kTemperatureSlash), kMinTemperatureLength)},
    {State::Altimeter,          parseAltimeter,          kOneValue,
     then(State::Done),
     startingWith(byteSet(kInchesLead) | byteSet(kHectopascalsLead), kMinAltimeterLength,
                  kMaxAltimeterLength)},
};
// clang-format on

static_assert(std::size(kStates) == kStateCount, "one row per state");
static_assert(
    [] {
      for (std::size_t i = 0; i < kStateCount; ++i) {
        if (static_cast<std::size_t>(kStates[i].state) != i) return false;
        // The walk only moves forwards.
        if (kStates[i].next.refused <= kStates[i].state) return false;
        if (kStates[i].next.accepted <= kStates[i].state) return false;
        // A state that fills entries has some to fill; no other state counts any.
        if ((kStates[i].holds.keeps == Keeps::Entries) != (kStates[i].holds.entries > 0))
          return false;
      }
      return true;
    }(),
    "the rows stand in the order of their states, each going on to a later one");

constexpr const BodyState& row(State s) { return kStates[static_cast<std::size_t>(s)]; }

// A set of states, one bit per state.
using StateSet = std::uint32_t;
static_assert(kStateCount < 32);

constexpr StateSet stateBit(State s) { return StateSet{1} << static_cast<unsigned>(s); }

// Lengths are told apart up to this one; longer groups share its entry.
inline constexpr std::size_t kLongGroup = 16;

struct ShapeIndex {
  std::array<StateSet, 256> byFirst{};
  std::array<StateSet, kLongGroup + 1> byLength{};
  // For each state, itself and every state the walk goes on to from it when it, and
  // every state after it, refuses the group.
  std::array<StateSet, kStateCount + 1> onward{};
};

// The filters turned around: for each first character and each length, the states
// that may take such a group; and the states each state leads on to.
inline constexpr ShapeIndex kShapeIndex = [] {
  ShapeIndex index;
  for (const BodyState& s : kStates) {
    const GroupFilter& f = s.filter;
    for (int c = 0; c < 256; ++c) {
      if (f.first.has(static_cast<char>(c)))
        index.byFirst[static_cast<std::size_t>(c)] |= stateBit(s.state);
    }
    for (std::size_t len = 0; len <= kLongGroup; ++len) {
      // The last entry stands for every length from kLongGroup on.
      const bool fits =
          len == kLongGroup ? f.maxLength >= kLongGroup : len >= f.minLength && len <= f.maxLength;
      if (fits) index.byLength[len] |= stateBit(s.state);
    }
  }
  for (std::size_t i = kStateCount; i-- > 0;) {
    const BodyState& s = kStates[i];
    index.onward[i] = stateBit(s.state) | index.onward[static_cast<std::size_t>(s.next.refused)];
  }
  return index;
}();

static_assert(
    [] {
      for (const BodyState& s : kStates) {
        if (s.filter.minLength > kLongGroup) return false;
        if (s.filter.maxLength != kAnyLength && s.filter.maxLength >= kLongGroup) return false;
      }
      return true;
    }(),
    "the length index tells lengths apart only below kLongGroup");

// The states that may take a group (which is not empty).
inline StateSet statesFor(std::string_view group) {
  const std::size_t len = group.size() < kLongGroup ? group.size() : kLongGroup;
  return kShapeIndex.byFirst[static_cast<unsigned char>(group[0])] & kShapeIndex.byLength[len];
}

// The first state from `from` on, along the walk, that may take a group of the states
// `fits`; Done when there is none. Every state passed by would refuse the group and
// hand it on to its next.
inline State firstFitting(StateSet fits, State from) {
  const StateSet ahead = fits & kShapeIndex.onward[static_cast<std::size_t>(from)];
  return ahead == 0 ? State::Done : static_cast<State>(std::countr_zero(ahead));
}

}  // namespace skyglean::body
