// The walk through the state table: which states a group is offered to, in which
// order. That a state passed by would have refused the group untouched is held
// against every decoder in the contract tests.
#include <gtest/gtest.h>

#include <utility>

#include "body/body_states.h"

namespace skyglean {
namespace {

using namespace body;

TEST(BodyStates, EveryStateSeesTheGroupsOfItsKind) {
  // One group of each state's kind, which the walk must offer to that state.
  const std::pair<State, const char*> cases[] = {
      {State::ReportType, "METAR"},
      {State::CorBeforeStation, "COR"},
      {State::Station, "x"},
      {State::NilBeforeTime, "NIL"},
      {State::CorBeforeTime, "COR"},
      {State::ObsTime, "1756"},
      {State::Auto, "AUTO"},
      {State::Wind, "VRB05KT"},
      {State::VariableWindDir, "V"},
      {State::Cavok, "CAVOK"},
      {State::Visibility, "<1/4SM"},
      {State::Visibility, "1"},
      {State::Rvr, "R04/1200FT"},
      {State::Rvr, "R01/5FT"},
      {State::PresentWeather, "+TSRA"},
      {State::PartialObscuration, "BKN///"},
      {State::VerticalVisibility, "VV002"},
      {State::SkyCondition, "3CU020"},
      {State::Temperature, "/12"},
      {State::Temperature, "MM/12"},
      {State::Altimeter, "Q1013"},
  };
  for (const auto& [state, group] : cases) {
    EXPECT_NE(statesFor(group) & stateBit(state), 0u) << static_cast<int>(state) << ' ' << group;
  }
}

TEST(BodyStates, ThePartialObscurationStateIsReachedOnlyFromAcceptedWeather) {
  // BKN000 fits the partial-obscuration state, but a walk that passes states by
  // from before it goes on to the sky condition: only accepted weather leads there.
  const StateSet fits = statesFor("BKN000");
  ASSERT_NE(fits & stateBit(State::PartialObscuration), 0u);
  EXPECT_EQ(firstFitting(fits, State::Rvr), State::PresentWeather);  // B may begin BR
  EXPECT_EQ(firstFitting(fits & ~stateBit(State::PresentWeather), State::Rvr), State::SkyCondition);
  EXPECT_EQ(firstFitting(fits, State::PartialObscuration), State::PartialObscuration);
  EXPECT_EQ(firstFitting(statesFor("XX"), State::PresentWeather), State::Temperature);
  EXPECT_EQ(firstFitting(statesFor("ZZZZZ"), State::Altimeter), State::Done);
  EXPECT_EQ(firstFitting(statesFor("A2992"), State::Done), State::Done);
}

}  // namespace
}  // namespace skyglean
