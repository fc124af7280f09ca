// Properties of the decoder over real reports and over generated ones: decoding a
// report again gives the same print-out, whatever record it decodes into; every
// printed line is one of the printer's rows; and reports decoded on eight threads at
// once print as they do one by one. The generated reports are seeded, so a failure
// repeats; the inputs tried are printed with each run.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fuzz/printout_check.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Generated reports: a seeded, repeatable mix of the report code's keywords, groups
// of the shapes the decoders look for, near-misses of those shapes and groups of
// arbitrary bytes, with blanks, runs of blanks and tabs between.
// clang-format off
constexpr std::array<std::string_view, 120> kKeywords = {
    "METAR", "SPECI", "NIL", "COR", "AUTO", "RMK", "CAVOK", "KT", "KMH", "MPS",
    "VRB", "SM", "KM", "CLR", "SKC", "FEW", "SCT", "BKN", "OVC", "VV",
    "///", "////", "FEW000", "SCT///", "BKN000", "RVRNO", "SLP", "SLPNO", "TWR", "SFC",
    "VIS", "PK", "WND", "WSHFT", "FROPA", "LTG", "OCNL", "FRQ", "CNS", "LTGICCG",
    "DSNT", "AP", "VCY", "STN", "OHD", "OVHD", "VC", "TS", "MOV", "CIG",
    "CIGNO", "FT", "DVR", "TORNADO", "FUNNEL", "CLOUD", "WATERSPOUT", "AO1", "AO2", "AO2A",
    "PRESRR", "PRESFR", "SNINCR", "VIRGA", "GR", "GS", "PWINO", "PNO", "FZRANO", "TSNO",
    "CHINO", "VISNO", "NOSPECI", "LAST", "$", "N", "NE", "E", "SE", "S",
    "SW", "W", "NW", "RA", "-RA", "+SN", "SHRA", "TSRA", "FZFG", "BR",
    "HZ", "FG", "VCSH", "BLSN", "DZ", "FU", "SQ", "FC", "SS", "DS",
    "RY11", "ALQDS", "V", "P", "M", "1/2", "1/4", "3/4", "1/2SM", "M1/4SM",
    "RAB05", "RAE30", "TSB1635", "SNB12E45", "FZRAB1200", "B15", "E20", "1", "2", "0",
};
// Group shapes: 'd' becomes a digit, 'a' a capital letter, every other
// character stands for itself.
constexpr std::array<std::string_view, 52> kShapes = {
    "aaaa", "ddddddZ", "dddddKT", "dddddGddKT", "dddddMPS", "VRBddKT", "dddVddd", "dSM",
    "ddSM", "d/dSM", "d/ddSM", "dddd", "ddddNE", "Rdda/ddddFT", "Rdd/ddddVddddFT", "Rdd/MddddFT",
    "Rdd/PddddFT", "FEWddd", "SCTdddCB", "BKNdddTCU", "OVCddd", "VVddd", "dCUddd", "dd/dd",
    "Mdd/Mdd", "Adddd", "Qdddd", "SLPddd", "Tddddddddd", "1dddd", "2dddd", "4dddddddd",
    "5dddd", "Pdddd", "6dddd", "7dddd", "4/ddd", "933ddd", "98ddd", "8/ddd",
    "ddd/dd", "dddd/dddd", "ddddd/dddd", "ddd", "dddd", "dddVddd", "DVR/ddddFT", "DVR/ddddVddddFT",
    "CIG dddVddd", "aaBddEdd", "aaBdddd", "dddddddddddd",
};
// clang-format on

class ReportGenerator {
 public:
  explicit ReportGenerator(std::uint32_t seed) : rng_(seed) {}

  std::string next() {
    std::string line;
    const int lead = pick(4);
    if (lead == 0) line += "METAR ";
    if (lead == 1) line += "SPECI ";
    if (pick(8) != 0) line += shape("aaaa") + " ";
    if (pick(3) != 0) line += shape("ddddddZ") + " ";
    const int groups = pick(40);
    const int rmkAt = pick(2) == 0 ? pick(groups + 1) : -1;
    for (int i = 0; i < groups; ++i) {
      if (i == rmkAt) line += "RMK ";
      line += group();
      line += separator();
    }
    return line;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  char anyByteButBlankOrNul() {
    char c;
    do c = static_cast<char>(pick(256));
    while (c == ' ' || c == '\0');
    return c;
  }

  std::string shape(std::string_view form) {
    std::string g;
    for (char c : form) {
      if (c == 'd')
        g += static_cast<char>('0' + pick(10));
      else if (c == 'a')
        g += static_cast<char>('A' + pick(26));
      else
        g += c;
    }
    return g;
  }

  std::string group() {
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        return std::string(
            kKeywords[static_cast<std::size_t>(pick(static_cast<int>(kKeywords.size())))]);
      case 3:
      case 4:
      case 5:
        return shape(kShapes[static_cast<std::size_t>(pick(static_cast<int>(kShapes.size())))]);
      case 6: {
        // A near miss: a shape with one character changed, dropped or doubled.
        std::string g =
            shape(kShapes[static_cast<std::size_t>(pick(static_cast<int>(kShapes.size())))]);
        const auto at = static_cast<std::size_t>(pick(static_cast<int>(g.size())));
        const int how = pick(3);
        if (how == 0) g[at] = anyByteButBlankOrNul();
        if (how == 1) g.erase(at, 1);
        if (how == 2) g.insert(at, 1, g[at]);
        return g.empty() ? std::string("/") : g;
      }
      case 7: {
        std::string g;
        for (int n = 1 + pick(12); n > 0; --n) g += anyByteButBlankOrNul();
        return g;
      }
      case 8:
        return std::string(
                   kKeywords[static_cast<std::size_t>(pick(static_cast<int>(kKeywords.size())))]) +
               shape(kShapes[static_cast<std::size_t>(pick(static_cast<int>(kShapes.size())))]);
      default: {
        std::string g;
        for (int n = 1 + pick(8); n > 0; --n) g += static_cast<char>("0123456789/MPV"[pick(14)]);
        return g;
      }
    }
  }

  std::string separator() {
    switch (pick(12)) {
      case 0: return std::string(static_cast<std::size_t>(2 + pick(6)), ' ');
      case 1: return "\t";
      case 2: return " \t ";
      default: return " ";
    }
  }

  std::mt19937 rng_;
};

// `count` reports from the generator seeded with `seed`.
std::vector<std::string> generatedReports(std::uint32_t seed, int count) {
  ReportGenerator gen(seed);
  std::vector<std::string> reports;
  reports.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) reports.push_back(gen.next());
  return reports;
}

// A corpus line with one group dropped, doubled or moved: real reports slightly off.
std::string mutated(const std::string& line, std::mt19937& rng) {
  std::vector<std::string> groups;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) groups.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  if (groups.empty()) return line;
  const auto pickGroup = [&] {
    return std::uniform_int_distribution<std::size_t>(0, groups.size() - 1)(rng);
  };
  const std::size_t i = pickGroup();
  switch (rng() % 3) {
    case 0: groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i)); break;
    case 1: groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(i), groups[i]); break;
    default: std::swap(groups[i], groups[pickGroup()]);
  }
  std::string out;
  for (const std::string& g : groups) out += (out.empty() ? "" : " ") + g;
  return out;
}

// The print-out of `line` decoded into `m`, empty when the decode fails.
std::string decodeInto(const std::string& line, DecodedMetar& m, int& status) {
  status = DcdMETAR(line, m);
  return status == kDecodeOk ? formatDcdMETAR(m) : std::string();
}

// Decodes `line` into a used record, again into the same record, and into one full
// of garbage: the three print-outs must agree, and have the printer's shape.
void expectStableAndWellFormed(const std::string& line, DecodedMetar& reused) {
  int first = -1, second = -1, third = -1;
  const std::string a = decodeInto(line, reused, first);
  const std::string b = decodeInto(line, reused, second);
  DecodedMetar garbage;
  std::memset(static_cast<void*>(&garbage), 0x5A, sizeof garbage);
  const std::string c = decodeInto(line, garbage, third);
  ASSERT_TRUE(first == kDecodeOk || first == kNoStation) << line;
  ASSERT_EQ(first, second) << line;
  ASSERT_EQ(first, third) << line;
  ASSERT_EQ(a, b) << line;
  ASSERT_EQ(a, c) << line;
  if (first == kDecodeOk) {
    ASSERT_EQ(check::printoutFault(a), "") << line;
  }
}

constexpr int kGenerated = 40000;

TEST(PrintoutShape, AcceptsThePrinterOutputAndNothingElse) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("METAR KXYZ 121756Z 27015G25KT 10SM R28L/2400FT -RA BKN040 OVC100CB 18/12 "
                     "A2992 RMK AO2 RAB05E30 SLP132 T01830122 8/573",
                     m),
            kDecodeOk);
  const std::string good = formatDcdMETAR(m);
  EXPECT_EQ(check::printoutFault(good), "");

  const auto replaced = [&good](std::string_view from, std::string_view to) {
    std::string s = good;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    const char* why;
    std::string text;
  };
  const Case bad[] = {
      {"banner missing", good.substr(5)},
      {"closing missing", good.substr(0, good.size() - 2)},
      {"unknown label", replaced("WIND SPEED          : ", "WIND SPEEDS         : ")},
      {"rows out of order",
       replaced("STATION ID          : KXYZ\n", "") + "STATION ID          : KXYZ\n"},
      {"int with letters", replaced("WIND SPEED          : 15", "WIND SPEED          : 1S")},
      {"missing int printed",
       replaced("WIND SPEED          : 15", "WIND SPEED          : 2147483647")},
      {"nan", replaced("SLP (hPa)           : 1013.2", "SLP (hPa)           : nan")},
      {"wrong decimals", replaced("SLP (hPa)           : 1013.2", "SLP (hPa)           : 1013.20")},
      {"flag not TRUE", replaced("AUTO INDICATOR      : AO2",
                                 "AUTO INDICATOR      : AO2\nCAVOK               : YES")},
      {"text past its field",
       replaced("STATION ID          : KXYZ", "STATION ID          : KXYZW")},
      {"empty text", replaced("STATION ID          : KXYZ", "STATION ID          : ")},
      {"unknown weather code", replaced("RECENT WEATHER      : RA", "RECENT WEATHER      : XX")},
      {"stray line", replaced("WIND GUST", "25\nWIND GUST")},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.why);
    EXPECT_NE(check::printoutFault(c.text), "");
  }
}

// Text fields hold a group's bytes as coded; a line feed in one must not be
// taken for the end of the print-out's structure.
TEST(PrintoutShape, TextValueWithLineFeedIsOneLine) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("KXYZ BKN020\n25", m), kDecodeOk);
  const std::string out = formatDcdMETAR(m);
  ASSERT_NE(out.find("OTHER CLOUD PHENOM  : \n25\n"), std::string::npos) << out;
  EXPECT_EQ(check::printoutFault(out), "");
}

TEST(DecodeProperty, CorpusAndNearMissesDecodeTheSameEveryTime) {
  const std::vector<std::string> lines = test::corpusLines();
  if (lines.empty())
    GTEST_SKIP() << "no report corpus at " SKYGLEAN_CORPUS_DIR "/real-world.txt; skipped";
  std::mt19937 rng(20261222);
  DecodedMetar reused;
  std::size_t tried = 0;
  for (const std::string& line : lines) {
    ASSERT_NO_FATAL_FAILURE(expectStableAndWellFormed(line, reused));
    ASSERT_NO_FATAL_FAILURE(expectStableAndWellFormed(mutated(line, rng), reused));
    tried += 2;
  }
  std::cout << "[ property ] corpus reports and near misses tried: " << tried << "\n";
}

TEST(DecodeProperty, GeneratedReportsDecodeTheSameEveryTime) {
  const std::vector<std::string> reports = generatedReports(7, kGenerated);
  DecodedMetar reused;
  int decoded = 0;
  for (const std::string& line : reports) {
    ASSERT_NO_FATAL_FAILURE(expectStableAndWellFormed(line, reused));
    decoded += DcdMETAR(line, reused) == kDecodeOk;
  }
  // The generator must mostly make reports that get past the station.
  EXPECT_GT(decoded, kGenerated / 2);
  std::cout << "[ property ] generated reports tried: " << reports.size() << " (" << decoded
            << " decoded)\n";
}

TEST(DecodeProperty, GeneratedReportsOnEightThreadsMatchOneByOne) {
  const std::vector<std::string> reports = generatedReports(11, kGenerated);
  std::vector<std::string> serial(reports.size());
  std::vector<int> serialStatus(reports.size());
  DecodedMetar m;
  for (std::size_t i = 0; i < reports.size(); ++i)
    serial[i] = decodeInto(reports[i], m, serialStatus[i]);

  constexpr unsigned kThreads = 8;
  std::vector<std::string> parallel(reports.size());
  std::vector<int> parallelStatus(reports.size());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      DecodedMetar own;
      for (std::size_t i = t; i < reports.size(); i += kThreads)
        parallel[i] = decodeInto(reports[i], own, parallelStatus[i]);
    });
  for (auto& w : workers) w.join();
  for (std::size_t i = 0; i < reports.size(); ++i) {
    ASSERT_EQ(parallelStatus[i], serialStatus[i]) << reports[i];
    ASSERT_EQ(parallel[i], serial[i]) << reports[i];
  }
  std::cout << "[ property ] generated reports tried on " << kThreads
            << " threads: " << reports.size() << "\n";
}

}  // namespace
}  // namespace skyglean
