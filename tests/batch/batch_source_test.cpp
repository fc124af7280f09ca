// Lines as archives hold them, and JSON objects that name the line they came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch_support.h"
#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/print.h"

namespace skyglean::batchtest {
namespace {

using nlohmann::json;
using namespace std::string_literals;

const std::string kBatch = SKYGLEAN_BATCH_EXE;

Outcome batch(std::vector<std::string> args, const std::string& stdinFile = {}) {
  args.insert(args.begin(), kBatch);
  return runProgram(args, stdinFile);
}

// A line of an archive and the report decoded from it.
struct Cleaned {
  std::string line;  // without its newline
  std::string report;
};

const Cleaned kArchiveLines[] = {
    // The = that ends a report in an archive: the last group is kept.
    {"METAR KXYZ 121756Z 27015KT 10SM CLR 18/12=", "METAR KXYZ 121756Z 27015KT 10SM CLR 18/12"},
    {"METAR KXYZ 121756Z 27015KT 10SM CLR=", "METAR KXYZ 121756Z 27015KT 10SM CLR"},
    {"METAR KXYZ 121756Z 27015KT 10SM CLR 18/12 A2992 = \t\r",
     "METAR KXYZ 121756Z 27015KT 10SM CLR 18/12 A2992"},
    {"METAR KXYZ 121756Z 18/12==", "METAR KXYZ 121756Z 18/12"},
    // Tabs between groups, as a pasted line would have them.
    {"METAR\tKXYZ\t121756Z\t27015KT\t\t10SM", "METAR KXYZ 121756Z 27015KT  10SM"},
    {" \t METAR KXYZ 121756Z 27015KT", "METAR KXYZ 121756Z 27015KT"},
    // Carriage returns, one (a CRLF file) or more; a stray CR would hide AO2.
    {"METAR KXYZ 121756Z 27015KT 10SM RMK AO2\r", "METAR KXYZ 121756Z 27015KT 10SM RMK AO2"},
    {"METAR KXYZ 121756Z 27015KT 10SM 18/12\r\r", "METAR KXYZ 121756Z 27015KT 10SM 18/12"},
    // What stays: an = inside the line, a CR that does not end it.
    {"METAR KXYZ 121756Z 27015KT=10SM", "METAR KXYZ 121756Z 27015KT=10SM"},
    {"METAR KXYZ\r121756Z 27015KT", "METAR KXYZ\r121756Z 27015KT"},
    // The decoder reads up to a NUL byte, and so does the report.
    {"METAR KABC 121756Z 27015KT\0 10SM="s, "METAR KABC 121756Z 27015KT"},
    {"METAR KABC 121756Z CLR=\0junk"s, "METAR KABC 121756Z CLR"},
    // Nothing left: an empty record.
    {"=", ""},
    {" \t\r", ""},
    {"", ""},
    // Still an error when no station is left.
    {"METAR 121756Z=", "METAR 121756Z"},
};

std::string fileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The object the JSON writer gives for a report, parsed.
json decodedObject(const std::string& report, const std::string& file, long long line) {
  DecodedMetar m;
  const int rc = DcdMETAR(std::string_view(report), m);
  if (rc != kDecodeOk) return json{{"error", rc}, {"file", file}, {"line", line}};
  return json::parse(formatJson(m));
}

TEST(BatchInput, ArchiveLinesAreCleanedBeforeDecoding) {
  std::vector<std::string> lines;
  for (const Cleaned& c : kArchiveLines) lines.push_back(c.line);
  const std::string file = writeTempFile(fileOf(lines));

  std::string printouts;
  for (const Cleaned& c : kArchiveLines) {
    DecodedMetar m;
    const int rc = DcdMETAR(std::string_view(c.report), m);
    printouts += rc == kDecodeOk ? formatDcdMETAR(m)
                                 : "DcdMETAR:  Error Return Number: " + std::to_string(rc) + "\n";
  }
  EXPECT_EQ(batch({file}).out, printouts);

  for (const char* jobs : {"1", "3"}) {
    const Outcome plain = batch({"--json", "-j", jobs, file});
    const Outcome source = batch({"--json", "--source", "-j", jobs, file});
    const std::vector<std::string> plainLines = splitLines(plain.out);
    const std::vector<std::string> sourceLines = splitLines(source.out);
    ASSERT_EQ(plainLines.size(), std::size(kArchiveLines));
    ASSERT_EQ(sourceLines.size(), std::size(kArchiveLines));
    for (std::size_t i = 0; i < std::size(kArchiveLines); ++i) {
      const Cleaned& c = kArchiveLines[i];
      SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + c.report);
      const long long line = static_cast<long long>(i) + 1;
      EXPECT_EQ(json::parse(plainLines[i]), decodedObject(c.report, file, line));
      json withSource = json::parse(sourceLines[i]);
      EXPECT_EQ(withSource["report"], c.report);
      EXPECT_EQ(withSource["file"], file);
      EXPECT_EQ(withSource["line"], line);
      withSource.erase("report");
      if (!withSource.contains("error")) {
        withSource.erase("file");
        withSource.erase("line");
      }
      EXPECT_EQ(withSource, decodedObject(c.report, file, line));
    }
  }
}

// The whole JSON lines of error objects and of --source, byte for byte; `@` stands for
// the file's name.
TEST(BatchJson, SourceAndErrorObjectsNameTheirInput) {
  struct Case {
    std::string line;
    std::string plain;   // with --json
    std::string source;  // with --json --source
  };
  const Case cases[] = {
      {"METAR 121756Z", R"({"error":12,"file":"@","line":1})",
       R"({"error":12,"file":"@","line":1,"report":"METAR 121756Z"})"},
      {"METAR KXYZ 121756Z 18/12=",
       R"({"codeName":"METAR","stationId":"KXYZ","obDay":12,)"
       R"("obHour":17,"obMinute":56,"temp":18,"dewPtTemp":12,"relHumidity":68.0})",
       R"({"file":"@","line":1,"report":"METAR KXYZ 121756Z 18/12","codeName":"METAR",)"
       R"("stationId":"KXYZ","obDay":12,"obHour":17,"obMinute":56,"temp":18,"dewPtTemp":12,)"
       R"("relHumidity":68.0})"},
      {"", "{}", R"({"file":"@","line":1,"report":""})"},
      // Quotes, backslashes and control characters escaped; a byte that is not UTF-8
      // is U+FFFD, well-formed UTF-8 stays.
      {"METAR KXYZ 121756Z RMK \"\\\x01\xff\xc3\xa9",
       R"({"codeName":"METAR","stationId":"KXYZ","obDay":12,"obHour":17,"obMinute":56})",
       R"({"file":"@","line":1,"report":"METAR KXYZ 121756Z RMK \"\\\u0001)"
       "\xef\xbf\xbd\xc3\xa9"
       R"(","codeName":"METAR","stationId":"KXYZ","obDay":12,"obHour":17,"obMinute":56})"},
      // A backslash alone among plain bytes is escaped too.
      {"METAR 121756Z RMK C:\\DATA", R"({"error":12,"file":"@","line":1})",
       R"({"error":12,"file":"@","line":1,"report":"METAR 121756Z RMK C:\\DATA"})"},
      {"SPECI 121756Z\xff", R"({"error":12,"file":"@","line":1})",
       "{\"error\":12,\"file\":\"@\",\"line\":1,\"report\":\"SPECI 121756Z\xef\xbf\xbd\"}"},
  };
  const auto named = [](std::string text, const std::string& name) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
      text.replace(at, 1, name);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string file = writeTempFile(c.line + "\n");
    EXPECT_EQ(batch({"--json", file}).out, named(c.plain, file) + "\n");
    EXPECT_EQ(batch({"--json", "--source", file}).out, named(c.source, file) + "\n");
    // Standard input is named "-".
    EXPECT_EQ(batch({"--json", "--source"}, file).out, named(c.source, "-") + "\n");
  }
}

// A file name is a text like any other: a backslash in it is escaped.
TEST(BatchJson, FileNameWithABackslash) {
  const std::string file = ::testing::TempDir() + "day\\1 \"a\".txt";
  const std::string report = "METAR KXYZ 121756Z 18/12";
  { std::ofstream(file) << report << "\n"; }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", file}, {"--json", "--source", file}}) {
    const Outcome o = batch(args);
    EXPECT_EQ(o.status, 0) << o.err;
    const json object = json::parse(o.out);
    if (args.size() == 3) {
      EXPECT_EQ(object["file"], file);
      EXPECT_EQ(object["report"], report);
      EXPECT_TRUE(o.out.starts_with(R"({"file":")" + std::string(file.substr(0, file.find('\\'))) +
                                    R"(\\1 \"a\".txt",)"))
          << o.out;
    } else {
      EXPECT_EQ(object["temp"], 18);
    }
  }
  std::remove(file.c_str());
}

// The line numbers of a later chunk are counted over the chunks before it: a run of
// empty lines longer than a one-byte counter can hold must not wrap the count.
TEST(BatchJson, LineNumbersPastARunOfEmptyLinesInAnEarlierChunk) {
  std::string text(600, '\n');
  long long lines = 600;
  while (text.size() < 40 * 1024) {
    text += "METAR KXYZ 121756Z 27015KT 10SM RMK AO2\n";
    ++lines;
  }
  text += "METAR 121756Z\n";
  const std::string file = writeTempFile(text);
  const std::string expected =
      R"({"error":12,"file":")" + file + R"(","line":)" + std::to_string(lines + 1) + "}";
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    const std::vector<std::string> out = splitLines(batch({"--json", "-j", jobs, file}).out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(lines + 1));
    EXPECT_EQ(out.back(), expected);
  }
}

// A report longer than any record's object: the object is written whole.
TEST(BatchJson, SourceOfALongReport) {
  std::string longLine = "METAR KXYZ 121756Z";
  while (longLine.size() < 300000) longLine += " 27015KT \xff";
  const std::string file = writeTempFile(longLine + "\nMETAR KABC 121756Z\n");
  const Outcome o = batch({"--json", "--source", "-j", "2", file});
  EXPECT_EQ(o.status, 0);
  const std::vector<std::string> out = splitLines(o.out);
  ASSERT_EQ(out.size(), 2u);
  const json first = json::parse(out[0]);
  std::string cleaned = longLine;
  for (std::size_t at = cleaned.find('\xff'); at != std::string::npos; at = cleaned.find('\xff'))
    cleaned.replace(at, 1, "\xef\xbf\xbd");
  EXPECT_EQ(first["report"], cleaned);
  EXPECT_EQ(first["windSpeed"], 15);
  EXPECT_EQ(json::parse(out[1])["stationId"], "KABC");
}

}  // namespace
}  // namespace skyglean::batchtest
