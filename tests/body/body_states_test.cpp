// The shape table that lets the body walk pass states by: a group it keeps from a
// state's decoder must be one that decoder refuses without writing anything.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "body/body_states.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

using namespace body;

// Groups of every body kind, some near misses, and every phenomenon code with and
// without an intensity sign.
const std::vector<std::string> kSamples = {
    "METAR",
    "SPECI",
    "KXYZ",
    "K1AB",
    "NIL",
    "COR",
    "AUTO",
    "121756Z",
    "1756Z",
    "1756",
    "121756",
    "27015KT",
    "27015G25KT",
    "VRB05KT",
    "27015MPS",
    "27015KMH",
    "2701500KT",
    "VRB05G15KT",
    "180V240",
    "V240",
    "V",
    "18V24",
    "CAVOK",
    "10SM",
    "1/2SM",
    "M1/4SM",
    "<1/4SM",
    "5KM",
    "9999",
    "0800NE",
    "0850SW",
    "1",
    "12",
    "R04L/1200FT",
    "R22/M0600FT",
    "R04/0600VP6000FT",
    "R26/P6000FT/D",
    "-RA",
    "+TSRA",
    "-SHRA",
    "VCSH",
    "RAXX",
    "FEW000",
    "SCT///",
    "BKN///",
    "BKN000",
    "CLR",
    "SKC",
    "VV002",
    "VV///",
    "BKN020",
    "OVC010TCU",
    "3CU020",
    "5SC040",
    "FEW040TCUBKN070",
    "12/08",
    "M05/M10",
    "MM/12",
    "12/MM",
    "M12/MM",
    "/12",
    "12/",
    "M1/",
    "//",
    "A2992",
    "Q1013",
    "Q1013.2",
    "A29.92",
    "RMKX",
    "XX",
    "////",
    "M",
    "+",
    "-",
    "BCFG",
    "BLDU",
    "BLSA",
    "BLPY",
    "BR",
    "FZBR",
    "VCBR",
    "DRDU",
    "DRSA",
    "DRSN",
    "DZ",
    "DS",
    "FZFG",
    "FZDZ",
    "FZRA",
    "FG",
    "FC",
    "FU",
    "GS",
    "GR",
    "HZ",
    "IC",
    "MIFG",
    "PE",
    "PO",
    "RA",
    "SHRA",
    "SHSN",
    "SHPE",
    "SHGS",
    "SHGR",
    "SN",
    "SG",
    "SQ",
    "SA",
    "SS",
    "TS",
    "VA",
    "VCFG",
    "VCFC",
    "VCSH",
    "VCPO",
    "VCBLDU",
    "VCBLSA",
    "VCBLSN",
};

// The samples, each with its first character replaced by every byte but the blank
// and NUL (which never stand in a group), cut to every length, and with the weather
// codes signed; the corpus's groups when it is there.
std::set<std::string> wideGroupSet() {
  std::set<std::string> groups;
  for (const std::string& sample : kSamples) {
    for (std::size_t len = 1; len <= sample.size(); ++len) groups.insert(sample.substr(0, len));
    for (int c = 1; c < 256; ++c) {
      if (c == ' ') continue;
      std::string g = sample;
      g[0] = static_cast<char>(c);
      groups.insert(g);
    }
    groups.insert("+" + sample);
    groups.insert("-" + sample);
    groups.insert(sample + sample);
  }
  for (const std::string& line : test::corpusLines()) {
    std::istringstream words(line);
    for (std::string g; words >> g;) groups.insert(g);
  }
  return groups;
}

// Runs the decoder of `state` on `fixture`'s first group as the walk would offer it,
// and reports whether it did anything: accepted, moved the index or changed the
// record.
bool decoderActs(int state, const test::GroupFixture& fixture, const DecodedMetar& before) {
  DecodedMetar m = before;
  int index = 0;
  int wxCount = 0;
  bool accepted = false;
  const BodyState& s = kStates[state];
  switch (s.step) {
    case Step::Offer:
    case Step::Station: accepted = s.onGroup(fixture.group(0), m, index); break;
    case Step::OfferList: accepted = s.onList(fixture.at(0), m, index); break;
    case Step::RvrLoop: accepted = parseRvr(fixture.group(0), m, index, 0); break;
    case Step::WxLoop: accepted = parsePresentWeather(fixture.group(0), m, index, wxCount); break;
  }
  return accepted || index != 0 || wxCount != 0 || std::memcmp(&m, &before, sizeof m) != 0;
}

TEST(BodyStates, AStatePassedByWouldHaveRefusedTheGroupUntouched) {
  // A blank record, and one with a whole report in it, so that a write shows even
  // where it puts a field's blank value back.
  const DecodedMetar blank = test::blankRecord();
  DecodedMetar full;
  ASSERT_EQ(DcdMETAR("METAR KXYZ 121756Z 27015G25KT 180V240 1/2SM R04/1200FT -RA FEW000 "
                     "BKN020 12/08 A2992",
                     full),
            kDecodeOk);
  // List decoders read on past the group: try it alone and before groups that
  // could complete it.
  const std::vector<std::string> followers = {"", " 1/2SM", " BKN020", " FEW///", " SCT000"};

  const std::set<std::string> groups = wideGroupSet();
  int passedBy = 0;
  for (const std::string& g : groups) {
    const StateSet fits = statesFor(g);
    for (const std::string& next : followers) {
      const test::GroupFixture fixture(g + next);
      for (int state = 0; state <= kLastState; ++state) {
        if (fits & stateBit(state)) continue;
        ++passedBy;
        EXPECT_FALSE(decoderActs(state, fixture, blank)) << "state " << state << ": " << g << next;
        EXPECT_FALSE(decoderActs(state, fixture, full)) << "state " << state << ": " << g << next;
      }
    }
  }
  // The table does pass states by.
  EXPECT_GT(passedBy, static_cast<int>(groups.size()));
}

TEST(BodyStates, EveryStateSeesTheGroupsOfItsKind) {
  // One group of each state's kind, which the walk must offer to that state.
  const std::pair<int, const char*> cases[] = {
      {0, "METAR"}, {1, "x"},           {2, "NIL"},    {3, "COR"},     {4, "1756"},
      {6, "AUTO"},  {8, "VRB05KT"},     {9, "V"},      {10, "CAVOK"},  {11, "<1/4SM"},
      {11, "1"},    {12, "R04/1200FT"}, {13, "+TSRA"}, {14, "BKN///"}, {15, "3CU020"},
      {16, "/12"},  {16, "MM/12"},      {17, "Q1013"},
  };
  for (const auto& [state, group] : cases) {
    EXPECT_NE(statesFor(group) & stateBit(state), 0u) << state << ' ' << group;
  }
}

TEST(BodyStates, ThePartialObscurationStateIsNeverJumpedTo) {
  // BKN000 fits the partial-obscuration state, but a walk that passes states by
  // from before it goes on to the sky condition: only accepted weather leads there.
  const StateSet fits = statesFor("BKN000");
  ASSERT_NE(fits & stateBit(kPartialObscurationState), 0u);
  EXPECT_EQ(nextFitting(fits, 12), 13);  // B may begin a phenomenon (BR)
  EXPECT_EQ(nextFitting(fits & ~stateBit(13), 12), 15);
  EXPECT_EQ(nextFitting(statesFor("XX"), 13), 16);
  EXPECT_EQ(nextFitting(statesFor("ZZZZZ"), 17), kSkip);
}

}  // namespace
}  // namespace skyglean
