// The body walk as one table: the states in the order of the report code, each with
// its name, the filter of the groups its decoder can do anything with, the decoder,
// what it keeps of the groups it accepts, and the states the walk goes on to when they
// are not the row below. Shared by the driver and by the tests that hold each filter
// against its decoder.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "body/decoders.h"
#include "lex/byte_set.h"
#include "lex/group_filter.h"
#include "lex/numeric.h"

namespace skyglean::body {

// What a state keeps of the groups it accepts, which says whether the walk offers it
// another group when it comes back to it through the resume state: a value decoded
// once is never overwritten by a later group.
enum class Keeps : std::uint8_t {
  OneValue,  // the first group's value: once the state has accepted, the walk passes it over
  Flag,      // a marker, which a second one sets again and so changes nothing
  Entries,   // entries filled in order: the state is offered group after group while it
             // accepts, goes on at its next free entry, and once every entry is full the
             // walk passes it over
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

// The states the walk offers the following group to, by name, after the state refused
// the group and after it accepted one; an empty name is the row below (after the last
// row, the end of the walk). A state that fills entries may go on elsewhere after the
// acceptance that filled its last one; an empty name there is where any acceptance
// leads.
struct Next {
  std::string_view refused = {};
  std::string_view accepted = {};
  std::string_view filled = {};
  bool aside = false;
};

constexpr Next afterRefusal(std::string_view state) { return {state, {}}; }
constexpr Next afterAcceptance(std::string_view state) { return {{}, state}; }

// A state that takes its groups aside decodes groups the walk has always skipped (no
// state below it takes them either), into fields of their own, and then leaves the
// walk where skipping the group would have left it: at the state that accepted last.
// So no other group goes elsewhere than it went before such a state was added,
// wherever the group stands in the report. It is offered one group at a time.
inline constexpr Next kTakenAside{.aside = true};

inline constexpr ByteSet kDigitBytes = bytesWhere(isDigit);
inline constexpr ByteSet kLetterBytes = bytesWhere(isAlpha);

// A time group begins with the tens of its day or, when it has no day, of its hour.
inline constexpr ByteSet kTimeLeadDigits =
    bytesWhere([](char c) { return isDigit(c) && c - '0' <= std::max(kLastDay, kLastHour) / 10; });

// A wind group begins with the hundreds of its direction, or VRB or the slashes of a
// direction not reported.
inline constexpr ByteSet kWindLeads =
    bytesWhere([](char c) { return isDigit(c) && c - '0' <= kWindDirectionRange.most / 100; }) |
    byteSet(kVariableWind[0]) | byteSet(kWindNotReported);

// A row of the walk: the state's name (which the jumps and the tests go by), the groups
// its decoder can take, the decoder, what it keeps, and where the walk goes on.
struct BodyState {
  std::string_view name;
  GroupFilter filter;
  GroupDecoder decode;
  Holds holds;
  Next next = {};
};

// clang-format off
inline constexpr BodyState kStates[] = {
    {"ReportType",         oneOf(kReportTypes),                       parseReportType,         kOneValue},
    // A corrected report may say so before its station (METAR COR EGLL ...).
    {"CorBeforeStation",   word(kCorWord),                            parseCor,                kFlag},
    // A refused station ends the decode: the station state sees every group, and once
    // it has accepted one it is passed over like any state that holds one value.
    {"Station",            startingWith(kAnyByte, 1),                 parseStationId,          kOneValue},
    {"NilBeforeTime",      word(kNilWord),                            parseNil,                kFlag},
    {"CorBeforeTime",      word(kCorWord),                            parseCor,                kFlag},
    {"ObsTime",            startingWith(kTimeLeadDigits, kObsTimeMinLength, kObsTimeMaxLength),
                                                                      parseObsTime,            kOneValue},
    {"NilAfterTime",       word(kNilWord),                            parseNil,                kFlag},
    // COR and NIL may stand on either side of AUTO (COR AUTO, AUTO NIL).
    {"CorAfterTime",       oneOf(kCorrectionWords),                   parseCorrection,         kFlag},
    {"Auto",               word(kAutoWord),                           parseAuto,               kFlag},
    {"NilAfterAuto",       word(kNilWord),                            parseNil,                kFlag},
    {"CorAfterAuto",       oneOf(kCorrectionWords),                   parseCorrection,         kFlag},
    {"Wind",               startingWith(kWindLeads, kMinWindLength),
                                                                      parseWind,               kOneValue},
    {"VariableWindDir",    startingWith(kDigitBytes | byteSet(kDirectionRangeMark), 1),
                                                                      parseVariableWindDir,    kOneValue},
    {"Cavok",              word(kCavokWord),                          parseCavok,              kOneValue},
    // Whole miles may be one digit, and a unit may follow digits of any number: any
    // group that begins with a digit may be a visibility.
    {"Visibility",         startingWith(kDigitBytes | bytesOf(kBelowMarks), 1),
                                                                      parseVisibility,         kOneValue},
    // Groups taken aside between the visibility and the sky condition.
    {"MinimumVisibility",  startingWith(kDigitBytes, kMinVsbyMinLength, kMinVsbyMaxLength),
                                                                      parseMinimumVisibility,  kOneValue, kTakenAside},
    {"Rvr",                startingWith(byteSet(kRvrLead), kMinRvrLength),
                                                                      parseRvr,                entriesOf(kRvrEntries)},
    // Ranges in metres, which the print-out has no lines for.
    {"MetricRvr",          startingWith(byteSet(kRvrLead), kMinMetricRvrLength),
                                                                      parseMetricRvr,          entriesOf(kMetricRvrEntries), kTakenAside},
    {"WxNotObserved",      word(kWxNotObservedWord),                  parseWxNotObserved,      kFlag, kTakenAside},
    // A group is stored only when it is read whole, as items of a sign and a code:
    // it begins with a sign or a code and is at least a code long. Only accepted
    // weather that leaves a free entry leads on to the partial obscuration.
    {"PresentWeather",     startingWith(oneOf(wxPhenomena).first | bytesOf(kIntensitySigns),
                                        oneOf(wxPhenomena).minLength),
                                                                      parsePresentWeather,     entriesOf(kWxEntries),
     {.refused = "VerticalVisibility", .filled = "VerticalVisibility"}},
    // Two amounts, which need not follow one another (-SN FEW000 FG SCT000).
    {"PartialObscuration", oneOf(kPartialObscurations),               parsePartialObscuration, entriesOf(kPartialObscurationEntries)},
    // A vertical visibility stands in place of the layers: after it the walk goes on
    // to the temperature.
    {"VerticalVisibility", startingWith(byteSet(kVerticalVisibility[0]), kVerticalVisibilityLength,
                                        kVerticalVisibilityLength),
                                                                      parseVerticalVisibility, kOneValue,
     afterAcceptance("Temperature")},
    {"SkyCondition",       oneOf(kClearSky) | startingWith(oneOf(kLayerCovers).first | kDigitBytes, kLayerLength),
                                                                      parseSkyCondition,       entriesOf(kCloudLayers)},
    {"Nsc",                word(kNscWord),                            parseNsc,                kFlag, kTakenAside},
    {"Ncd",                word(kNcdWord),                            parseNcd,                kFlag, kTakenAside},
    {"CloudNotObserved",   startingWith(oneOf(kCloudCovers).first | byteSet(kNotObserved[0]), kLayerLength,
                                        kMaxCloudNotObservedLength),
                                                                      parseCloudNotObserved,   entriesOf(kCloudNotObservedEntries),
     kTakenAside},
    {"Temperature",        startingWith(kDigitBytes | kLetterBytes | byteSet(kTemperatureSlash), kMinTemperatureLength),
                                                                      parseTemperature,        kOneValue},
    {"Altimeter",          startingWith(byteSet(kInchesLead) | byteSet(kHectopascalsLead), kMinAltimeterLength,
                                        kMaxAltimeterLength),
                                                                      parseAltimeter,          kOneValue},
    // Groups taken aside after the altimeter, in the order reports carry them.
    {"RecentWeather",      leadOf(kRecentWxLead, kRecentWxLead.size() + oneOf(wxPhenomena).minLength,
                                  kMaxRecentWxLength),
                                                                      parseRecentWeather,      entriesOf(kRecentWxEntries),
     kTakenAside},
    {"WindShear",          word(kWindShearWord),                      parseWindShear,          entriesOf(kWindShearEntries),
     kTakenAside},
    {"SeaSurface",         startingWith(byteSet(kSeaSurfaceLead), kMinSeaSurfaceLength, kMaxSeaSurfaceLength),
                                                                      parseSeaSurface,         kOneValue, kTakenAside},
    {"RunwayState",        startingWith(byteSet(kRunwayStateLead) | kDigitBytes, kMinRunwayStateLength,
                                        kMaxRunwayStateLength),
                                                                      parseRunwayState,        entriesOf(kRunwayStates), kTakenAside},
    {"Rainfall",           leadOf(kRainfallLead, kRainfallLength, kRainfallLength),
                                                                      parseRainfall,           kOneValue, kTakenAside},
    {"ColourState",        oneOf(kColourStates) | leadOf(kBlackWord, kBlackWord.size() + kShortestColourState,
                                                             kBlackWord.size() + kLongestColourState),
                                                                      parseColourState,        entriesOf(kColourStateEntries),
     kTakenAside},
};
// clang-format on

inline constexpr std::size_t kStateCount = std::size(kStates);

// A state is its row's place in kStates; Done, after the last row, stands for the end
// of the walk: the group has been offered to every state that could take it.
enum class State : std::uint8_t {};
inline constexpr State kDone{static_cast<std::uint8_t>(kStateCount)};
static_assert(kStateCount < 64, "a state is one bit of a RowSet, and Done is one more");

constexpr std::size_t placeOf(State s) { return static_cast<std::size_t>(s); }
constexpr const BodyState& row(State s) { return kStates[placeOf(s)]; }
constexpr std::string_view nameOf(State s) { return s == kDone ? "Done" : row(s).name; }

// The state of a name; a name no row has does not compile where a constant is needed.
constexpr State stateNamed(std::string_view name) {
  for (std::size_t i = 0; i < kStateCount; ++i) {
    if (kStates[i].name == name) return static_cast<State>(i);
  }
  throw "no body state has this name";
}

inline constexpr State kFirstState{0};
// A refusal in the station state ends the decode.
inline constexpr State kStationState = stateNamed("Station");

// The next states of each row, its names resolved.
struct NextStates {
  State refused;
  State accepted;
  State filled;
  bool aside;
};

inline constexpr std::array<NextStates, kStateCount> kNext = [] {
  std::array<NextStates, kStateCount> next{};
  for (std::size_t i = 0; i < kStateCount; ++i) {
    const Next& n = kStates[i].next;
    const State below{static_cast<std::uint8_t>(i + 1)};
    const State accepted = n.accepted.empty() ? below : stateNamed(n.accepted);
    next[i] = {n.refused.empty() ? below : stateNamed(n.refused), accepted,
               n.filled.empty() ? accepted : stateNamed(n.filled), n.aside};
  }
  return next;
}();

static_assert(
    [] {
      for (std::size_t i = 0; i < kStateCount; ++i) {
        // The walk only moves forwards.
        if (placeOf(kNext[i].refused) <= i || placeOf(kNext[i].accepted) <= i ||
            placeOf(kNext[i].filled) <= i)
          return false;
        // Only a state that fills entries has a last one to fill.
        if (!kStates[i].next.filled.empty() && kStates[i].holds.keeps != Keeps::Entries)
          return false;
        // A state that takes its groups aside goes on from the state that accepted last.
        if (kStates[i].next.aside &&
            (!kStates[i].next.accepted.empty() || !kStates[i].next.filled.empty()))
          return false;
        // A state that fills entries has some to fill; no other state counts any.
        if ((kStates[i].holds.keeps == Keeps::Entries) != (kStates[i].holds.entries > 0))
          return false;
        for (std::size_t j = 0; j < i; ++j) {
          if (kStates[j].name == kStates[i].name) return false;
        }
      }
      return true;
    }(),
    "each state has a name of its own and goes on to a later one");

// The states the walk can come to from the first, after refusals and acceptances.
inline constexpr RowSet kReachable = [] {
  RowSet reached = 1;
  for (std::size_t i = 0; i < kStateCount; ++i) {
    if ((reached >> i & 1) == 0) continue;
    for (const State s : {kNext[i].refused, kNext[i].accepted, kNext[i].filled}) {
      if (s != kDone) reached |= RowSet{1} << placeOf(s);
      if (kNext[i].aside) break;  // its acceptances lead where the walk was
    }
  }
  return reached;
}();

static_assert(kReachable == (RowSet{1} << kStateCount) - 1,
              "every state can be reached from the first: a row that a jump of the rows "
              "before it leaves out is never offered a group");

constexpr RowSet stateBit(State s) { return RowSet{1} << placeOf(s); }

// The states that take groups aside. None of them is offered a group after the first
// trend word: what follows it is forecast, and the printed states, which read on as
// they always have, are the only ones that still look at it.
inline constexpr RowSet kAsideStates = [] {
  RowSet aside = 0;
  for (std::size_t i = 0; i < kStateCount; ++i) {
    if (kNext[i].aside) aside |= RowSet{1} << i;
  }
  return aside;
}();

// The filters turned around, and for each state itself and every state the walk goes
// on to from it when it, and every state after it, refuses the group.
inline constexpr FilterIndex kStateIndex = filterIndex(kStates);

inline constexpr std::array<RowSet, kStateCount + 1> kOnward = [] {
  std::array<RowSet, kStateCount + 1> onward{};
  for (std::size_t i = kStateCount; i-- > 0;) {
    onward[i] = (RowSet{1} << i) | onward[placeOf(kNext[i].refused)];
  }
  return onward;
}();

// The states that may take a group (which is not empty).
inline RowSet statesFor(std::string_view group) { return kStateIndex.rowsFor(group); }

// The first state from `from` on, along the walk, that may take a group of the states
// `fits`; Done when there is none. Every state passed by would refuse the group and
// hand it on to its next.
inline State firstFitting(RowSet fits, State from) {
  const RowSet ahead = fits & kOnward[placeOf(from)];
  return ahead == 0 ? kDone : static_cast<State>(std::countr_zero(ahead));
}

}  // namespace skyglean::body
