// The field table against the record: every member of the record and of its
// sub-records is named by exactly one row, and every row's names are unique. A member
// added to the record without a row (so never printed, never in JSON, never reset)
// fails here.
#include "record/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace skyglean::fields {
namespace {

struct Span {
  std::size_t offset;
  std::size_t size;
  std::size_t align;
};

template <class Rec, class T>
Span spanOf(T Rec::*member) {
  static const Rec r{};
  const auto* base = reinterpret_cast<const char*>(&r);
  const auto* at = reinterpret_cast<const char*>(&(r.*member));
  return {static_cast<std::size_t>(at - base), sizeof(T), alignof(T)};
}

template <class Sub, const auto& Table>
constexpr std::size_t entriesOf(const Record<Sub, Table>&) {
  return 1;
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr std::size_t entriesOf(const Records<Sub, Count, Table>&) {
  return Count;
}

// The members a table names, at `base` within the record; a sub-record's members are
// named by its own table, entry by entry.
template <class Table>
void addSpans(const Table& table, std::size_t base, std::vector<Span>& spans) {
  const auto add = [&](Span s) {
    s.offset += base;
    spans.push_back(s);
  };
  forEachRow(table, [&](const auto& row) {
    if constexpr (requires { row.columns; }) {
      forEachRow(row.columns, [&](const auto& column) { add(spanOf(column.member)); });
    } else if constexpr (requires { tableOf(row); }) {
      const Span whole = spanOf(row.member);
      const std::size_t entries = entriesOf(row);
      for (std::size_t i = 0; i < entries; ++i)
        addSpans(tableOf(row), base + whole.offset + i * (whole.size / entries), spans);
    } else {
      add(spanOf(row.member));
      if constexpr (requires { row.present; }) add(spanOf(row.present));
    }
  });
}

template <class Table>
std::vector<Span> spansOf(const Table& table) {
  std::vector<Span> spans;
  addSpans(table, 0, spans);
  return spans;
}

// The members the rows name, in address order, leave no gap but the padding that the
// next member's alignment asks for, nor one at the end beyond the record's own: so no
// member is left without a row (but a short missing just before an int, which the
// padding rule cannot tell apart) and none is named twice.
template <class Rec, class Table>
void expectCovers(const Table& table, const char* name) {
  std::vector<Span> spans = spansOf(table);
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.offset < b.offset; });
  std::size_t end = 0;
  for (const Span& s : spans) {
    const std::size_t aligned = (end + s.align - 1) / s.align * s.align;
    EXPECT_EQ(s.offset, aligned) << name << ": the member at offset " << end
                                 << " has no row, or two rows name one member";
    end = s.offset + s.size;
  }
  const std::size_t whole = (end + alignof(Rec) - 1) / alignof(Rec) * alignof(Rec);
  EXPECT_EQ(whole, sizeof(Rec)) << name << ": the last members have no row";
}

TEST(FieldTable, EveryMemberHasExactlyOneRow) {
  expectCovers<DecodedMetar>(kFields, "DecodedMetar");
  expectCovers<RunwayVisRange>(kRvrFields, "RunwayVisRange");
  expectCovers<DispatchVisRange>(kDvrFields, "DispatchVisRange");
  expectCovers<RecentWx>(kRecentWxFields, "RecentWx");
  expectCovers<CloudLayer>(kCloudFields, "CloudLayer");
}

TEST(FieldTable, JsonNamesAreUnique) {
  std::set<std::string> names;
  std::size_t count = 0;
  const auto add = [&](std::string_view name) {
    names.insert(std::string(name));
    ++count;
  };
  forEachRow(kFields, [&](const auto& row) {
    if constexpr (requires { row.columns; }) {
      forEachRow(row.columns, [&](const auto& column) { add(column.json); });
    } else {
      add(row.json);
    }
  });
  EXPECT_EQ(names.size(), count);
}

// A repeated remark is discarded whole: its owner's fields go back to missing, and
// nothing else moves.
TEST(FieldTable, ResetTouchesOnlyTheOwnersFields) {
  DecodedMetar m;
  initDecodedMetar(m);
  m.pkWndDir = 270;
  m.pkWndMinute = 5;
  m.wshftHour = 12;
  m.dvr.visRange = 1000;
  m.dvr.aboveMaxDvr = 1;
  resetOwnedBy(m, Remark::PeakWind);
  resetOwnedBy(m, Remark::Dvr);
  EXPECT_EQ(m.pkWndDir, MAXINT);
  EXPECT_EQ(m.pkWndMinute, MAXINT);
  EXPECT_EQ(m.wshftHour, 12);
  EXPECT_EQ(m.dvr.visRange, MAXINT);
  EXPECT_EQ(m.dvr.aboveMaxDvr, 0);
}

}  // namespace
}  // namespace skyglean::fields
