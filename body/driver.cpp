// The body walk: every group before "RMK" is offered to the body decoders in the
// fixed order of the report code, one state per kind of group.
#include <array>

#include "body/body_states.h"
#include "body/decoders.h"
#include "body/trend.h"
#include "lex/group_list.h"
#include "remarks/decoders.h"
#include "skyglean/decode.h"

namespace skyglean {

namespace {

using namespace body;

}  // namespace

DecodeStatus DcdMETAR(const char* line, DecodedMetar& m) {
  if (line == nullptr) return kNoLine;
  return DcdMETAR(std::string_view(line), m);
}

DecodeStatus DcdMETAR(std::string_view line, DecodedMetar& m) {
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
  State state = kFirstState;   // the next state to offer the current group to
  State resume = kFirstState;  // the state that accepted a group last
  // The states the walk passes over from now on: each that holds one value and has
  // accepted a group, and each whose entries are all full.
  RowSet passedOver = 0;
  // The next free entry of each state that fills entries.
  std::array<int, kStateCount> nextEntry{};
  int trendSection = 0;  // the next free trend entry

  // Each pass offers the current group to the next state that may take it. A state
  // whose filter the group does not pass is passed by without the call: its decoder
  // would refuse the group untouched and hand it on to the next state.
  while (true) {
    const std::string_view group = groupAt(index);
    if (group.empty() || group == kRemarksWord) break;

    state = firstFitting(statesFor(group) & ~passedOver, state);
    if (state == kDone) {
      // Every state refused the group, or the altimeter took the one before it: the
      // group is skipped and the walk takes up again where it last succeeded. A trend
      // word, which every state refuses, begins a trend section, read into the next
      // trend entry with a scratch record of its own. The walk still goes on over the
      // section's groups as it always has: after a temperature or an altimeter no state
      // takes them, but a report without either may still have one that does.
      // The states that take groups aside are passed over from the first trend word on,
      // so that no group of a section reaches a field of the observation they fill.
      if (isTrendWord(group)) {
        passedOver |= kAsideStates;
        if (trendSection < kTrendSections) {
          int sectionIndex = index;
          parseTrend(groupsAt(list, index), m, sectionIndex, trendSection);
        }
      }
      state = resume;
      ++index;
      continue;
    }

    const BodyState& s = row(state);
    int& entry = nextEntry[placeOf(state)];
    // A state that fills entries is offered group after group while it accepts and has
    // a free entry; any other state one group, and so is one that takes groups aside:
    // the group after it goes through the walk as it would after a skipped group.
    const NextStates& next = kNext[placeOf(state)];
    bool accepted = false;
    while (s.decode(groupsAt(list, index), m, index, entry)) {
      accepted = true;
      if (s.holds.keeps != Keeps::Entries || entry >= s.holds.entries || next.aside) break;
    }
    if (!accepted) {
      // The station state is passed over once it has accepted: a refusal there means
      // the report has no station.
      if (state == kStationState) return kNoStation;
      state = next.refused;
      continue;
    }
    const bool full = passedOverAfter(s.holds, entry);
    if (full) passedOver |= stateBit(state);
    if (next.aside) {
      state = resume;
      continue;
    }
    resume = state;
    state = full ? next.filled : next.accepted;
  }

  // The remarks begin after the group the walk stopped at. A report without remarks
  // may still end in the maintenance indicator, which the body states do not take.
  if (groupAt(index) == kRemarksWord) {
    DcdRemarks(list, index + 1, m);
  } else if (groupAt(list.count - 1) == kMaintenanceKeyword) {
    m.dollarSign = 1;
  }
  return kDecodeOk;
}

}  // namespace skyglean
