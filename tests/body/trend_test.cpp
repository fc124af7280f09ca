// Trend sections: NOSIG, BECMG and TEMPO with their times, wind, visibility, weather
// and cloud, read into the record's trend entries and never into the observed fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

#include "body/trend.h"
#include "record/fields.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// The section read from the groups of `line`, the trend word first.
struct Read {
  bool accepted;
  int index;
  int entry;
  TrendSection section;
  bool observedUntouched;  // every field but the trend entries is as blank
};

Read readSection(const std::string& line, int entry = 0) {
  test::GroupFixture f(line);
  DecodedMetar m = test::blankRecord();
  Read r{false, 0, entry, {}, false};
  r.accepted = parseTrend(f.at(0), m, r.index, r.entry);
  r.section = m.trend[entry < 0 || entry >= kTrendSections ? 0 : entry];
  const DecodedMetar blank = test::blankRecord();
  std::memcpy(m.trend, blank.trend, sizeof m.trend);
  r.observedUntouched = std::memcmp(&m, &blank, sizeof m) == 0;
  return r;
}

// The fields of a section that hold a value, as "json=value" pieces in table order.
std::string filled(const TrendSection& t) {
  std::string out;
  fields::forEachRow(fields::kTrendFields, [&](const auto& row) {
    if (!fields::holds(row, t)) return;
    using Row = std::remove_cvref_t<decltype(row)>;
    const auto& v = t.*row.member;
    std::string text;
    if constexpr (Row::kind == fields::Kind::Text) {
      text = textOf(v);
    } else if constexpr (Row::kind == fields::Kind::Real) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*f", row.precision, static_cast<double>(v));
      text = buf;
    } else {
      text = std::to_string(v);
    }
    out += (out.empty() ? "" : " ") + std::string(row.json) + "=" + text;
  });
  return out;
}

TEST(Trend, SectionsOfRealReports) {
  struct Case {
    const char* groups;
    int consumed;
    const char* fields;
  } const cases[] = {
      {"NOSIG", 1, "kind=NOSIG"},
      // NOSIG is the whole section: the groups behind it are not its own.
      {"NOSIG 9999 BKN010", 1, "kind=NOSIG"},
      {"TEMPO 4000 RA BKN005", 4,
       "kind=TEMPO vsbyM=4000.000000 wx1=RA cloud1Type=BKN cloud1HgtChar=005 "
       "cloud1HgtMeters=150"},
      {"BECMG FM1200 TL1330 25015G25KT", 4,
       "kind=BECMG fromHour=12 fromMinute=0 tillHour=13 tillMinute=30 windDir=250 windSpeed=15 "
       "windGust=25 windUnits=KT"},
      {"BECMG AT1800 VRB03MPS CAVOK", 4,
       "kind=BECMG atHour=18 atMinute=0 windVrb=1 windSpeed=3 windUnits=MPS cavok=1"},
      {"TEMPO TL2400 -SHRA BR FZFG", 5,
       "kind=TEMPO tillHour=24 tillMinute=0 wx1=-SHRA wx2=BR wx3=FZFG"},
      {"BECMG NSW NSC", 3, "kind=BECMG nsw=1 nsc=1"},
      {"TEMPO 0800 FG VV002", 4, "kind=TEMPO vsbyM=800.000000 wx1=FG vertVsby=60"},
      {"TEMPO TSRAGR SCT010 BKN020CB OVC080", 5,
       "kind=TEMPO wx1=TSRAGR cloud1Type=SCT cloud1HgtChar=010 cloud1HgtMeters=300 "
       "cloud2Type=BKN cloud2HgtChar=020 cloud2HgtMeters=600 cloud2Phenom=CB cloud3Type=OVC "
       "cloud3HgtChar=080 cloud3HgtMeters=2400"},
      {"TEMPO 1 1/2SM", 3, "kind=TEMPO vsbySM=1.500"},
      // The section ends at the next trend word and at RMK; groups it cannot read are
      // passed over (a colour state, a word).
      {"TEMPO 3000 WHT TEMPO 1000", 3, "kind=TEMPO vsbyM=3000.000000"},
      {"BECMG S/VIS 5000 RMK 9999", 3, "kind=BECMG vsbyM=5000.000000"},
      // Each kind once: a second wind or visibility is passed over, a fourth weather
      // group and a fourth layer are not kept.
      {"BECMG 25010KT 27020KT 5000 4000", 5,
       "kind=BECMG windDir=250 windSpeed=10 windUnits=KT vsbyM=5000.000000"},
      {"TEMPO RA BR FG HZ", 5, "kind=TEMPO wx1=RA wx2=BR wx3=FG"},
      {"TEMPO FEW005 SCT010 BKN020 OVC030", 5,
       "kind=TEMPO cloud1Type=FEW cloud1HgtChar=005 cloud1HgtMeters=150 cloud2Type=SCT "
       "cloud2HgtChar=010 cloud2HgtMeters=300 cloud3Type=BKN cloud3HgtChar=020 "
       "cloud3HgtMeters=600"},
      // Times out of range, of the wrong length or mark, are no times.
      {"BECMG FM2500 TL2401 AT1260 FM123 XX1200 FM12000", 7, "kind=BECMG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    const Read r = readSection(c.groups);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.index, c.consumed);
    EXPECT_EQ(r.entry, 1);
    EXPECT_EQ(filled(r.section), c.fields);
    EXPECT_TRUE(r.observedUntouched);
  }
}

TEST(Trend, OnlyATrendWordWithAFreeEntryBeginsASection) {
  struct Case {
    const char* groups;
    int entry;
  } const cases[] = {
      {"TEMPOS 4000", 0}, {"tempo 4000", 0}, {"BECM 4000", 0},  {"NOSIGN", 0},
      {"RMK", 0},         {"", 0},           {"TEMPO 4000", 3}, {"TEMPO 4000", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    test::GroupFixture f(c.groups);
    DecodedMetar m = test::blankRecord();
    int index = 0;
    int entry = c.entry;
    EXPECT_FALSE(parseTrend(f.at(0), m, index, entry));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(entry, c.entry);
    const DecodedMetar blank = test::blankRecord();
    EXPECT_EQ(std::memcmp(&m, &blank, sizeof m), 0);
  }
}

// The observed fields of a decoded report: the record with its trend entries blank.
DecodedMetar observed(const std::string& report) {
  DecodedMetar m;
  EXPECT_EQ(DcdMETAR(report, m), kDecodeOk);
  const DecodedMetar blank = test::blankRecord();
  std::memcpy(m.trend, blank.trend, sizeof m.trend);
  return m;
}

TEST(Trend, SectionsOfAReportInOrderAndNoneObserved) {
  // Each report with and without its trend: the observed fields are the same, and the
  // sections are read in order, at most kTrendSections of them.
  struct Case {
    const char* body;
    const char* trend;
    const char* kinds;
  } const cases[] = {
      {"METAR EGLL 121250Z 27010KT 9999 BKN010 12/10 Q1010", " TEMPO 4000 RA BKN005", "TEMPO"},
      {"METAR UUEE 121250Z 27010MPS CAVOK 02/M01 Q1010", " BECMG 25015G25MPS 3000 -SN BKN008",
       "BECMG"},
      {"METAR EDDF 121250Z 27010KT 9999 FEW030 12/10 Q1010",
       " BECMG FM1300 NSC TEMPO 27030G45KT TSRA SCT015CB NOSIG", "BECMG TEMPO NOSIG"},
      {"METAR EDDF 121250Z 27010KT 9999 FEW030 12/10 Q1010",
       " NOSIG BECMG 3000 TEMPO 2000 BECMG 1000", "NOSIG BECMG TEMPO"},
      {"METAR VHHH 121250Z 27010KT 9999 FEW030 12/10 Q1010", " TEMPO 4000 SHRA WHT", "TEMPO"},
      {"SPECI LFPG 121250Z 27010KT 2000 BR OVC003 12/12 Q1010 NOSIG", " RMK TEMPO 0500 FG",
       "NOSIG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.body) + c.trend);
    const std::string whole = std::string(c.body) + c.trend;
    const DecodedMetar a = observed(whole);
    const DecodedMetar b = observed(c.body);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << test::decodeAndFormat(whole);
    DecodedMetar m;
    ASSERT_EQ(DcdMETAR(whole, m), kDecodeOk);
    std::string kinds;
    for (const TrendSection& t : m.trend) {
      if (t.kind[0] != '\0') kinds += (kinds.empty() ? "" : " ") + std::string(textOf(t.kind));
    }
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST(Trend, CorpusTrendsNeverReachTheObservedFields) {
  // The observation of every corpus report is the same with its trend sections cut
  // out: a section's groups go to its trend entry only.
  const std::vector<std::string> corpus = test::corpusLines();
  if (corpus.empty()) GTEST_SKIP() << "corpus not found beside the checkout";
  int withTrend = 0;
  for (const std::string& line : corpus) {
    std::string body;
    std::string rest;
    bool inTrend = false;
    bool inRemarks = false;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      const std::string group = line.substr(at, end - at);
      at = end + 1;
      if (group.empty()) continue;
      if (group == "RMK") inRemarks = true;
      if (!inRemarks && isTrendWord(group)) inTrend = true;
      if (inRemarks) inTrend = false;
      if (!inTrend) body += (body.empty() ? "" : " ") + group;
    }
    if (body == line) continue;
    ++withTrend;
    SCOPED_TRACE(line);
    DecodedMetar a;
    DecodedMetar b;
    if (DcdMETAR(line, a) != kDecodeOk) continue;
    ASSERT_EQ(DcdMETAR(body, b), kDecodeOk);
    EXPECT_NE(a.trend[0].kind[0], '\0');
    const DecodedMetar blank = test::blankRecord();
    std::memcpy(a.trend, blank.trend, sizeof a.trend);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << body;
  }
  std::cout << "corpus: " << withTrend << " reports with a trend, observed fields unchanged\n";
}

}  // namespace
}  // namespace skyglean
