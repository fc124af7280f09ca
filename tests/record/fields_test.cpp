// The field table against the record: every member of the record and of its
// sub-records is named by exactly one row, and the keys of every JSON object are
// unique. A member
// added to the record without a row (so never printed, never in JSON, never reset)
// fails here.
#include "record/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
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

template <class Rec, class Table>
void expectCovers(const Table& table, std::string_view name);

// The members a row names: its member, and the present flag of a value that has one.
template <class Row>
void addSpans(std::vector<Span>& spans, const Row& row) {
  spans.push_back(spanOf(row.member));
}
template <class T>
void addSpans(std::vector<Span>& spans, const Present<T>& row) {
  spans.push_back(spanOf(row.member));
  spans.push_back(spanOf(row.present));
}

// A sub-record is one member of the report, named by its own table.
template <class Sub, const auto& Table>
void expectSubCovers(const Record<Sub, Table>& row) {
  expectCovers<Sub>(Table, row.json);
}
template <class Sub, std::size_t Count, const auto& Table>
void expectSubCovers(const Records<Sub, Count, Table>& row) {
  expectCovers<Sub>(Table, row.json);
}

// The members the rows name, in address order, leave no gap but the padding that the
// next member's alignment asks for, nor one at the end beyond the record's own: so no
// member is left without a row (but a short missing just before an int, which the
// padding rule cannot tell apart) and none is named twice. A sub-record's table is
// held against the sub-record in turn, so every table reached from the report's is
// checked and none can be left out.
template <class Rec, class Table>
void expectCovers(const Table& table, std::string_view name) {
  std::vector<Span> spans;
  const auto add = [&](const auto& row) { addSpans(spans, row); };
  const auto sub = [&](const auto& row) {
    add(row);
    expectSubCovers(row);
  };
  forEachRow(table, Overload{
                        [&](const Field auto& row) { add(row); },
                        [&](const TextList auto& row) { add(row); },
                        [&](const Columns auto& row) { forEachColumn(row, add); },
                        [&](const SubRecord auto& row) { sub(row); },
                        [&](const SubRecords auto& row) { sub(row); },
                        [](const Computed auto&) {},  // no member of its own
                    });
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

TEST(FieldTable, EveryMemberHasExactlyOneRow) { expectCovers<DecodedMetar>(kFields, "the report"); }

// The keys of one JSON object are unique: those of the report's object, and those of
// each sub-record's object, table by table.
TEST(FieldTable, JsonKeysAreUniqueInEveryObject) {
  std::map<std::string_view, std::multiset<std::string_view>> objects;
  forEachKey(kFields,
             [&](std::string_view key, std::string_view object) { objects[object].insert(key); });
  for (const auto& [object, keys] : objects)
    for (const std::string_view key : keys)
      EXPECT_EQ(keys.count(key), 1u) << (object.empty() ? "the report" : object) << ": the key \""
                                     << key << "\" is given twice";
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
