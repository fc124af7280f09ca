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
constexpr std::string_view kRemarks = "RMK";  // ends the body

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
  State state = State::ReportType;   // the next state to offer the current group to
  State resume = State::ReportType;  // the state that accepted a group last
  bool stationSeen = false;

  // Each pass offers the current group to the next state that may take it. A state
  // whose filter the group does not pass is passed by without the call: its decoder
  // would refuse the group untouched and hand it on to the next state.
  while (true) {
    const std::string_view group = groupAt(index);
    if (group.empty() || group == kRemarks) break;

    state = firstFitting(statesFor(group), state);
    if (state == State::Done) {
      // Every state refused the group, or the altimeter took the one before it: the
      // group is skipped and the walk takes up again where it last succeeded.
      state = resume;
      ++index;
      continue;
    }

    const BodyState& s = row(state);
    const Decoder& d = s.decoder;
    state = s.next;
    switch (d.call) {
      case Call::Group:
        if (d.onGroup(group, m, index)) {
          resume = s.state;
          stationSeen = stationSeen || s.state == State::Station;
        } else if (s.state == State::Station && !stationSeen) {
          // Coming back here through the resume state after a station was accepted is
          // not an error: the group goes on to the next state like anywhere else.
          return kNoStation;
        }
        break;
      case Call::List:
        if (d.onList(groupsAt(list, index), m, index)) resume = s.state;
        break;
      case Call::RvrRun:
        for (int entry = 0; entry < kRvrEntries && d.onRvr(groupAt(index), m, index, entry);
             ++entry)
          resume = s.state;
        break;
      case Call::WeatherRun: {
        int wxCount = 0;
        while (d.onWeather(groupAt(index), m, index, wxCount) && wxCount < kWxEntries) {
          resume = s.state;
          state = State::PartialObscuration;  // follows accepted weather only
        }
        break;
      }
    }
  }

  if (groupAt(index) == kRemarks) DcdRemarks(list, m);
  return kDecodeOk;
}

}  // namespace skyglean
