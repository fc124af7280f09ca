// The body walk: every group before "RMK" is offered to the body decoders in the
// fixed order of the report code, one state per kind of group.
#include "body/dcd_metar.h"
#include "body/decoders.h"
#include "lex/group_list.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

using GroupDecoder = bool (*)(std::string_view, DecodedMetar&, int&);
using ListDecoder = bool (*)(Groups, DecodedMetar&, int&);

enum class Step {
  Offer,      // offer the current group to onGroup
  OfferList,  // offer the groups from the current one to onList
  Station,    // like Offer; a refusal before any station was accepted ends the decode
  RvrLoop,    // runway visual ranges, one entry per group
  WxLoop,     // present-weather groups, counted in entries
};

struct BodyState {
  Step step;
  GroupDecoder onGroup;
  ListDecoder onList;
  int next;
};

constexpr int kLastState = 17;
constexpr int kSkip = 99;  // the group has been offered to every decoder

// clang-format off
constexpr BodyState kStates[kLastState + 1] = {
    /*  0 */ {Step::Offer,     parseReportType,      nullptr,                 1},
    /*  1 */ {Step::Station,   parseStationId,       nullptr,                 2},
    /*  2 */ {Step::Offer,     parseNil,             nullptr,                 3},
    /*  3 */ {Step::Offer,     parseCor,             nullptr,                 4},
    /*  4 */ {Step::Offer,     parseObsTime,         nullptr,                 5},
    /*  5 */ {Step::Offer,     parseNil,             nullptr,                 6},
    /*  6 */ {Step::Offer,     parseAuto,            nullptr,                 7},
    /*  7 */ {Step::Offer,     parseCor,             nullptr,                 8},
    /*  8 */ {Step::Offer,     parseWind,            nullptr,                 9},
    /*  9 */ {Step::Offer,     parseVariableWindDir, nullptr,                10},
    /* 10 */ {Step::Offer,     parseCavok,           nullptr,                11},
    /* 11 */ {Step::OfferList, nullptr,              parseVisibility,        12},
    /* 12 */ {Step::RvrLoop,   nullptr,              nullptr,                13},
    /* 13 */ {Step::WxLoop,    nullptr,              nullptr,                15},
    /* 14 */ {Step::OfferList, nullptr,              parsePartialObscuration, 15},
    /* 15 */ {Step::OfferList, nullptr,              parseSkyCondition,      16},
    /* 16 */ {Step::Offer,     parseTemperature,     nullptr,                17},
    /* 17 */ {Step::Offer,     parseAltimeter,       nullptr,            kSkip},
};
// clang-format on

constexpr int kRvrEntries = 12;
constexpr int kWxEntries = 10;

}  // namespace

int DcdMETAR(const char* line, DecodedMetar& m) {
  if (line == nullptr) return kNoLine;
  return DcdMETAR(std::string_view(line), m);
}

int DcdMETAR(std::string_view line, DecodedMetar& m) {
  line = line.substr(0, line.find('\0'));
  initDecodedMetar(m);

  GroupList list;
  splitGroups(line, list);
  // The list read directly, as Groups reads it from position i (any place outside the
  // list is the empty view): the walk asks for the current group at every step.
  const auto groupAt = [&list](int i) {
    return static_cast<unsigned>(i) < static_cast<unsigned>(list.count)
               ? list.items[static_cast<unsigned>(i)]
               : std::string_view{};
  };

  int index = 0;
  int state = 0;
  int resume = 0;
  bool stationSeen = false;

  while (true) {
    const std::string_view group = groupAt(index);
    if (group.empty() || group == "RMK") break;

    if (state > kLastState) {
      state = resume;
      ++index;
      continue;
    }

    const BodyState& s = kStates[state];
    const int here = state;
    state = s.next;
    switch (s.step) {
      case Step::Offer:
        if (s.onGroup(group, m, index)) resume = here;
        break;
      case Step::OfferList:
        if (s.onList(groupsAt(list, index), m, index)) resume = here;
        break;
      case Step::Station:
        if (s.onGroup(group, m, index)) {
          resume = here;
          stationSeen = true;
        } else if (!stationSeen) {
          // Coming back here through the resume state after a station was accepted
          // is not an error: the group goes on to the next state like anywhere else.
          return kNoStation;
        }
        break;
      case Step::RvrLoop:
        for (int entry = 0; entry < kRvrEntries && parseRvr(groupAt(index), m, index, entry);
             ++entry)
          resume = here;
        break;
      case Step::WxLoop: {
        int wxCount = 0;
        while (parsePresentWeather(groupAt(index), m, index, wxCount) && wxCount < kWxEntries) {
          resume = here;
          state = 14;  // partial obscuration follows accepted weather only
        }
        break;
      }
    }
  }

  if (groupAt(index) == "RMK") DcdRemarks(list, m);
  return kDecodeOk;
}

}  // namespace skyglean
