// The body walk passes a state by, without calling its decoder, when the group does
// not pass the state's filter. That is only right if the decoder, called alone, would
// have refused the group and left the index and the record as they were. These tests
// hold every row's filter against its decoder, over real groups altered every way
// and over generated ones, and show that each filter is no wider than the groups
// found here require: narrowing it by one character or one length would let one of
// them be passed by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// Groups of every body kind and near misses around them.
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
    "36010KT",
    "///05KT",
    "280//KT",
    "09010G//KT",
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
    "R17/P2000N",
    "R08/0750U",
    "R16/0550",
    "R24L/M0600VP1000U",
    "R24/0600V1000D",
    "W15/S4",
    "W///S4",
    "W12/H17",
    "WM02/H123",
    "R26/710145",
    "R24L/290055",
    "R30/CLRD70",
    "R/SNOCLO",
    "24290055",
    "88290055",
    "RF00.2/011.2",
    "RF00.0////./",
    "RMKX",
    "XX",
    "////",
    "M",
    "+",
    "-",
    "1000E",
    "1000NE",
    "NSC",
    "NCD",
    "//////",
    "/////////",
    "BKN///",
    "FEW///TCU",
    "///011",
    "//////CB",
    "REDZ",
    "RE//",
    "RESHRASNDZ",
    "WS",
    "BLU",
    "YLO1",
    "BLACKYLO2",
    "BLACKAMB",
};

// The words, codes and leads the decoders read, each alone and with what may follow.
std::vector<std::string> keywordGroups() {
  std::vector<std::string> words = {
      std::string(kNilWord),   std::string(kAutoWord),           std::string(kCorWord),
      std::string(kCavokWord), std::string(kVerticalVisibility), std::string(kVariableWind)};
  const auto add = [&words](const auto& list) {
    for (const std::string_view w : list) words.emplace_back(w);
  };
  add(kReportTypes);
  add(kCorrectionWords);
  add(kColourStates);
  add(kClearSky);
  for (const char mark : kBelowMarks) {
    for (const char* fraction : {"1/4SM", "1/8SM", "1/16SM"})
      words.push_back(mark + std::string(fraction));
  }
  add(kPartialObscurations);
  add(kLayerCovers);
  add(wxPhenomena);
  for (const char lead : {kRvrLead, kInchesLead, kHectopascalsLead, kDirectionRangeMark,
                          kTemperatureSlash, kIntensitySigns[0], kIntensitySigns[1]})
    words.emplace_back(1, lead);

  std::vector<std::string> out;
  for (const std::string& w : words) {
    for (const char* tail : {"", "0", "00", "000", "0000", "/", "//", "X", "KT", "FT"}) {
      out.push_back(w + tail);
    }
  }
  for (const std::string_view code : wxPhenomena) {
    for (const char sign : kIntensitySigns) out.push_back(sign + std::string(code));
  }
  return out;
}

// A group altered every way that changes its first character or its length: cut to
// every length, a run of characters taken out anywhere, a character doubled, and
// the first character replaced by every byte.
void addAlterations(const std::string& g, std::set<std::string>& out, bool everyFirstByte) {
  out.insert(g);
  for (std::size_t from = 0; from < g.size(); ++from) {
    for (std::size_t to = from + 1; to <= g.size(); ++to) {
      out.insert(g.substr(0, from) + g.substr(to));
    }
    out.insert(g.substr(0, from + 1) + g.substr(from));
  }
  if (everyFirstByte) {
    for (int c = 0; c < 256; ++c) out.insert(static_cast<char>(c) + g.substr(1));
  } else {
    for (const char c : std::string("0M/R+AVX")) out.insert(c + g.substr(1));
  }
}

// The generated groups: the samples and keyword groups altered, each repeated to
// make long groups, and every first byte before fillers of every length to 20.
std::set<std::string> generatedGroups() {
  std::set<std::string> out;
  std::vector<std::string> seeds = kSamples;
  for (const std::string& k : keywordGroups()) seeds.push_back(k);
  for (const std::string& s : seeds) {
    addAlterations(s, out, true);
    out.insert(s + s);
    out.insert(s + s + s);
  }
  for (const char* filler : {"0000000000000000000", "AAAAAAAAAAAAAAAAAAA", "M/M/M/M/M/M/M/M/M/M",
                             "2/08KT000000000000", "RA+RA-RA+RA-RA+RA-"}) {
    for (int c = 0; c < 256; ++c) {
      for (std::size_t len = 1; len <= 20; ++len) {
        out.insert(static_cast<char>(c) + std::string(filler).substr(0, len - 1));
      }
    }
  }
  out.erase("");
  return out;
}

// The corpus's groups, altered; empty without the corpus.
std::set<std::string> alteredCorpusGroups() {
  std::set<std::string> real;
  for (const std::string& line : test::corpusLines()) {
    std::istringstream words(line);
    for (std::string g; words >> g;) real.insert(g);
  }
  std::set<std::string> out;
  for (const std::string& g : real) addAlterations(g, out, false);
  out.erase("");
  return out;
}

// A decoder may read on past the group: it goes alone and before groups that could
// complete it.
const std::vector<std::string_view> kFollowers = {"", "1/2SM", "BKN020", "FEW///", "SCT000", "R17"};

// Runs the row's decoder alone on the group (and the one after it, if any), as the
// walk would call it, on a copy of `before`, and tells whether it did anything:
// accepted, moved the index or the entry, or changed a byte of the record. The groups
// are handed over as they are, any bytes in them.
bool decoderActs(const BodyState& s, std::string_view g, std::string_view next,
                 const DecodedMetar& before) {
  const std::string_view items[] = {g, next};
  const Groups groups{items, next.empty() ? 1 : 2, 0};
  DecodedMetar m = before;
  int index = 0;
  int entry = 0;
  const bool accepted = s.decode(groups, m, index, entry);
  return accepted || index != 0 || entry != 0 || std::memcmp(&m, &before, sizeof m) != 0;
}

// The first characters and lengths of the groups a row's decoder acted on.
struct Acted {
  ByteSet first;
  ByteSet second;
  std::size_t minLength = kAnyLength;
  std::size_t maxLength = 0;
  int count = 0;
};

struct Findings {
  std::vector<std::string> passedByButActed[kStateCount];
  Acted acted[kStateCount];
};

// A blank record, and one with a whole report in it, so that a write shows even
// where it puts a field's blank value back.
std::vector<DecodedMetar> records() {
  DecodedMetar full;
  EXPECT_EQ(DcdMETAR("METAR KXYZ 121756Z 27015G25KT 180V240 1/2SM R04/1200FT -RA FEW000 "
                     "BKN020 12/08 A2992",
                     full),
            kDecodeOk);
  return {test::blankRecord(), full};
}

Findings examine(const std::set<std::string>& groups) {
  Findings found;
  const std::vector<DecodedMetar> bases = records();
  for (const std::string& g : groups) {
    const RowSet fits = statesFor(g);
    for (const BodyState& s : kStates) {
      // A refusal in the station state ends the decode: it sees every group, as its
      // own test below shows.
      if (s.name == nameOf(kStationState)) continue;
      bool acts = false;
      for (const std::string_view next : kFollowers) {
        for (const DecodedMetar& base : bases) acts = acts || decoderActs(s, g, next, base);
      }
      if (!acts) continue;
      const auto i = static_cast<std::size_t>(&s - kStates);
      Acted& a = found.acted[i];
      a.first.add(g[0]);
      if (g.size() > 1) a.second.add(g[1]);
      a.minLength = std::min(a.minLength, g.size());
      a.maxLength = std::max(a.maxLength, g.size());
      ++a.count;
      if ((fits & (RowSet{1} << i)) == 0) found.passedByButActed[i].push_back(g);
    }
  }
  return found;
}

std::string printable(const std::string& g) {
  std::string out;
  for (const char c : g) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 33 && u < 127) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

void expectNothingPassedByActs(const Findings& found) {
  for (std::size_t i = 0; i < kStateCount; ++i) {
    const auto& bad = found.passedByButActed[i];
    std::string list;
    for (std::size_t k = 0; k < bad.size() && k < 10; ++k) list += " " + printable(bad[k]);
    EXPECT_TRUE(bad.empty()) << kStates[i].name << ": " << bad.size()
                             << " groups passed by that its decoder acts on, such as" << list;
  }
}

// Narrowing a filter by one first or second character or one length would pass by a
// group its decoder acts on: the contract above would catch the change. (A filter
// that lets every second character through is as wide as it can be there.)
void expectEveryNarrowingCaught(const Findings& found) {
  for (std::size_t i = 0; i < kStateCount; ++i) {
    const BodyState& s = kStates[i];
    if (s.name == nameOf(kStationState)) continue;
    SCOPED_TRACE(s.name);
    const Acted& a = found.acted[i];
    const GroupFilter& f = s.filter;
    const bool anySecond = f.second.words == kAnyByte.words;
    for (int c = 0; c < 256; ++c) {
      const auto u = static_cast<char>(c);
      EXPECT_EQ(f.first.has(u), a.first.has(u))
          << "first character " << printable(std::string(1, static_cast<char>(c)))
          << (f.first.has(u) ? " is in the filter, but no group found begins with it"
                             : " is not in the filter");
      if (!anySecond) {
        EXPECT_EQ(f.second.has(u), a.second.has(u))
            << "second character " << printable(std::string(1, static_cast<char>(c)))
            << (f.second.has(u) ? " is in the filter, but no group found has it"
                                : " is not in the filter");
      }
    }
    EXPECT_EQ(a.minLength, f.minLength) << "no group found at the filter's shortest length";
    if (f.maxLength == kAnyLength) {
      EXPECT_GE(a.maxLength, kLongGroup) << "no group found as long as the length index goes";
    } else {
      EXPECT_EQ(a.maxLength, f.maxLength) << "no group found at the filter's longest length";
    }
  }
}

TEST(BodyFilterContract, GeneratedGroupsPassedByAreRefusedUntouched) {
  const Findings found = examine(generatedGroups());
  expectNothingPassedByActs(found);
  expectEveryNarrowingCaught(found);
}

TEST(BodyFilterContract, AlteredRealGroupsPassedByAreRefusedUntouched) {
  const std::set<std::string> groups = alteredCorpusGroups();
  if (groups.empty()) GTEST_SKIP() << "no corpus at " SKYGLEAN_CORPUS_DIR;
  expectNothingPassedByActs(examine(groups));
}

TEST(BodyFilterContract, TheStationStateSeesEveryGroup) {
  // Its refusal before any station ends the decode, so no group may pass it by.
  for (int c = 0; c < 256; ++c) {
    for (std::size_t len = 1; len <= kLongGroup + 4; ++len) {
      const std::string g = static_cast<char>(c) + std::string(len - 1, 'X');
      EXPECT_NE(statesFor(g) & stateBit(kStationState), 0u) << c << ' ' << len;
    }
  }
}

TEST(BodyFilterContract, TheIndexAnswersAsTheFilters) {
  // Lengths from kLongGroup on share an entry; below it the index is exact.
  for (int c = 0; c < 256; ++c) {
    for (std::size_t len = 1; len <= kLongGroup + 4; ++len) {
      const std::string g = static_cast<char>(c) + std::string(len - 1, 'X');
      for (std::size_t i = 0; i < kStateCount; ++i) {
        const BodyState& s = kStates[i];
        const bool indexed = (statesFor(g) & (RowSet{1} << i)) != 0;
        if (len < kLongGroup) {
          EXPECT_EQ(indexed, s.filter.passes(g)) << s.name << ' ' << c << ' ' << len;
        } else if (s.filter.passes(g)) {
          EXPECT_TRUE(indexed) << s.name << ' ' << c << ' ' << len;
        }
      }
    }
  }
}

}  // namespace
}  // namespace skyglean
