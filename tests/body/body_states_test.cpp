// The walk through the state table: which states a group is offered to, in which
// order. That a state passed by would have refused the group untouched is held
// against every decoder in the contract tests.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "body/body_states.h"

namespace skyglean {
namespace {

using namespace body;

TEST(BodyStates, EveryStateSeesTheGroupsOfItsKind) {
  // One group of each state's kind, which the walk must offer to that state.
  const std::pair<std::string_view, const char*> cases[] = {
      {"ReportType", "METAR"},
      {"CorBeforeStation", "COR"},
      {"Station", "x"},
      {"NilBeforeTime", "NIL"},
      {"CorBeforeTime", "COR"},
      {"ObsTime", "1756"},
      {"CorAfterTime", "COR"},
      {"Auto", "AUTO"},
      {"NilAfterAuto", "NIL"},
      {"CorAfterAuto", "COR"},
      {"CorAfterTime", "CCA"},
      {"CorAfterAuto", "CCG"},
      {"Wind", "VRB05KT"},
      {"VariableWindDir", "V"},
      {"Cavok", "CAVOK"},
      {"Visibility", "<1/4SM"},
      {"Visibility", "1"},
      {"Rvr", "R04/1200FT"},
      {"Rvr", "R01/5FT"},
      {"PresentWeather", "+TSRA"},
      {"PartialObscuration", "BKN///"},
      {"VerticalVisibility", "VV002"},
      {"SkyCondition", "3CU020"},
      {"Temperature", "/12"},
      {"Temperature", "MM/12"},
      {"Altimeter", "Q1013"},
      {"MinimumVisibility", "1000E"},
      {"WxNotObserved", "//"},
      {"Nsc", "NSC"},
      {"Ncd", "NCD"},
      {"CloudNotObserved", "//////"},
      {"CloudNotObserved", "///011"},
      {"CloudNotObserved", "BKN///"},
      {"RecentWeather", "RETSRA"},
      {"WindShear", "WS"},
      {"ColourState", "BLACKBLU"},
      {"ColourState", "AMB"},
  };
  for (const auto& [state, group] : cases) {
    EXPECT_NE(statesFor(group) & stateBit(stateNamed(state)), 0u) << state << ' ' << group;
  }
}

TEST(BodyStates, ThePartialObscurationStateIsReachedOnlyFromAcceptedWeather) {
  // BKN000 fits the partial-obscuration state, but a walk that passes states by
  // from before it goes on to the sky condition: only accepted weather leads there.
  const RowSet fits = statesFor("BKN000");
  ASSERT_NE(fits & stateBit(stateNamed("PartialObscuration")), 0u);
  EXPECT_EQ(firstFitting(fits, stateNamed("Rvr")), stateNamed("PresentWeather"));  // B may begin BR
  EXPECT_EQ(firstFitting(fits & ~stateBit(stateNamed("PresentWeather")), stateNamed("Rvr")),
            stateNamed("SkyCondition"));
  EXPECT_EQ(firstFitting(fits, stateNamed("PartialObscuration")), stateNamed("PartialObscuration"));
  EXPECT_EQ(firstFitting(statesFor("XX"), stateNamed("PresentWeather")), stateNamed("Temperature"));
  EXPECT_EQ(firstFitting(statesFor("ZZZZZ"), stateNamed("Altimeter")), kDone);
  EXPECT_EQ(firstFitting(statesFor("A2992"), kDone), kDone);
}

}  // namespace
}  // namespace skyglean
