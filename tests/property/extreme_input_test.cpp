// Extreme inputs through the whole program run (command tail, decode, print-out):
// tails from empty to 100,000 characters, 10,000 groups, groups of up to 1,000
// characters, control and high bytes inside groups, tabs and runs of blanks, every
// keyword as the last group and every keyword doubled. Each run must end with the
// usage line, the error line or a well-formed print-out with status 0.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entry_run.h"

namespace skyglean {
namespace {

using check::entryFault;
using check::EntryRun;
using check::runEntry;

// Each test builds whole lines or argument lists, and the two expectSoundRun overloads pass them
// to runEntry and fail on the text entryFault returns. That text is empty for a sound run, so most
// cases check the shape of the output and not decoded values; the length test also compares the
// print-outs of two runs. splitAtBlanks lets the same groups arrive as one argument or as many.
// This report, 117 characters in 18 groups, is the base that several cases cut short, widen or
// corrupt.
constexpr std::string_view kReport =
    "METAR KXYZ 121756Z 27015G25KT 10SM R28L/2400FT -RA BKN040 OVC100 18/12 A2992 RMK AO2 "
    "PK WND 28045/15 SLP132 T01830122";

// Every word the decoders compare a whole group or a group's start with.
// clang-format off
constexpr std::array<std::string_view, 142> kKeywords = {
    "METAR", "SPECI", "NIL", "COR", "AUTO", "RMK", "CAVOK", "KT", "KMH", "MPS",
    "VRB", "SM", "KM", "M1/4", "M1/4SM", "<1/4SM", "P", "V", "CLR", "SKC",
    "FEW", "SCT", "BKN", "OVC", "VV", "FEW///", "SCT///", "BKN///", "FEW000", "SCT000",
    "BKN000", "///", "////", "RVRNO", "SLP", "SLPNO", "TWR", "SFC", "VIS", "PK",
    "WND", "WSHFT", "FROPA", "LTG", "OCNL", "FRQ", "CNS", "CG", "IC", "CC",
    "CA", "DSNT", "AP", "VCY", "STN", "OHD", "OVHD", "VC", "TS", "MOV",
    "CIG", "CIGNO", "FT", "DVR", "DVR/", "DVR/FT", "TORNADO", "TORNADOES", "TORNADOS", "FUNNEL",
    "CLOUD", "CLOUDS", "WATERSPOUT", "WATERSPOUTS", "AO1", "AO2", "AO1A", "AO2A", "AOA", "A01",
    "A02", "A01A", "A02A", "A0A", "PRESRR", "PRESFR", "SNINCR", "VIRGA", "GR", "GS",
    "PWINO", "PNO", "FZRANO", "TSNO", "CHINO", "VISNO", "NOSPECI", "LAST", "$", "RY",
    "N", "NE", "E", "SE", "S", "SW", "W", "NW", "-RA", "RA",
    "+SN", "SHRA", "TSRA", "FZRA", "FZFG", "BR", "FG", "HZ", "FU", "VA",
    "DU", "SA", "PO", "SQ", "FC", "SS", "DS", "VCSH", "VCTS", "BLSN",
    "PRFG", "BCFG", "MIFG", "CU", "SC", "933", "98", "000", "-X", "1/2",
    "1/4", "8/",
};
// clang-format on

void expectSoundRun(const std::vector<std::string>& args) {
  const EntryRun run = runEntry(args);
  const std::string fault = entryFault(run);
  // ASSERT_EQ leaves only this helper, not the calling test, so a caller that must stop at the
  // first fault wraps the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(fault, "") << "tail of " << run.tail.size()
                       << " characters: " << run.tail.substr(0, 200);
}

// The line becomes a single argument with its blanks inside.
void expectSoundRun(const std::string& tail) { expectSoundRun(std::vector<std::string>{tail}); }

// The groups of a line as separate arguments, the way a shell hands them over.
std::vector<std::string> splitAtBlanks(std::string_view line) {
  std::vector<std::string> args;
  for (std::size_t at = 0; at < line.size();) {
    // After the last blank, find gives npos, which min turns into the line's size; at then steps
    // past the end and the loop stops.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    // Two blanks in a row give end == at, so no empty argument is made. A tab is no separator here
    // and stays inside its group.
    if (end > at) args.emplace_back(line.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

// A tail of exactly `length` characters that ends with a sea-level pressure remark,
// so a tail decoded only in part shows.
std::string tailOfLength(std::size_t length) {
  const std::string head = "METAR KXYZ 121756Z 27015KT 10SM 18/12 A2992 RMK AO2 ";
  const std::string last = "SLP132";
  // Below 58 characters, 52 of head and 6 of last, the remark does not fit and a prefix of kReport
  // stands in. It is longer than 57, so the length still comes out exact.
  if (length < head.size() + last.size()) return std::string(kReport.substr(0, length));
  std::string tail = head;
  while (tail.size() + last.size() + 1 < length) tail += "QQQ ";
  // The loop ends at length - 7 or beyond, so this never pads. For 256 the tail grows from 52 to
  // 252 and is cut to 249, leaving a lone Q; the blank and SLP132 then make 256.
  tail.resize(length - last.size() - 1, ' ');
  return tail + " " + last;
}

TEST(ExtremeInput, CommandTailsFromEmptyTo100000Characters) {
  for (const std::size_t length : {0u, 1u, 255u, 256u, 4096u, 100000u}) {
    SCOPED_TRACE(length);
    const std::string tail = tailOfLength(length);
    ASSERT_EQ(tail.size(), length);
    const EntryRun whole = runEntry(std::vector<std::string>{tail});
    EXPECT_EQ(entryFault(whole), "");
    if (length == 0) {
      EXPECT_EQ(whole.out, check::kUsageLine);
      continue;
    }
    // The one-character tail holds no SLP132, so it only has to be sound.
    if (length >= 255) {
      EXPECT_EQ(whole.exitStatus, 0);
      EXPECT_NE(whole.out.find("SLP (hPa)           : 1013.2\n"), std::string::npos)
          << "the last group of a long tail was not decoded";
    }
    // Split into arguments, the tail is the same.
    const EntryRun split = runEntry(splitAtBlanks(tail));
    // Only the print-outs are compared: at 255 the tail has two blanks before SLP132, which the
    // split arguments do not carry.
    EXPECT_EQ(split.out, whole.out);
  }
}

TEST(ExtremeInput, TenThousandGroups) {
  // An empty head makes the line start with a blank.
  const auto repeated = [](std::string_view head, std::string_view group) {
    std::string line(head);
    for (int i = 0; i < 10000; ++i) (line += ' ') += group;
    return line;
  };
  std::string keywords = "METAR KXYZ 121756Z RMK";
  // The 142 keywords go round 70 times and then 60 more follow, so the line ends with MOV.
  for (int i = 0; i < 10000; ++i)
    (keywords += ' ') += kKeywords[static_cast<std::size_t>(i) % kKeywords.size()];
  const std::string cases[] = {
      repeated("METAR KXYZ 121756Z", "BKN040"),
      repeated("METAR KXYZ 121756Z", "R28L/2400FT"),
      repeated("METAR KXYZ 121756Z", "-RA"),
      repeated("METAR KXYZ 121756Z RMK", "AO2"),
      repeated("METAR KXYZ 121756Z RMK", "PK"),
      repeated("METAR KXYZ 121756Z RMK", "RAB05E30"),
      repeated("", "KXYZ"),
      repeated("", "RMK"),
      keywords,
  };
  for (const std::string& line : cases) {
    SCOPED_TRACE(line.substr(0, 40));
    // Not wrapped, so after a fault in one case the others still run.
    expectSoundRun(line);
  }
}

TEST(ExtremeInput, GroupsOfOneToThousandCharacters) {
  for (const char fill : {'A', '9', '/', 'V'}) {
    for (std::size_t n = 1; n <= 1000; ++n) {
      const std::string group(n, fill);
      SCOPED_TRACE(std::to_string(n) + " x " + fill);
      // The group stands alone, then in the place of the date and time, after a cloud cover, among
      // the remarks and as the peak wind value.
      ASSERT_NO_FATAL_FAILURE(expectSoundRun(group));
      ASSERT_NO_FATAL_FAILURE(expectSoundRun("METAR KXYZ " + group + " 27015KT"));
      ASSERT_NO_FATAL_FAILURE(expectSoundRun("METAR KXYZ 121756Z 27015KT BKN" + group));
      ASSERT_NO_FATAL_FAILURE(expectSoundRun("METAR KXYZ 121756Z RMK " + group + " SLP132"));
      ASSERT_NO_FATAL_FAILURE(expectSoundRun("METAR KXYZ 121756Z RMK PK WND " + group));
    }
  }
}

TEST(ExtremeInput, ControlAndHighBytesInsideGroups) {
  const std::vector<std::string> groups = splitAtBlanks(kReport);
  std::vector<unsigned char> bytes;
  // Zero is left out because it would end a C string argument.
  for (unsigned b = 0x01; b <= 0x1F; ++b) bytes.push_back(static_cast<unsigned char>(b));
  // The counter is wider than a byte; as an unsigned char it would never pass 0xFF and the loop
  // would not end.
  for (unsigned b = 0x80; b <= 0xFF; ++b) bytes.push_back(static_cast<unsigned char>(b));
  for (const unsigned char b : bytes) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // Start, middle and end, as 0, 2 and 4 for 10SM. Each group of kReport has at least two
      // characters, so the three places differ.
      for (const std::size_t at : {std::size_t{0}, groups[g].size() / 2, groups[g].size()}) {
        std::vector<std::string> args = groups;
        args[g].insert(at, 1, static_cast<char>(b));
        SCOPED_TRACE("byte " + std::to_string(b) + " in group " + std::to_string(g));
        ASSERT_NO_FATAL_FAILURE(expectSoundRun(args));
      }
    }
  }
}

TEST(ExtremeInput, TabsAndRunsOfBlanks) {
  std::vector<std::string> lines;
  std::string tabs(kReport);
  for (char& c : tabs)
    if (c == ' ') c = '\t';
  lines.push_back(tabs);
  lines.push_back("\t \t" + std::string(kReport) + " \t\t ");
  for (const std::size_t run : {2u, 17u, 300u, 5000u}) {
    std::string wide;
    // Blanks follow the last group too: a run of 5000 gives 100 + 18 x 5000 = 90,100 characters.
    for (const std::string& g : splitAtBlanks(kReport)) wide += g + std::string(run, ' ');
    lines.push_back(wide);
    lines.push_back(std::string(run, ' ') + std::string(kReport));
    lines.push_back(std::string(run, '\t'));
    lines.push_back(std::string(run, ' '));
  }
  const std::vector<std::string> groups = splitAtBlanks(kReport);
  // One line for each of the 17 gaps, with a tab in that gap and single blanks in the others.
  for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
    std::string joined;
    for (std::size_t i = 0; i < groups.size(); ++i)
      joined += groups[i] + (i + 1 == groups.size() ? "" : (i == g ? "\t" : " "));
    lines.push_back(joined);
  }
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 60));
    ASSERT_NO_FATAL_FAILURE(expectSoundRun(line));
  }
  // Blanks and tabs alone are no report.
  EXPECT_EQ(runEntry(std::vector<std::string>{" \t \t"}).out, check::kUsageLine);
}

TEST(ExtremeInput, EveryKeywordLastAndDoubled) {
  const std::string body = "METAR KXYZ 121756Z 27015KT 10SM -RA BKN040 18/12 A2992";
  for (const std::string_view kw : kKeywords) {
    const std::string k(kw);
    SCOPED_TRACE(k);
    // A keyword in last place lacks the groups that may belong after it, as WND and a value do
    // after PK; a doubled one finds itself there instead.
    for (const std::string& line : {
             k,
             k + " " + k,
             "METAR KXYZ " + k,
             "METAR KXYZ " + k + " " + k,
             "METAR KXYZ 121756Z " + k + " " + k + " 27015KT",
             body + " " + k,
             body + " " + k + " " + k,
             body + " RMK " + k,
             body + " RMK " + k + " " + k,
             body + " RMK AO2 " + k + " " + k + " SLP132",
         }) {
      ASSERT_NO_FATAL_FAILURE(expectSoundRun(line));
      ASSERT_NO_FATAL_FAILURE(expectSoundRun(splitAtBlanks(line)));
    }
  }
}

}  // namespace
}  // namespace skyglean
