// The remarks walk offers a group only to the rows whose filters let its first two
// characters through. That is safe only if every group a filter turns away is one its
// decoder, called alone, refuses with the index and the record untouched; otherwise
// the walk would lose a remark the decoder takes. Held here, row by row, against real
// remark groups changed a little and against generated ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "remarks/decoders.h"
#include "remarks/remark_table.h"
#include "remarks/weather_codes.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Groups seen the way the walk sees them: the group under test with the groups before
// and after it in its report.
using Remark = std::vector<std::string>;

Remark groupsOf(std::string_view text) {
  Remark groups;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) groups.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return groups;
}

std::string shown(std::string_view group) {
  std::string out;
  for (const char c : group) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x21 && b < 0x7f) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// What the decoders did with groups their filters turn away: per row, how many they
// acted on and the first few of them.
struct Taken {
  std::size_t count = 0;
  std::vector<std::string> examples;
};

struct Contract {
  DecodedMetar blank = test::blankRecord();
  DecodedMetar work = blank;
  std::vector<std::string_view> views;
  std::map<std::size_t, Taken> taken;
};

// The group at `pos` in brackets, with the groups about it.
void note(Contract& c, std::size_t row, std::size_t pos, bool took, int moved, bool wrote) {
  Taken& t = c.taken[row];
  if (t.count++ >= 4) return;
  std::string e;
  for (std::size_t i = 0; i < c.views.size(); ++i) {
    if (i > 0) e += ' ';
    e += i == pos ? "[" + shown(c.views[i]) + "]" : shown(c.views[i]);
  }
  e += took ? " (accepted" : " (refused";
  if (moved != 0) e += ", index moved by " + std::to_string(moved);
  if (wrote) e += ", record written";
  e += ")";
  t.examples.push_back(e);
}

// The group at `pos` of `groups`, with `group` in its place, to every row whose filter
// turns it away, each called alone on a blank record as the walk would call it.
void offer(Contract& c, const Remark& groups, std::size_t pos, std::string_view group) {
  c.views.assign(groups.begin(), groups.end());
  c.views[pos] = group;
  const DecoderSet offered = remarkCandidates(group);
  const std::span<const RemarkDecoder> rows = remarkDecoders();
  const int index = static_cast<int>(pos);
  for (std::size_t d = 0; d < rows.size(); ++d) {
    if ((offered >> d & 1) != 0) continue;
    int at = index;
    int entry = 0;
    const Groups seen{c.views.data(), static_cast<int>(c.views.size()), index};
    const bool took = rows[d].decode(seen, c.work, at, entry);
    const bool wrote = std::memcmp(&c.work, &c.blank, sizeof c.work) != 0;
    if (took || at != index || entry != 0 || wrote) {
      note(c, d, pos, took, at - index, wrote);
      c.work = c.blank;
    }
  }
}

// The real group at `pos`, then the group with a character of `alphabet` put in, or in
// place of, each of its first `places` characters, and with each of them removed.
void offerAltered(Contract& c, const Remark& groups, std::size_t pos, std::string_view alphabet,
                  std::size_t places) {
  const std::string& real = groups[pos];
  offer(c, groups, pos, real);
  std::string g;
  for (std::size_t p = 0; p < places && p <= real.size(); ++p) {
    for (const char ch : alphabet) {
      if (p < real.size() && real[p] != ch) {
        g = real;
        g[p] = ch;
        offer(c, groups, pos, g);
      }
      g = real;
      g.insert(p, 1, ch);
      offer(c, groups, pos, g);
    }
    if (p < real.size() && real.size() > 1) {
      g = real;
      g.erase(p, 1);
      offer(c, groups, pos, g);
    }
  }
}

// One failure per row that acted on a group its filter turns away.
void expectNoneTaken(const Contract& c) {
  const std::span<const RemarkDecoder> rows = remarkDecoders();
  for (const auto& [row, taken] : c.taken) {
    std::string examples;
    for (const std::string& e : taken.examples) examples += "\n  " + e;
    ADD_FAILURE() << "the decoder of remark row " << row << " (owner "
                  << static_cast<int>(rows[row].owner) << ") acts on " << taken.count
                  << " groups its filter turns away, among them:" << examples;
  }
}

std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The groups after RMK in the corpus, each shape once (a shape counts every digit as
// the same character), in the report where it first stands; every printable character
// put in, or in place of, each of their first three characters.
TEST(RemarkFilterContract, GroupsOfTheCorpusChangedAtTheirFirstCharacters) {
  const std::vector<std::string> lines = test::corpusLines();
  if (lines.empty()) {
    GTEST_SKIP() << "no report corpus at " SKYGLEAN_CORPUS_DIR "/real-world.txt; skipped";
  }
  struct Seen {
    Remark groups;  // from the group before to at most three after
    std::size_t pos;
  };
  std::map<std::string, Seen> shapes;
  for (const std::string& line : lines) {
    const Remark groups = groupsOf(line);
    std::size_t rmk = 0;
    while (rmk < groups.size() && groups[rmk] != "RMK") ++rmk;
    for (std::size_t pos = rmk + 1; pos < groups.size(); ++pos) {
      std::string shape = groups[pos];
      for (char& c : shape) {
        if (c >= '0' && c <= '9') c = '9';
      }
      if (shapes.contains(shape)) continue;
      const auto from = groups.begin() + static_cast<std::ptrdiff_t>(pos - 1);
      const auto to =
          groups.begin() + static_cast<std::ptrdiff_t>(std::min(groups.size(), pos + 4));
      shapes.emplace(shape, Seen{Remark(from, to), 1});
    }
  }
  ASSERT_FALSE(shapes.empty());
  std::string printable;
  for (char c = '!'; c <= '~'; ++c) printable += c;
  Contract contract;
  for (const auto& [shape, seen] : shapes) {
    offerAltered(contract, seen.groups, seen.pos, printable, 3);
  }
  expectNoneTaken(contract);
}

// Every first character with every second one, alone and with a group behind it that
// lets a keyword decoder move on.
TEST(RemarkFilterContract, EveryPairOfFirstCharacters) {
  Contract contract;
  const std::string bytes = everyByte();
  for (const char first : bytes) {
    offer(contract, {"RMK", std::string(1, first)}, 1, std::string(1, first));
    offer(contract, {"RMK", std::string(1, first), "X"}, 1, std::string(1, first));
    for (const char second : bytes) {
      const std::string pair{first, second};
      offer(contract, {"RMK", pair}, 1, pair);
      offer(contract, {"RMK", pair, "X"}, 1, pair);
    }
  }
  expectNoneTaken(contract);
}

// One or more remarks of every kind as the report code writes them, each of their
// groups with every byte put in, or in place of, its first or second character, and
// cut short at every length.
TEST(RemarkFilterContract, RemarksOfEveryKindChangedAtTheirFirstCharacters) {
  // clang-format off
  const char* const remarks[] = {
      "TORNADO B1530E1600 6 NE MOV E", "TORNADOS", "TORNADOES DSNT", "WATERSPOUT VC STN",
      "WATERSPOUTS E", "FUNNEL CLOUD", "FUNNEL CLOUDS B10", "FUNNEL X",
      "AO2", "A01", "AO1A", "A02A",
      "PK WND 28045/1530", "PK WND 270100/05", "PK X", "PK WND X",
      "WSHFT 1530 FROPA", "WSHFT 30", "WSHFT X",
      "TWR VIS 1 1/2", "TWR VIS 3", "TWR X", "SFC VIS 1/4", "SFC VIS X", "SFC X",
      "VIS 1/2V2", "VIS 1V3 1/2", "VIS 1 1/2V2", "VIS 1400V9999",
      "VIS 2 RY11", "VIS 3/4 RY22", "VIS 1 1/2 RY1",
      "OCNL LTGICCG DSNT NE", "FRQ LTG OHD", "CNS LTGCA VC SW", "LTG", "LTG X", "VCTS",
      "TS SE MOV NE", "TS N", "TS X",
      "RAB1530E1605", "SNE45", "FZRAE10B25", "-RAB05", "+TSRAE1530", "VCSHB10", "HZB0930",
      "CIG 005V010", "CIG 002 RY11",
      "PRESFR", "PRESRR",
      "SLP132", "SLP 982", "SLPNO", "SLP0135",
      "FG FEW000", "BR SCT///", "FU BKN000", "HZ BKN///", "RA FEW///", "DZ SCT000",
      "VIS NW1 1/4", "VIS N2", "VIS SE2", "VIS NE 1 1/2", "VIS SW 15", "VIS E 1/2",
      "GR 1 3/4", "GR M1/4", "GR 1/2", "GR", "GR X", "GS",
      "VIRGA SW", "VIRGA",
      "-XFGHZ5", "-XZZ5", "-XFU3",
      "CIGNO", "CIG005", "CIGE010",
      "SCT015 V BKN", "FEW V SCT", "OVC V BKN", "BKN V OVC", "FEW V XYZ",
      "FU BKN020", "FUHZ BKN010", "HZ OVC005", "VCFG SCT100", "DZ X",
      "NOSPECI", "LAST",
      "8/6//", "8/123", "8/9/0",
      "SNINCR 2/10", "SNINCR X",
      "4/021",
      "933036",
      "98096", "98///",
      "P0009", "P 0009", "P 1", "P123X", "P X", "P9999",
      "60012", "6////", "69999", "6",
      "70125", "7////", "79999", "7",
      "T01830122", "T1012", "T00001999",
      "10142", "11021", "1////", "1/021",
      "20012", "21///", "2/142",
      "401001015", "40100////", "4////0010", "4/0101015",
      "52032", "5X///", "5////", "5/012", "59999",
      "PWINO", "FZRANO", "TSNO", "$", "RVRNO", "PNO",
      "VISNO RY29", "VISNO X", "CHINO RY11", "CHINO X",
      "DVR/M0600VP6000FT", "DVR/1200FT", "DVR/FT", "DVRX",
  };
  // clang-format on
  Contract contract;
  const std::string bytes = everyByte();
  for (const char* remark : remarks) {
    Remark groups = groupsOf(remark);
    groups.insert(groups.begin(), "RMK");
    for (std::size_t pos = 1; pos < groups.size(); ++pos) {
      offerAltered(contract, groups, pos, bytes, 2);
      const std::string_view group = groups[pos];
      for (std::size_t n = 1; n < group.size(); ++n) {
        offer(contract, groups, pos, group.substr(0, n));
      }
    }
  }
  expectNoneTaken(contract);
}

// The codes of the tables the decoders search, each in the remark it begins, and the
// changed codes about it.
TEST(RemarkFilterContract, CodesOfTheTablesAndTheirNeighbours) {
  Contract contract;
  const std::string bytes = everyByte();
  // The code is the group after RMK, or for the partial obscuration the one after that.
  const auto offerCode = [&](const Remark& groups, std::size_t pos = 1) {
    offerAltered(contract, groups, pos, bytes, 2);
  };
  for (const std::string_view code : recentWxCodes) offerCode({"RMK", std::string(code) + "B1530"});
  for (const std::string_view code : obscurationPhenomena) {
    offerCode({"RMK", std::string(code), "BKN020"});
  }
  for (const std::string_view cover : kSkyCoverCodes) {
    offerCode({"RMK", std::string(cover), "V", "BKN"});
    offerCode({"RMK", std::string(cover) + "015", "V", "OVC"});
  }
  for (const std::string_view form : kPartialObscurationForms) {
    offerCode({"RMK", "FG", std::string(form)}, 2);
  }
  for (const std::string_view type : kStationTypes) offerCode({"RMK", std::string(type)});
  for (const std::string_view keyword : kTornadicKeywords) {
    offerCode({"RMK", std::string(keyword), "NE"});
  }
  expectNoneTaken(contract);
}

}  // namespace
}  // namespace skyglean
