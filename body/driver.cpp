// The body walk: every group before "RMK" is offered to the body decoders in the
// fixed order of the report code, one state per kind of group.
#include <type_traits>

#include "body/body_states.h"
#include "body/decoders.h"
#include "lex/group_list.h"
#include "remarks/decoders.h"
#include "skyglean/decode.h"

namespace skyglean {

namespace {

using namespace body;

constexpr int kRvrEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::rvr)>);
constexpr int kWxEntries = static_cast<int>(std::extent_v<decltype(DecodedMetar::wxObstruct)>);

}  // namespace

int DcdMETAR(const char* line, DecodedMetar& m) {
  if (line == nullptr) return kNoLine;
  return DcdMETAR(std::string_view(line), m);
}

int DcdMETAR(std::string_view line, DecodedMetar& m) {
  initDecodedMetar(m);

  GroupList list;
  splitReportLine(line, list);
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

    // The group goes from state to state until a decoder moves the index on or
    // every state has refused it. A state whose decoder cannot take the group is
    // passed by without the call, and so is every one after it up to the next that
    // can: the group's shape is looked up once.
    const StateSet fits = statesFor(group);
    const int at = index;
    while (true) {
      if (state > kLastState) break;
      if ((fits & stateBit(state)) == 0) {
        state = nextFitting(fits, state);
        if (state > kLastState) break;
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
            state = kPartialObscurationState;  // follows accepted weather only
          }
          break;
        }
      }
      if (index != at) break;
    }
  }

  if (groupAt(index) == "RMK") DcdRemarks(list, m);
  return kDecodeOk;
}

}  // namespace skyglean
