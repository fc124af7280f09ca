// The JSON Schema document held against the JSON the library writes: every corpus
// report, records filled by hand at their longest, error objects and the keys of
// --source, validated with python3-jsonschema; lines no decode writes are refused.
// And docs/json.md held against the page the field table gives.
#include "json/schema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/text_fields.h"
#include "record/value_ranges.h"
#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "support/printout_fields.h"

namespace skyglean::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of the test's own, removed at the end.
struct TempFile {
  fs::path path;
  explicit TempFile(std::string_view name, std::string_view text)
      : path(fs::temp_directory_path() /
             ("skyglean-schema-" + std::to_string(getpid()) + "-" + std::string(name))) {
    std::ofstream(path, std::ios::binary) << text;
  }
  ~TempFile() { fs::remove(path); }
};

struct Outcome {
  int status;
  std::string output;
};

Outcome run(const std::string& command) {
  Outcome r{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
  r.status = pclose(pipe);
  return r;
}

bool haveJsonschema() { return run("python3 -c 'import jsonschema'").status == 0; }

// Validates each line of `lines` against the schema; `invalid` asks that every line be
// refused instead.
Outcome validate(const std::string& lines, bool invalid = false) {
  const TempFile schema("schema.json", jsonSchemaDocument());
  const TempFile input("lines.jsonl", lines);
  return run("python3 " SKYGLEAN_SCHEMA_VALIDATOR " " + schema.path.string() + " " +
             input.path.string() + (invalid ? " --invalid" : ""));
}

#define SKIP_WITHOUT_JSONSCHEMA()                                                             \
  if (!haveJsonschema())                                                                      \
  GTEST_SKIP() << "python3-jsonschema is not installed (apt-get install python3-jsonschema):" \
                  " the schema is not validated"

std::string decodeLine(std::string_view report, long long line) {
  DecodedMetar m;
  const int rc = DcdMETAR(report, m);
  if (rc == kDecodeOk) return formatJson(m);
  char buf[128];
  const std::size_t n = formatJsonError(rc, line, buf, sizeof buf);
  return std::string(buf, std::min(n, sizeof buf - 1));
}

TEST(JsonSchema, EveryCorpusLineValidates) {
  const fs::path corpus = fs::path(SKYGLEAN_CORPUS_DIR) / "real-world.txt";
  if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus << ": not validated";
  SKIP_WITHOUT_JSONSCHEMA();
  std::ifstream in(corpus, std::ios::binary);
  std::string lines;
  long long count = 0;
  for (std::string report; std::getline(in, report);) {
    if (!report.empty() && report.back() == '\r') report.pop_back();
    lines += decodeLine(report, ++count) + "\n";
  }
  ASSERT_GT(count, 0);
  const Outcome r = validate(lines);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("validated " + std::to_string(count) + ", failed 0"), std::string::npos)
      << r.output;
  std::cout << "corpus: " << count << " JSON objects validated against the schema\n";
}

// The values the decoders hold to a range, at the lowest end of it (which is as long
// as the longest it has, or longer).
void holdToRanges(DecodedMetar& m) {
  m.obDay = kDayRange.least;
  for (int* hour : {&m.obHour, &m.tornadicBegHour, &m.tornadicEndHour, &m.pkWndHour, &m.wshftHour})
    *hour = kHourRange.least;
  for (int* minute :
       {&m.obMinute, &m.tornadicBegMinute, &m.tornadicEndMinute, &m.pkWndMinute, &m.wshftMinute})
    *minute = kMinuteRange.least;
  for (RecentWx& e : m.recentWx) {
    e.begHour = e.endHour = kHourRange.least;
    e.begMinute = e.endMinute = kMinuteRange.least;
  }
  m.windDir = kWindDirectionRange.least;
  m.charPressTend = kPressureCharacteristicRange.least;
  for (TrendSection& t : m.trend) {
    t.fromHour = t.tillHour = t.atHour = kChangeHourRange.least;
    t.fromMinute = t.tillMinute = t.atMinute = kMinuteRange.least;
    t.windDir = kWindDirectionRange.least;
  }
}

TEST(JsonSchema, HandBuiltRecordsAndSourceKeysValidate) {
  SKIP_WITHOUT_JSONSCHEMA();
  std::string lines;
  // Every field at its longest, with texts of plain, escaped and non-UTF-8 bytes.
  for (const char byte : {'A', '\x01', '"', '\xe9'}) {
    DecodedMetar m;
    std::memset(&m, 0, sizeof m);
    fillLongest(m, byte);
    holdToRanges(m);
    lines += formatJson(m) + "\n";
  }
  // The blank record, and arrays with empty entries kept and cut.
  DecodedMetar m;
  initDecodedMetar(m);
  lines += formatJson(m) + "\n";
  setText(m.wxObstruct[0], "-RA");
  setText(m.wxObstruct[2], "BR");
  setText(m.cloudGroup[0].cloudType, "FEW");
  m.rvr[3].visRange = 2600;
  setText(m.sfcObscuration[5], "BR");
  setText(m.partialObscurationAmt[1], "FEW");
  m.dvr.belowMinDvr = 1;
  lines += formatJson(m) + "\n";
  // Reports with digit runs that clamp to MAXINT, the missing value: the altimeters are
  // left out; a wind speed, one bound of each range and a second-site visibility go
  // missing beside the keys that otherwise come with them.
  for (const char* report : {
           "KXYZ 121756Z Q99999999999",
           "KXYZ 121756Z A214748364700",
           "KXYZ 121756Z 27099999999999KT 99999999999V180",
           "KXYZ 121756Z 27010KT 180V99999999999 RMK CIG 005V99999999999",
           "KXYZ 121756Z RMK VIS 1/2V99999999999 SNINCR 99999999999/10",
           "KXYZ 121756Z RMK VIS 99999999999 RY11",
       })
    lines += decodeLine(report, 1) + "\n";
  char error[64];
  const std::size_t n = formatJsonError(kNoStation, 3000000000LL, error, sizeof error);
  lines += std::string(error, n) + "\n";
  // The objects of the batch decoder: an error names its file; --source adds file, line
  // and report to every object.
  lines +=
      R"({"error":12,"file":"day1.txt","line":58})"
      "\n"
      R"({"error":12,"file":"-","line":1,"report":"12 X"})"
      "\n"
      R"({"stationId":"KXYZ","obDay":12,"obHour":17,"obMinute":56,"file":"day1.txt","line":2,"report":"KXYZ 121756Z"})"
      "\n";
  const Outcome r = validate(lines);
  EXPECT_EQ(r.status, 0) << r.output << "\n" << lines;
}

// Lines no decode writes: each is refused, so the schema says more than "an object".
TEST(JsonSchema, RefusesWhatTheWriterNeverWrites) {
  SKIP_WITHOUT_JSONSCHEMA();
  const char* const refused[] = {
      R"({"altMetric":2147483647})",                    // the missing value
      R"({"temp":2147483647})",                         //
      R"({"altInHg":2147483647.00})",                   //
      R"({"slp":2147483648.0})",                        //
      R"({"cavok":false})",                             // a flag is only ever true
      R"({"stationId":"KXYZW"})",                       // longer than the field
      R"({"stationId":""})",                            // an empty text is left out
      R"({"cloudLow":"89"})",                           // one character
      R"({"temp":1.5})",                                // an int
      R"({"slp":"1013.2"})",                            // a number
      R"({"windSpeed":5})",                             // without its unit
      R"({"windUnits":"KT","windGust":25})",            // a gust without a speed
      R"({"pkWndDir":280,"pkWndSpeed":45})",            // without its minute
      R"({"noSuchKey":1})",                             // no such field
      R"({"rvr":[]})",                                  // an empty array is left out
      R"({"wxObstruct":["-RA",null]})",                 // a list cut at its first empty
      R"({"rvr":[{},{"visRange":1}]})",                 // an empty entry is null
      R"({"rvr":[{"runwayDesignator":"28L","x":1}]})",  // no such key in an entry
      R"({"cloudGroup":[{"cloudHgtMeters":300}]})",     // an entry without its cover
      R"({"recentWx":[{"recentWeather":"RA"},{"recentWeather":"SN"},{"recentWeather":"DZ"},{"recentWeather":"GR"}]})",  // more entries than the record
      R"({"dvr":{}})",                                // an empty object is left out
      R"({"stationId":"KXYZ","file":"a.txt"})",       // --source keys come together
      R"({"error":12})",                              // an error names its line
      R"({"error":8,"line":1})",                      // no such error
      R"({"error":12,"line":0})",                     // lines count from 1
      R"({"error":12,"line":3,"stationId":"KXYZ"})",  // an error holds no decode
      R"([])",
  };
  std::string lines;
  for (const char* line : refused) lines += std::string(line) + "\n";
  const Outcome r = validate(lines, true);
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(JsonSchema, DocsPageIsWhatTheFieldTableGives) {
  const fs::path page = fs::path(SKYGLEAN_SOURCE_DIR) / "docs" / "json.md";
  const std::string committed = readFile(page);
  const std::string_view expected = jsonFieldsDocument();
  if (committed == expected) return;
  // The first line that differs, to show what moved.
  std::istringstream a(committed), b{std::string(expected)};
  std::string lineA, lineB;
  int number = 1;
  for (;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA) lineA = "(the end)";
    if (!moreB) lineB = "(the end)";
    if (!moreA || !moreB || lineA != lineB) break;
  }
  ADD_FAILURE() << page.string() << " differs from what the field table gives, first at line "
                << number << ":\n  committed: " << lineA << "\n  table:     " << lineB
                << "\nwrite it again with\n  " << SKYGLEAN_JSON_DOC_TOOL << " > " << page.string();
}

}  // namespace
}  // namespace skyglean::test
