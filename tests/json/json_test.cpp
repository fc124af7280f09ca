// The JSON object of a record, written from records built by hand.
#include "skyglean/json.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "json/utf8.h"
#include "record/text_fields.h"
#include "skyglean/decode.h"
#include "skyglean/observation_time.h"
#include "skyglean/print.h"
#include "support/printout_fields.h"

namespace skyglean::test {
namespace {

using nlohmann::json;

std::string viaRapidJson(std::string_view text) {
  rapidjson::StringBuffer sb;
  rapidjson::Writer<rapidjson::StringBuffer> w(sb);
  w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(sb.GetString(), sb.GetSize());
}

DecodedMetar blank() {
  DecodedMetar m;
  initDecodedMetar(m);
  return m;
}

json parsed(const DecodedMetar& m) { return json::parse(formatJson(m)); }

TEST(JsonRecord, BlankRecordIsAnEmptyObject) { EXPECT_EQ(formatJson(blank()), "{}"); }

TEST(JsonRecord, TextIsAlwaysValidUtf8) {
  struct Case {
    const char* bytes;
    const char* expected;  // as UTF-8, after parsing back
  };
  const Case cases[] = {
      {"RY\xc3\xa9", "RY\xc3\xa9"},              // two-byte sequence kept
      {"\xe2\x82\xac", "\xe2\x82\xac"},          // three bytes
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // four bytes
      {"A\x80"
       "B",
       "A\xef\xbf\xbd"
       "B"},                                                     // lone continuation byte
      {"\xc0\x80", "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong NUL
      {"\xe0\x80\xaf", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // overlong '/'
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // > U+10FFFF
      {"\xf5"
       "A",
       "\xef\xbf\xbd"
       "A"},                                         // never a lead byte
      {"RY\xe2\x82", "RY\xef\xbf\xbd\xef\xbf\xbd"},  // cut at the end
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"\"\\/\x01\x1f\x7f", "\"\\/\x01\x1f\x7f"},  // escaped, and back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    DecodedMetar m = blank();
    ASSERT_TRUE(setText(m.cig2ndSiteLoc, c.bytes));
    json object;
    ASSERT_NO_THROW(object = parsed(m));
    EXPECT_EQ(object["cig2ndSiteLoc"].get<std::string>(), c.expected);
  }
}

// Every text is written exactly as RapidJSON's writer writes it (after bytes that are
// not UTF-8 became U+FFFD): each single byte, and texts mixing the bytes that need
// escaping with those that do not.
TEST(JsonRecord, TextsAreWrittenAsRapidJsonWritesThem) {
  std::vector<std::string> texts;
  for (int b = 1; b < 256; ++b) texts.push_back(std::string(1, static_cast<char>(b)));
  texts.insert(texts.end(), {"RY27", "A\"B", "\\\\", "a\tb\nc", "\x7f~ ", "x\x1fy/z"});
  for (const std::string& text : texts) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(text[0])));
    DecodedMetar m = blank();
    ASSERT_TRUE(setText(m.cig2ndSiteLoc, text));
    const bool ascii = static_cast<unsigned char>(text[0]) < 0x80;
    const std::string expected =
        "{\"cig2ndSiteLoc\":" + viaRapidJson(ascii ? text : "\xef\xbf\xbd") + "}";
    EXPECT_EQ(formatJson(m), expected);
  }
}

// A text field is read in words: a byte at every place of a field of one word, of a
// word and a part, of two words less one, the field full without its terminator, and
// bytes after the terminator, which belong to no text.
TEST(JsonRecord, TextFieldsAreReadToTheirFirstNulWhereverTheirBytesFall) {
  const auto check = [](auto member, std::string_view key) {
    constexpr std::size_t kSize = sizeof(blank().*member);
    for (const char b : {'A', '"', '\\', '\x01', '\x1f', '\x7f', '\x80', '\xe9', '\0'}) {
      for (std::size_t at = 0; at < kSize; ++at) {
        SCOPED_TRACE(testing::Message() << key << " byte " << static_cast<int>(b) << " at " << at);
        DecodedMetar m = blank();
        std::memset(m.*member, 'K', kSize);  // full: no terminator
        (m.*member)[at] = b;
        if (at + 2 < kSize) (m.*member)[at + 2] = '\0';  // and the bytes after it ignored
        const std::string text(textOf(m.*member));
        std::string clean;
        forEachUtf8Piece(text, [&](std::string_view piece) { clean += piece; });
        const std::string expected =
            text.empty() ? "{}" : "{\"" + std::string(key) + "\":" + viaRapidJson(clean) + "}";
        EXPECT_EQ(formatJson(m), expected);
      }
    }
  };
  check(&DecodedMetar::stationId, "stationId");
  check(&DecodedMetar::cig2ndSiteLoc, "cig2ndSiteLoc");
  check(&DecodedMetar::tornadicType, "tornadicType");
}

TEST(JsonRecord, CharacterFieldsAreOneCharacterTexts) {
  DecodedMetar m = blank();
  m.cloudLow = '8';
  m.cloudMedium = '\x01';
  m.cloudHigh = static_cast<char>(0xE9);
  const json object = parsed(m);
  EXPECT_EQ(object["cloudLow"], "8");
  EXPECT_EQ(object["cloudMedium"], "\x01");
  EXPECT_EQ(object["cloudHigh"], "\xef\xbf\xbd");
}

TEST(JsonRecord, NumbersFlagsAndPresentFlags) {
  DecodedMetar m = blank();
  m.temp = 0;
  m.dewPtTemp = -2147483647 - 1;
  m.slp = 0.0f;
  m.tempTenths = -0.05f;
  m.prevailVsbyM = 9999.0f;
  m.hailSize = 0.25f;
  m.cavok = 2;  // any set value is true
  m.altInHg = 29.92;
  m.altMetric = 1013;  // its present flag is clear: not a value
  const std::string text = formatJson(m);
  const json object = json::parse(text);
  EXPECT_EQ(object["temp"], 0);
  EXPECT_EQ(object["dewPtTemp"], -2147483647LL - 1);
  EXPECT_EQ(object["cavok"], true);
  EXPECT_FALSE(object.contains("altMetric"));
  EXPECT_FALSE(object.contains("altInHg"));
  EXPECT_FALSE(object.contains("altInHgPresent"));
  // The digits of the print-out lines.
  for (const char* piece :
       {"\"slp\":0.0", "\"tempTenths\":-0.1", "\"prevailVsbyM\":9999.000000", "\"hailSize\":0.250"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;

  m.altInHgPresent = 1;
  m.altMetricPresent = 1;
  m.altInHg = 30.005;
  const json both = parsed(m);
  EXPECT_NE(formatJson(m).find("\"altInHg\":30.00"), std::string::npos) << formatJson(m);
  EXPECT_EQ(both["altMetric"], 1013);
  EXPECT_FALSE(both.contains("altMetricPresent"));
}

// The derived values close the object, each in the form of its kind: whole numbers,
// the decimals of its row, a flag only when true, texts.
TEST(JsonRecord, DerivedValuesCloseTheObject) {
  DecodedMetar m;
  ASSERT_EQ(DcdMETAR("METAR KXYZ 010155Z 27005MPS 9999 FEW002 BKN008 18/12 Q1013 RMK T01830122", m),
            kDecodeOk);
  ASSERT_TRUE(setObservationMonth(m, 2022, 10));
  const std::string text = formatJson(m);
  EXPECT_TRUE(text.ends_with(R"(,"time":"2022-10-01T01:55Z","windSpeedKt":10,"vsbyMetres":10000,)"
                             R"("vsby10kmOrMore":true,"ceilingFt":800,"pressureHpa":1013.0,)"
                             R"("relHumidity":67.6,"flightCategory":"IFR"})"))
      << text;
  // A visibility under 10 km has no flag at all.
  ASSERT_EQ(DcdMETAR("METAR KXYZ 010155Z 0800", m), kDecodeOk);
  EXPECT_EQ(parsed(m)["vsbyMetres"], 800);
  EXPECT_FALSE(parsed(m).contains("vsby10kmOrMore"));
}

// No placeholder reaches the JSON: a float that is not finite, and a missing value
// that the print-out shows by a present flag, are left out; the print-out is as it was.
TEST(JsonRecord, NonFiniteFloatIsLeftOut) {
  DecodedMetar m = blank();
  m.slp = std::numeric_limits<float>::quiet_NaN();
  m.hailSize = std::numeric_limits<float>::infinity();
  m.altInHg = -std::numeric_limits<double>::infinity();
  m.altInHgPresent = 1;
  EXPECT_EQ(formatJson(m), "{}");
}

// A value guarded by its present flag prints whatever it holds; the JSON leaves out a
// missing value even there. (An A or Q group now has exactly four digits, so no report
// reaches these values; a record set by hand still may.)
TEST(JsonRecord, NoMissingValueIsWritten) {
  struct Case {
    int altMetric;        // MAXINT for none
    double altInHg;       // MISSING_DOUBLE for none
    const char* printed;  // the print-out's altimeter line, as it always was
    const char* key;      // the JSON's altimeter piece, empty when left out
  };
  const Case cases[] = {
      {MAXINT, MISSING_DOUBLE, "ALTIMETER (PASCALS) : 2147483647\n", ""},
      {MAXINT, MISSING_DOUBLE, "ALTIMETER (INCHES)  : 2147483647.00\n", ""},
      // One below is a value.
      {MAXINT - 1, MISSING_DOUBLE, "ALTIMETER (PASCALS) : 2147483646\n",
       "\"altMetric\":2147483646"},
      {MAXINT, 2147483646.0, "ALTIMETER (INCHES)  : 2147483646.00\n", "\"altInHg\":2147483646.00"},
      {1013, MISSING_DOUBLE, "ALTIMETER (PASCALS) : 1013\n", "\"altMetric\":1013"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    DecodedMetar m = blank();
    setText(m.stationId, "KXYZ");
    m.altMetric = c.altMetric;
    m.altMetricPresent = 1;
    m.altInHg = c.altInHg;
    m.altInHgPresent = 1;
    EXPECT_NE(formatDcdMETAR(m).find(c.printed), std::string::npos) << formatDcdMETAR(m);
    const std::string text = formatJson(m);
    if (*c.key == '\0') {
      const json object = json::parse(text);
      EXPECT_FALSE(object.contains(
          std::string(c.printed).find("PASCALS") != std::string::npos ? "altMetric" : "altInHg"))
          << text;
    } else {
      EXPECT_NE(text.find(c.key), std::string::npos) << text;
    }
  }
}

TEST(JsonRecord, ArraysFollowThePrintoutLoops) {
  DecodedMetar m = blank();
  // Lists end at their first empty entry.
  setText(m.wxObstruct[0], "-RA");
  setText(m.wxObstruct[2], "BR");
  setText(m.cloudGroup[0].cloudType, "FEW");
  m.cloudGroup[0].cloudHgtMeters = 300;
  m.cloudGroup[2].cloudHgtMeters = 900;  // behind an entry without a cover
  setText(m.recentWx[0].recentWeather, "RA");
  m.recentWx[0].endMinute = 15;
  // Sparse arrays keep every index up to their last entry with a value.
  m.rvr[1].visRange = 2600;
  setText(m.rvr[1].runwayDesignator, "28L");
  setText(m.sfcObscuration[0], "FG");
  setText(m.sfcObscuration[3], "BR");
  setText(m.partialObscurationPhenom[1], "FG");
  m.dvr.belowMinDvr = 1;

  const json object = parsed(m);
  EXPECT_EQ(object["wxObstruct"], json::parse(R"(["-RA"])"));
  EXPECT_EQ(object["cloudGroup"], json::parse(R"([{"cloudType":"FEW","cloudHgtMeters":300}])"));
  EXPECT_EQ(object["recentWx"], json::parse(R"([{"recentWeather":"RA","endMinute":15}])"));
  EXPECT_EQ(object["rvr"], json::parse(R"([null,{"runwayDesignator":"28L","visRange":2600}])"));
  EXPECT_EQ(object["sfcObscuration"], json::parse(R"(["FG",null,null,"BR"])"));
  EXPECT_EQ(object["partialObscurationPhenom"], json::parse(R"([null,"FG"])"));
  EXPECT_FALSE(object.contains("partialObscurationAmt"));
  EXPECT_EQ(object["dvr"], json::parse(R"({"belowMinDvr":true})"));

  // A list whose first entry is empty is left out, whatever follows it.
  DecodedMetar gap = blank();
  setText(gap.wxObstruct[1], "BR");
  setText(gap.cloudGroup[1].cloudType, "SCT");
  EXPECT_EQ(formatJson(gap), "{}");
}

// Every field at a value, the texts full of bytes that escape to six characters,
// the numbers at their longest: the object still fits kMaxJson, parses, and has a
// key for every field the print-out shows.
TEST(JsonRecord, FullRecordFitsAndHasEveryPrintedField) {
  DecodedMetar m;
  std::memset(&m, 0, sizeof m);
  fillLongest(m, '\x01');

  const std::size_t needed = formatJson(m, nullptr, 0);
  EXPECT_LT(needed, kMaxJson);
  const std::string text = formatJson(m);
  EXPECT_EQ(text.size(), needed);
  json object;
  ASSERT_NO_THROW(object = json::parse(text));

  std::set<std::string> printed;
  for (const std::string& line : fieldLines(formatDcdMETAR(m))) {
    for (const LabelKey& lk : printoutLabels())
      if (line.starts_with(lk.label)) printed.insert(std::string(lk.key));
  }
  // The object's keys are those of the print-out's lines and those of the fields it
  // leaves out, and the derived values that such values give.
  std::set<std::string> keys, notPrinted;
  for (const auto& [key, value] : object.items()) {
    if (derivedKeys().contains(key)) continue;
    (notPrintedKeys().contains(key) ? notPrinted : keys).insert(key);
  }
  EXPECT_EQ(keys, printed);
  EXPECT_EQ(notPrinted, notPrintedKeys());
  std::set<std::string> allLabels;
  for (const LabelKey& lk : printoutLabels()) allLabels.insert(std::string(lk.key));
  EXPECT_EQ(keys, allLabels);  // every field of the print-out is in the object
  EXPECT_EQ(object["rvr"].size(), 12u);
  EXPECT_EQ(object["wxObstruct"].size(), 10u);
}

TEST(JsonRecord, BoundedBufferAndErrorObject) {
  DecodedMetar m = blank();
  setText(m.stationId, "KXYZ");
  const std::string whole = formatJson(m);
  char small[8];
  EXPECT_EQ(formatJson(m, small, sizeof small), whole.size());
  EXPECT_EQ(std::string(small), whole.substr(0, sizeof small - 1));

  // With its source, the record's members are copied where the rest of the buffer
  // may be too short for them.
  const JsonSource source{"day1.txt", 7, "METAR KXYZ", true};
  const std::string withSource = R"({"file":"day1.txt","line":7,"report":"METAR KXYZ",)"
                                 R"("stationId":"KXYZ"})";
  for (std::size_t cap : {0u, 1u, 40u, 53u, 54u, 70u, 71u, 72u}) {
    char cut[80];
    std::memset(cut, 'x', sizeof cut);
    EXPECT_EQ(formatJson(m, source, cap == 0 ? nullptr : cut, cap), withSource.size());
    if (cap > 0) {
      EXPECT_EQ(std::string(cut), withSource.substr(0, cap - 1)) << cap;
    }
  }
}

// The line number and the error code are written as printf writes "%lld": every digit
// count, both signs, the ends of the range.
TEST(JsonRecord, ErrorObjectNumbersMatchPrintf) {
  std::vector<long long> values = {0, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1};
  for (long long power = 1; power <= LLONG_MAX / 10; power *= 10)
    for (const long long v : {power - 1, power, power + 1}) values.insert(values.end(), {v, -v});
  std::mt19937_64 rng(20261226);
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<long long>(rng()));
  for (const long long v : values) {
    char expected[64];
    std::snprintf(expected, sizeof expected, R"({"error":%d,"line":%lld})",
                  static_cast<int>(v % 100), v);
    char buf[64];
    const std::size_t n = formatJsonError(static_cast<int>(v % 100), v, buf, sizeof buf);
    ASSERT_EQ(std::string(buf, n), expected) << v;
  }
}

// A file name or report is written as RapidJSON writes its well-formed UTF-8 form,
// however long and wherever its bytes that need escaping or cleaning fall: the writer
// takes them a slice at a time, and no slice may cut a sequence.
TEST(JsonSource, FileAndReportAreEscapedAsRapidJsonWritesThem) {
  const auto cleaned = [](std::string_view text) {
    std::string out;
    forEachUtf8Piece(text, [&](std::string_view piece) { out += piece; });
    return out;
  };
  std::string mixed;  // a 4-byte sequence, a 2-byte one, bytes that are not UTF-8, escapes
  for (int i = 0; i < 120; ++i) mixed += "\xF0\x9F\x98\x80\xC3\xA9\xFF\x80\x80\x80\x80\\\"\x01/";
  std::vector<std::string> texts = {"day1.txt",
                                    "C:\\reports\\day1.txt",
                                    "a\\b",
                                    "\\",
                                    "METAR KXYZ 121756Z \\\\ 27015KT",
                                    "say \"hi\"",
                                    "tab\there",
                                    "\xC3",
                                    "caf\xC3\xA9",
                                    ""};
  for (std::size_t lead = 0; lead < 8; ++lead) texts.push_back(std::string(lead, 'A') + mixed);
  for (int b = 0; b < 256; ++b)  // every byte, at every place in the words the writer tests
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(17, 'A');
      text[at] = static_cast<char>(b);
      texts.push_back(text);
    }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    const JsonSource source{text, 7, text, true};
    char buf[65536];
    const std::size_t n = formatJsonError(12, source, buf, sizeof buf);
    ASSERT_LT(n, sizeof buf);
    const std::string quoted = viaRapidJson(cleaned(text));
    EXPECT_EQ(std::string(buf, n),
              R"({"error":12,"file":)" + quoted + R"(,"line":7,"report":)" + quoted + "}");
    EXPECT_EQ(json::parse(std::string(buf, n))["report"].get<std::string>(), cleaned(text));
  }
}

// A report past 4 GiB keeps every byte: RapidJSON counts a string's length in 32 bits, so
// a length handed to it whole would be cut to its remainder modulo 2^32. The text is one
// small file mapped again and again, so that it takes address space but little memory,
// and the object is counted, not kept (its length is returned like snprintf's).
TEST(JsonSource, ReportPastFourGiBKeepsItsLength) {
  if (sizeof(std::size_t) < 8) GTEST_SKIP() << "needs a 64-bit address space";
  constexpr std::size_t kPiece = 2 * 1024 * 1024;
  constexpr std::size_t kPieces = 2049;  // 4 GiB and one piece
  const auto piece = [](char first) {
    const int fd = ::memfd_create("skyglean_report_piece", 0);
    std::string bytes(kPiece, 'A');
    bytes[0] = first;
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(kPiece))
      return -1;
    return fd;
  };
  const int head = piece('\\');  // one byte that needs escaping, so the text is not plain
  const int rest = piece('A');
  char* const text = static_cast<char*>(::mmap(nullptr, kPiece * kPieces, PROT_NONE,
                                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  if (head < 0 || rest < 0 || text == MAP_FAILED) GTEST_SKIP() << "cannot map 4 GiB here";
  bool mapped = true;
  for (std::size_t i = 0; i < kPieces; ++i)
    mapped &= ::mmap(text + i * kPiece, kPiece, PROT_READ, MAP_SHARED | MAP_FIXED,
                     i == 0 ? head : rest, 0) != MAP_FAILED;
  ::close(head);
  ::close(rest);
  if (!mapped) {
    ::munmap(text, kPiece * kPieces);
    GTEST_SKIP() << "cannot map 4 GiB here";
  }
  const std::string_view report(text, kPiece * kPieces);
  const JsonSource source{"big.txt", 1, report, true};
  char buf[64];
  const std::size_t n = formatJsonError(12, source, buf, sizeof buf);
  ::munmap(text, kPiece * kPieces);
  const std::string lead = R"({"error":12,"file":"big.txt","line":1,"report":"\\AAAA)";
  EXPECT_EQ(std::string(buf).substr(0, lead.size()), lead);
  // The quotes, the escaped backslash and every other byte, then the closing brace.
  EXPECT_EQ(n, lead.size() - 4 + (report.size() - 1) + 2);
}

}  // namespace
}  // namespace skyglean::test
