// Archives as they are kept: dated by a line of their own or a prefix, by the month
// given on the command line, compressed with gzip, with a byte-order mark, or not
// reports at all.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch_support.h"

namespace skyglean::batchtest {
namespace {

using nlohmann::json;

const std::string kBatch = SKYGLEAN_BATCH_EXE;

Outcome batch(std::vector<std::string> args, const std::string& stdinFile = {}) {
  args.insert(args.begin(), kBatch);
  return runProgram(args, stdinFile);
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

std::vector<json> parseLines(const std::string& out) {
  std::vector<json> objects;
  for (const std::string& line : splitLines(out)) objects.push_back(json::parse(line));
  return objects;
}

// `text` as a gzip member, compressed by zlib.
std::string gzipped(std::string_view text) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The object of a report with its year and month, as the run of a month gives them,
// and the full time the derived values then hold.
json inMonth(json object, int year, int month) {
  if (object.empty() || object.contains("error")) return object;
  json placed;
  for (const auto& [key, value] : object.items()) {
    placed[key] = value;
    if (key == "obMinute") {  // the two keys stand behind the report's own time
      placed["obYear"] = year;
      placed["obMonth"] = month;
    }
  }
  if (!placed.contains("obYear")) {  // a report without its time group
    placed["obYear"] = year;
    placed["obMonth"] = month;
  }
  if (placed.contains("obDay") && placed.contains("obHour") && placed.contains("obMinute")) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02dZ", year, month,
                  placed["obDay"].get<int>(), placed["obHour"].get<int>(),
                  placed["obMinute"].get<int>());
    placed["time"] = time;
  }
  return placed;
}

constexpr const char* kReport = "METAR KXYZ 121756Z 27015KT 10SM CLR 18/12 A2992";

TEST(BatchTimes, DatesOfTheLineAndOfTheRun) {
  struct Case {
    std::string name;
    std::vector<std::string> args;  // before the file
    std::string input;
    std::vector<std::string> expected;  // the JSON lines
  };
  const std::string kxyz = R"({"stationId":"KXYZ",)";
  const Case cases[] = {
      {"a date line heads the report after it, even past empty lines; the line is no report",
       {},
       "2022/10/12 17:55\nKXYZ 121756Z\n\n2022/10/13 00:00\n\nKXYZ 122356Z\nKXYZ 121756Z\n",
       {kxyz +
            R"("obDay":12,"obHour":17,"obMinute":56,"obYear":2022,"obMonth":10,"time":"2022-10-12T17:56Z"})",
        "{}", "{}",
        kxyz +
            R"("obDay":12,"obHour":23,"obMinute":56,"obYear":2022,"obMonth":10,"time":"2022-10-12T23:56Z"})",
        kxyz + R"("obDay":12,"obHour":17,"obMinute":56})"}},
      {"the prefix; a report of the 30th filed under the 1st is of the month before",
       {},
       "202210121755 KXYZ 121756Z\n202210010005 KXYZ 302355Z\n202201010005 KXYZ 312355Z=\r\n",
       {kxyz +
            R"("obDay":12,"obHour":17,"obMinute":56,"obYear":2022,"obMonth":10,"time":"2022-10-12T17:56Z"})",
        kxyz +
            R"("obDay":30,"obHour":23,"obMinute":55,"obYear":2022,"obMonth":9,"time":"2022-09-30T23:55Z"})",
        kxyz +
            R"("obDay":31,"obHour":23,"obMinute":55,"obYear":2021,"obMonth":12,"time":"2021-12-31T23:55Z"})"}},
      {"the line's own date wins over the run's month",
       {"--year", "2026", "--month", "12"},
       "KXYZ 121756Z\n2022/10/12 17:55\nKXYZ 121756Z\n202203121755 KXYZ 121756Z\n",
       {kxyz +
            R"("obDay":12,"obHour":17,"obMinute":56,"obYear":2026,"obMonth":12,"time":"2026-12-12T17:56Z"})",
        kxyz +
            R"("obDay":12,"obHour":17,"obMinute":56,"obYear":2022,"obMonth":10,"time":"2022-10-12T17:56Z"})",
        kxyz +
            R"("obDay":12,"obHour":17,"obMinute":56,"obYear":2022,"obMonth":3,"time":"2022-03-12T17:56Z"})"}},
      {"what is not a date of the calendar is not taken for one, and does not decode",
       {},
       "2022/13/01 00:00\n2022/02/30 00:00\n2022/10/01  00:00\n202213010000 KXYZ 121756Z\n",
       {R"({"error":12,"line":1})", R"({"error":12,"line":2})", R"({"error":12,"line":3})",
        R"({"error":12,"line":4})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeTempFile(c.input);
    for (const char* jobs : {"1", "3"}) {
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"--json", "-j", jobs, file});
      const Outcome o = batch(args);
      EXPECT_EQ(o.status, 0);
      std::vector<std::string> got = splitLines(o.out);
      for (std::string& line : got) {  // error objects name their file: left out here
        const std::size_t at = line.find(R"(,"file":")");
        if (at != std::string::npos) line.erase(at, line.find(R"(,"line")") - at);
      }
      EXPECT_EQ(got, c.expected) << o.err;
    }
  }
}

TEST(BatchTimes, ADayTheMonthDoesNotHaveIsSaidOncePerFile) {
  const std::string file =
      writeTempFile(joinLines({"KXYZ 281756Z", "KXYZ 301756Z", "KXYZ 311756Z", "KXYZ 301756Z",
                               "2026/03/01 00:05", "KXYZ 292355Z"}));
  const Outcome o = batch({"--json", "--year", "2026", "--month", "2", file, file});
  EXPECT_EQ(o.status, 0);
  const std::vector<json> got = parseLines(o.out);
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[0]["obMonth"], 2);
  for (std::size_t i : {1u, 2u, 3u}) EXPECT_FALSE(got[i].contains("obYear")) << got[i];
  EXPECT_EQ(got[4]["obMonth"], 3);  // February 2026 has no 29th: March's is the nearest
  const std::string said = "skyglean-batch: " + file +
                           ": 3 reports have a day that their month does not have (the first at "
                           "line 2, day 30): they have no year and month\n";
  EXPECT_EQ(o.err, said + said) << o.err;
}

TEST(BatchTimes, ThePrintoutIsTheSameWhateverTheDate) {
  const std::string plain = writeTempFile(joinLines({kReport, kReport}));
  const std::string dated = writeTempFile(
      joinLines({"2026/12/12 17:56", kReport, std::string("202612121756 ") + kReport}));
  const Outcome expected = batch({plain});
  const Outcome o = batch({"--year", "2026", "--month", "12", dated});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, expected.out);
}

// Every layout of the corpus decodes to the objects of the plain corpus with the year
// and month added; on several threads a date line often ends one chunk and its report
// begins the next.
TEST(BatchTimes, CorpusInEveryLayout) {
  const std::vector<std::string> corpus = corpusLines();
  if (corpus.empty()) GTEST_SKIP() << "corpus not found at " << corpusPath();
  const std::vector<json> plain = parseLines(batch({"--json", corpusPath()}).out);
  ASSERT_EQ(plain.size(), corpus.size());

  // The date each report is filed under: its own day, hour and minute in December 2026,
  // or the 1st at noon where it has none (the month of the date then).
  std::string cycle, prefixed;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    const json& o = plain[i];
    char date[32];
    if (o.contains("obDay") && o.contains("obHour"))
      std::snprintf(date, sizeof date, "2026/12/%02d %02d:%02d", o["obDay"].get<int>(),
                    o["obHour"].get<int>(), o["obMinute"].get<int>());
    else
      std::snprintf(date, sizeof date, "2026/12/01 12:00");
    std::string digits = date;
    std::erase_if(digits, [](char c) { return c == '/' || c == ' ' || c == ':'; });
    cycle += std::string(date) + "\n" + corpus[i] + "\n";
    prefixed += digits + " " + corpus[i] + "\n";
  }
  struct Layout {
    const char* name;
    std::vector<std::string> args;
    std::string text;
  };
  const Layout layouts[] = {
      {"the month given", {"--year", "2026", "--month", "12"}, joinLines(corpus)},
      {"cycle file", {}, cycle},
      {"prefix", {}, prefixed},
      {"cycle file, gzip-compressed", {}, gzipped(cycle)},
  };
  long long decoded = 0;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string file = writeTempFile(layout.text);
    for (const char* jobs : {"1", "8"}) {
      std::vector<std::string> args = layout.args;
      args.insert(args.end(), {"--json", "-j", jobs, file});
      const Outcome o = batch(args);
      EXPECT_EQ(o.status, 0);
      EXPECT_EQ(o.err, "");
      const std::vector<json> got = parseLines(o.out);
      ASSERT_EQ(got.size(), plain.size());
      std::size_t differ = 0;
      for (std::size_t i = 0; i < got.size(); ++i) {
        if (!plain[i].contains("error") && !got[i].contains("obYear")) ++differ;
        if (plain[i].contains("error") ? got[i]["error"] != plain[i]["error"]
                                       : got[i] != inMonth(plain[i], 2026, 12))
          if (++differ < 5) ADD_FAILURE() << "line " << i + 1 << ": " << got[i];
      }
      EXPECT_EQ(differ, 0u);
      decoded += static_cast<long long>(got.size());
    }
  }
  EXPECT_GT(decoded, 0);
}

TEST(BatchGzip, ACompressedCopyDecodesAsThePlainFile) {
  std::vector<std::string> lines = {kReport, "", "METAR 121756Z", kReport};
  for (const std::string& l : corpusLines()) lines.push_back(l);
  const std::string text = joinLines(lines);
  const std::string plain = writeTempFile(text);
  // Members one after another read as one text, as gzip itself reads them.
  const std::size_t half = text.find('\n', text.size() / 2) + 1;
  const std::string members = gzipped(text.substr(0, half)) + gzipped(text.substr(half));
  const std::string one = writeTempFile(gzipped(text));
  const std::string two = writeTempFile(members);
  for (const char* mode : {"--json", "--source"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args = {"--json"};
    if (std::string(mode) == "--source") args.push_back(mode);
    std::vector<std::string> withPlain = args, withOne = args, withTwo = args;
    withPlain.push_back(plain);
    withOne.insert(withOne.end(), {"-j", "4", one});
    withTwo.push_back(two);
    std::string expected = batch(withPlain).out;
    const Outcome a = batch(withOne);
    const Outcome b = batch(withTwo);
    // The objects that name their file, named after the compressed one.
    for (const auto& [o, name] : {std::pair{&a, one}, std::pair{&b, two}}) {
      std::string renamed = expected;
      for (std::size_t at = 0; (at = renamed.find(plain, at)) != std::string::npos;
           at += name.size())
        renamed.replace(at, plain.size(), name);
      EXPECT_EQ(o->status, 0);
      EXPECT_EQ(o->err, "");
      EXPECT_TRUE(o->out == renamed)
          << o->out.size() << " bytes, " << renamed.size() << " expected";
    }
  }
  const std::string pipedIn = writeTempFile(gzipped(kReport));  // standard input too
  EXPECT_EQ(batch({"--json"}, pipedIn).out, batch({"--json", writeTempFile(kReport)}).out);
}

// A compressed file cut short or damaged: the lines before the fault are decoded, the
// line it cut is not, the file is named once and the run goes on with the next file.
TEST(BatchGzip, CutShortOrCorruptIsOneMessageAndStatusOne) {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += std::string(kReport) + "\n";
  const std::string whole = gzipped(text);
  std::string flipped = whole;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
  std::string badCheck = whole;
  badCheck[badCheck.size() - 6] = static_cast<char>(badCheck[badCheck.size() - 6] ^ 1);  // CRC
  const std::string after = writeTempFile(std::string(kReport) + "\n");
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
    bool intact = true;  // the text before the fault is the text compressed
  };
  const Case cases[] = {
      {"cut in the data", whole.substr(0, whole.size() / 3), "gzip data cut short"},
      {"cut in the trailer", whole.substr(0, whole.size() - 3), "gzip data cut short"},
      {"the magic alone", whole.substr(0, 2), "gzip data cut short"},
      {"the header alone", whole.substr(0, 10), "gzip data cut short"},
      // A damaged byte may inflate to other text before zlib finds the fault.
      {"a flipped byte", flipped, "corrupt gzip data", false},
      {"a wrong check", badCheck, "corrupt gzip data"},
      {"garbage after a member", whole + "garbage\n", "corrupt gzip data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeTempFile(c.bytes);
    for (const char* jobs : {"1", "4"}) {
      const Outcome o = batch({"--json", "--source", "-j", jobs, file, after});
      EXPECT_EQ(o.status, 1);
      EXPECT_TRUE(o.err.starts_with("skyglean-batch: cannot read " + file + ": " + c.said))
          << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
      const std::vector<json> got = parseLines(o.out);
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.back()["file"], after);  // the next file is read
      for (std::size_t i = 0; c.intact && i + 1 < got.size(); ++i) {
        EXPECT_EQ(got[i]["report"], kReport);  // whole lines only
        EXPECT_EQ(got[i]["line"], i + 1);
      }
    }
  }
}

TEST(BatchInput, ByteOrderMarkAndUtf16) {
  const std::string bom = "\xef\xbb\xbf";
  const Outcome expected = batch({"--json", writeTempFile(joinLines({kReport, kReport}))});
  for (const std::string& bytes :
       {bom + kReport + "\n" + kReport + "\n", gzipped(bom + kReport + "\n" + kReport + "\n")}) {
    const Outcome o = batch({"--json", writeTempFile(bytes)});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, expected.out);  // the first report keeps its type
  }
  // UTF-16 (as some editors save a file): said, not decoded into errors.
  for (const std::string& mark : {std::string("\xff\xfe"), std::string("\xfe\xff")}) {
    std::string text = mark;
    for (const char c : std::string(kReport) + "\n")
      text += mark[0] == '\xff' ? std::string{c, '\0'} : std::string{'\0', c};
    const std::string file = writeTempFile(text);
    const Outcome o = batch({"--json", file});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "skyglean-batch: cannot read " + file +
                         ": UTF-16 text, not report text (convert it to UTF-8)\n");
  }
}

// A file of something else is named once with its count; the exit status stays that
// of a file that was read.
TEST(BatchInput, AFileMostOfWhoseLinesDoNotDecodeIsNamed) {
  struct Case {
    std::vector<std::string> lines;
    std::string said;  // after the file's name
  };
  const Case cases[] = {
      {{"<html>", "", "<body>", kReport, "</html>"},
       ": 3 of its 4 lines that are not empty do not decode: probably not a file of reports\n"},
      {{"<html>", kReport, "", "", "METAR 121756Z", kReport}, ""},  // half is not most
      {{"2026/12/12 17:56", kReport, "2026/12/12 17:57", "junk"},
       ""},  // date lines are not counted
  };
  for (const Case& c : cases) {
    const std::string file = writeTempFile(joinLines(c.lines));
    const Outcome o = batch({"--json", "-j", "2", file});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, c.said.empty() ? "" : "skyglean-batch: " + file + c.said);
  }
}

}  // namespace
}  // namespace skyglean::batchtest
