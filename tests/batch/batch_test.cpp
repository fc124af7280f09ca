// The batch decoder as a user runs it: files in, print-outs or JSON Lines out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "batch_support.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace skyglean::batchtest {
namespace {

using nlohmann::json;
using namespace std::string_literals;

const std::string kBatch = SKYGLEAN_BATCH_EXE;
const std::string kSingle = SKYGLEAN_EXE;
const std::string kCases = SKYGLEAN_BATCH_CASES;

constexpr const char* kWorkedExample =
    "METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2 SLP132 "
    "T01830122";

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

Outcome batch(std::vector<std::string> args, const std::string& stdinFile = {}) {
  args.insert(args.begin(), kBatch);
  return runProgram(args, stdinFile);
}

// The text the batch decoder decodes for a line, written out step by step: up to the
// first NUL, tabs as blanks, leading blanks and trailing blanks, CRs and = removed.
std::string tailOf(std::string line) {
  line = line.substr(0, line.find('\0'));
  std::replace(line.begin(), line.end(), '\t', ' ');
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '='))
    line.pop_back();
  const std::size_t start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

// ---------------------------------------------------------------------------

TEST(BatchPrintout, EqualsTheSingleReportPrintouts) {
  std::vector<std::string> lines = {
      kWorkedExample,
      "SPECI KABC 010000Z AUTO 00000KT 1/2SM R28L/2600FT FG VV002 M01/M01 A3001 RMK AO2",
      "METAR 121756Z 27015KT",  // no station: the error line
      "  METAR KXYZ 121756Z VRB03KT 9999 NSC 20/10 Q1013",
  };
  const std::vector<std::string> corpus = corpusLines();
  for (std::size_t i = 0; i < corpus.size() && i < 40; ++i) lines.push_back(corpus[i]);

  std::string expected;
  for (const std::string& line : lines) {
    const Outcome single = runProgram({kSingle, tailOf(line)});
    expected += single.out;
  }
  const std::string file = writeTempFile(joinLines(lines));
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    const Outcome o = batch({"-j", jobs, file});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, expected);
  }
}

TEST(BatchJson, WorkedExampleEqualsExpectedFile) {
  const std::string file = writeTempFile(std::string(kWorkedExample) + "\n");
  const Outcome o = batch({"--json", file});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, readFile(kCases + "/worked_example.jsonl"));
}

// The leaves of a JSON value: every number, text and flag inside it (null is a
// place holder for an empty entry, not a value).
std::size_t leafCount(const json& v) {
  if (v.is_null()) return 0;
  if (!v.is_structured()) return 1;
  std::size_t n = 0;
  for (const json& e : v) n += leafCount(e);
  return n;
}

// The text of a top-level number as the JSON line spells it.
std::string rawNumber(const std::string& line, const std::string& key) {
  const std::string marker = "\"" + key + "\":";
  const std::size_t at = line.find(marker);
  if (at == std::string::npos) return "(missing)";
  const std::size_t from = at + marker.size();
  return line.substr(from, line.find_first_of(",}", from) - from);
}

// Checks one decoded line: the keys of the object are the fields of the print-out,
// one key for each array or sub-record, and the keys of fields it leaves out; every
// value of the print-out is a leaf of the object and the scalars read the same.
void expectMatchesPrintout(const std::string& jsonLine, const json& whole,
                           const std::string& printout) {
  json object = whole;
  for (const std::string& key : test::notPrintedKeys()) object.erase(key);
  // The derived values are worked out from the fields, and have no line either.
  for (const std::string& key : derivedKeys()) object.erase(key);
  std::map<std::string_view, const LabelKey*> byLabel;
  for (const LabelKey& lk : printoutLabels()) byLabel[lk.label] = &lk;

  std::set<std::string> printedKeys;
  std::size_t printedValues = 0;
  for (const std::string& line : fieldLines(printout)) {
    const auto it = byLabel.find(std::string_view(line).substr(0, 22));
    ASSERT_NE(it, byLabel.end()) << "unknown print-out line: " << line;
    const LabelKey& lk = *it->second;
    printedKeys.insert(std::string(lk.key));
    ++printedValues;
    if (lk.key == "recentWx") {
      for (const char* piece : {" BEG_hh = ", " BEG_mm = ", " END_hh = ", " END_mm = "})
        if (line.find(piece) != std::string::npos) ++printedValues;
    }
    if (!lk.scalar) continue;
    const std::string value = line.substr(22);
    const json& v = object[std::string(lk.key)];
    if (v.is_boolean()) {
      EXPECT_EQ(value, "TRUE") << lk.key;
    } else if (v.is_number()) {
      EXPECT_EQ(rawNumber(jsonLine, std::string(lk.key)), value) << lk.key;
    } else if (v.is_string()) {
      const bool ascii = std::all_of(value.begin(), value.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (ascii) {
        EXPECT_EQ(v.get<std::string>(), value) << lk.key;
      }
    } else {
      ADD_FAILURE() << lk.key << " is " << v.dump();
    }
  }

  // The keys of the fields the print-out leaves out are the JSON's alone.
  std::set<std::string> jsonKeys;
  std::size_t jsonValues = 0;
  for (const auto& [key, value] : object.items()) {
    if (test::notPrintedKeys().contains(key)) continue;
    jsonKeys.insert(key);
    jsonValues += leafCount(value);
  }
  EXPECT_EQ(jsonKeys, printedKeys);
  EXPECT_EQ(jsonValues, printedValues);
}

TEST(BatchJson, EveryCorpusLineParsesBackWithThePrintedFields) {
  const std::vector<std::string> corpus = corpusLines();
  if (corpus.empty()) GTEST_SKIP() << "corpus not found at " << corpusPath();

  const Outcome o = batch({"--json", corpusPath()});
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  const std::vector<std::string> out = splitLines(o.out);
  ASSERT_EQ(out.size(), corpus.size());

  DecodedMetar m;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + corpus[i]);
    json object;
    ASSERT_NO_THROW(object = json::parse(out[i]));
    ASSERT_TRUE(object.is_object());
    const int rc = DcdMETAR(std::string_view(tailOf(corpus[i])), m);
    if (rc != kDecodeOk) {
      EXPECT_EQ(object, (json{{"error", rc}, {"file", corpusPath()}, {"line", i + 1}}));
      continue;
    }
    expectMatchesPrintout(out[i], object, formatDcdMETAR(m));
    if (HasFatalFailure() || HasFailure()) return;  // one broken line says enough
  }
}

// ---------------------------------------------------------------------------

TEST(BatchThreads, OutputIsTheSameForAnyNumberOfThreads) {
  const std::vector<std::string> corpus = corpusLines();
  if (corpus.empty()) GTEST_SKIP() << "corpus not found at " << corpusPath();
  // Several copies, so that the input spans many chunks and workers overtake each other.
  std::string text;
  for (int copy = 0; copy < 3; ++copy) text += joinLines(corpus);
  const std::string file = writeTempFile(text);

  for (const char* mode : {"", "--json"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> one = {"-j", "1", file};
    std::vector<std::string> eight = {"-j", "8", file};
    if (*mode != '\0') {
      one.insert(one.begin(), mode);
      eight.insert(eight.begin(), mode);
    }
    const Outcome a = batch(one);
    const Outcome b = batch(eight);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_FALSE(a.out.empty());
    EXPECT_TRUE(a.out == b.out) << "-j 1 and -j 8 differ";
  }
}

// Files of many chunks, one missing among them: with several workers every file still
// comes out whole, in order, with the line numbers of its own errors.
TEST(BatchThreads, SeveralFilesKeepTheirOrderAndLineNumbers) {
  std::string text;
  for (int i = 0; i < 30000; ++i)
    text += (i % 997 == 5) ? "X\n" : std::string(kWorkedExample) + "\n";
  const std::string a = writeTempFile(text);
  const std::string b = writeTempFile("METAR KABC 121756Z 27015KT\nX\n");
  const std::string missing = ::testing::TempDir() + "skyglean_batch_no_such_file";

  for (const char* mode : {"--json", "-j"}) {
    SCOPED_TRACE(mode);
    const auto run = [&](std::vector<std::string> args) {
      if (std::string(mode) == "--json") args.insert(args.begin(), mode);
      return batch(args);
    };
    const std::string expected = run({"-j", "1", a}).out + run({"-j", "1", b}).out;
    const Outcome o = run({"-j", "3", a, missing, b});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out == expected) << "the files do not come out whole and in order";
  }
  EXPECT_NE(batch({"--json", "-j", "3", a})
                .out.find("{\"error\":12,\"file\":\"" + a + "\",\"line\":29916}"),
            std::string::npos);
}

// ---------------------------------------------------------------------------

// A NUL byte, bytes that are not UTF-8, control characters, CRLF line ends, leading
// blanks and tabs, an empty line, a line that does not decode and a last line
// without its newline.
const std::string kHostile =
    "METAR KXYZ 121756Z RMK CIG 005 RY\xff\xc3\xa9\x01\"\\\n"
    "METAR KABC 121756Z 27015KT\0 10SM\n"
    "METAR KXYZ 121756Z 27015KT 10SM\r\n"
    "\t  METAR KXYZ 121756Z\n"
    "\n"
    "METAR 121756Z\r\n"
    "SPECI KDEF 121756Z 18005KT"s;

TEST(BatchInput, HostileBytesAndLineEndsInJson) {
  ASSERT_EQ(kHostile[66], '\0');
  const std::string file = writeTempFile(kHostile);
  const Outcome o = batch({"--json", file});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  const std::vector<std::string> out = splitLines(o.out);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(o.out.back(), '\n');

  std::vector<json> objects;
  for (const std::string& line : out) {
    SCOPED_TRACE(line);
    ASSERT_NO_THROW(objects.push_back(json::parse(line)));
  }
  // A byte that is not UTF-8 becomes U+FFFD; well-formed UTF-8 stays; controls,
  // quotes and backslashes are escaped.
  EXPECT_EQ(objects[0]["cig2ndSiteLoc"], "RY\xef\xbf\xbd\xc3\xa9\x01\"\\");
  EXPECT_NE(out[0].find("\\u0001\\\"\\\\"), std::string::npos);
  // The decoder sees the line up to its NUL byte.
  EXPECT_EQ(objects[1]["windSpeed"], 15);
  EXPECT_FALSE(objects[1].contains("prevailVsbySM"));
  // CRLF reads as LF, and a tab as a blank.
  EXPECT_EQ(objects[2]["prevailVsbySM"], 10.0);
  EXPECT_EQ(
      out[2],
      splitLines(batch({"--json"}, writeTempFile("METAR KXYZ 121756Z 27015KT 10SM\n")).out)[0]);
  // Leading blanks and tabs are dropped.
  EXPECT_EQ(objects[3]["codeName"], "METAR");
  // An empty line decodes to a record that holds nothing.
  EXPECT_EQ(out[4], "{}");
  EXPECT_EQ(out[5], R"({"error":12,"file":")" + file + R"(","line":6})");
  EXPECT_EQ(objects[6]["stationId"], "KDEF");
}

TEST(BatchInput, HostileBytesAndLineEndsInPrintout) {
  const std::string file = writeTempFile(kHostile);
  const Outcome o = batch({file});
  EXPECT_EQ(o.status, 0);
  std::string expected;
  DecodedMetar m;
  for (const std::string& line : splitLines(kHostile)) {
    const int rc = DcdMETAR(std::string_view(tailOf(line)), m);
    expected += rc == kDecodeOk ? formatDcdMETAR(m)
                                : "DcdMETAR:  Error Return Number: " + std::to_string(rc) + "\n";
  }
  EXPECT_EQ(o.out, expected);
  // The CRLF line prints as the single-report program prints it.
  const std::string crlfAlone = runProgram({kSingle, "METAR KXYZ 121756Z 27015KT 10SM"}).out;
  EXPECT_NE(o.out.find(crlfAlone), std::string::npos);
}

TEST(BatchInput, VeryLongLineAndEmptyFile) {
  std::string longLine = "METAR KXYZ 121756Z";
  while (longLine.size() < 400000) longLine += " 27015KT";
  const std::string file = writeTempFile(longLine + "\nMETAR KABC 121756Z\n");
  const Outcome o = batch({"--json", "-j", "2", file});
  EXPECT_EQ(o.status, 0);
  const std::vector<std::string> out = splitLines(o.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(json::parse(out[0])["windSpeed"], 15);
  EXPECT_EQ(json::parse(out[1])["stationId"], "KABC");

  const Outcome empty = batch({writeTempFile("")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

// ---------------------------------------------------------------------------

TEST(BatchCli, StandardInputWhenNoFileOrDash) {
  const std::string file = writeTempFile(std::string(kWorkedExample) + "\n");
  const std::string expected = batch({"--json", file}).out;
  EXPECT_EQ(batch({"--json"}, file).out, expected);
  EXPECT_EQ(batch({"--json", "-"}, file).out, expected);
  EXPECT_EQ(batch({"--json", file, "-"}, file).out, expected + expected);
}

TEST(BatchCli, UnreadableFileIsNamedAndTheRunGoesOn) {
  const std::string good = writeTempFile(std::string(kWorkedExample) + "\n");
  const std::string missing = ::testing::TempDir() + "skyglean_batch_no_such_file";
  const Outcome o = batch({"--json", missing, good});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(missing), std::string::npos) << o.err;
  EXPECT_EQ(o.out, batch({"--json", good}).out);

  const Outcome dir = batch({::testing::TempDir()});
  EXPECT_EQ(dir.status, 1);
  EXPECT_NE(dir.err.find(::testing::TempDir()), std::string::npos) << dir.err;
}

}  // namespace
}  // namespace skyglean::batchtest
