// The columns of a table of decoded reports (skyglean.decode_frame): one column for
// every value of the field table (record/fields.h), walked generically, so that a row
// added to the table is a column here with nothing else to write. An array of entries
// is laid out as numbered columns, one per entry and field (cloudGroup_1_cloudType,
// rvr_12_visRange, wxObstruct_3), a sub-record as prefixed ones (dvr_visRange).
//
// A column holds what the Python dict of decode_many holds for the same report: a
// value where the dict has it, missing (False for a flag) where it has none. So an
// entry of a list counts as far as the dict's list reaches (f::listReach), and a
// field as far as f::holdsData says.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "record/fields.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::frame {

namespace f = fields;

// What a column holds, as pandas types: a nullable 32-bit integer, a nullable float, a
// boolean (False when not reported), a nullable string.
enum class Type { Int32, Float64, Bool, String };
inline constexpr std::size_t kTypes = 4;

constexpr std::string_view typeName(Type t) {
  switch (t) {
    case Type::Int32: return "Int32";
    case Type::Float64: return "Float64";
    case Type::Bool: return "bool";
    case Type::String: return "string";
  }
  return "";
}

// The type of the column of a field of one value; the entries of a text list are
// strings.
template <class Rec>
constexpr Type typeOf(const f::Int<Rec>&) {
  return Type::Int32;
}
template <class Rec>
constexpr Type typeOf(const f::Real<Rec>&) {
  return Type::Float64;
}
template <class Rec>
constexpr Type typeOf(const f::Flag<Rec>&) {
  return Type::Bool;
}
template <class Rec>
constexpr Type typeOf(const f::Char<Rec>&) {
  return Type::String;
}
template <class Rec, std::size_t N>
constexpr Type typeOf(const f::Text<Rec, N>&) {
  return Type::String;
}
template <class T>
constexpr Type typeOf(const f::Present<T>&) {
  return std::is_floating_point_v<T> ? Type::Float64 : Type::Int32;
}
template <std::size_t Count, std::size_t N>
constexpr Type typeOf(const f::Texts<Count, N>&) {
  return Type::String;
}
template <class T>
constexpr Type typeOf(const f::Derived<T>&) {
  if constexpr (std::is_same_v<T, int>) return Type::Int32;
  if constexpr (std::is_same_v<T, double>) return Type::Float64;
  if constexpr (std::is_same_v<T, bool>) return Type::Bool;
  return Type::String;
}

// Where a column's value stands: in the report itself (list empty), in a sub-record
// (entry 0), or in entry `entry` (from 1) of the list or array `list`.
struct Place {
  std::string_view list;
  std::size_t entry = 0;
};

// The column's name: the field's key, led by its list's key and the entry's number.
inline std::string columnName(std::string_view key, Place place) {
  if (place.list.empty()) return std::string(key);
  std::string name(place.list);
  if (place.entry != 0) name += "_" + std::to_string(place.entry);
  if (key != place.list) name += "_" + std::string(key);
  return name;
}

// How far the list of a row of sub-records reaches, as in its JSON array.
template <class Sub, std::size_t Count, const auto& Table>
std::size_t entryReach(const f::Records<Sub, Count, Table>& row, const Sub (&entries)[Count]) {
  const f::Until until = row.until;
  return f::listReach(entries, until,
                      [until](const Sub& e) { return f::entryHolds<Table>(e, until); });
}

// How many columns of each type an entry of a list of sub-records takes.
template <class Row>
constexpr std::array<std::size_t, kTypes> kEntryWidth = [] {
  std::array<std::size_t, kTypes> width{};
  f::forEachRow(f::tableOf(Row{}), [&width](const f::Field auto& leaf) {
    ++width[static_cast<std::size_t>(typeOf(leaf))];
  });
  return width;
}();

// Whether a walk hands the sink the entries past a list's reach one by one, or only
// says how many there are.
enum class Past {
  Each,   // sink(row, entry, false, place) for each, as for the others
  Count,  // sink.pass(row, count): the sink knows their columns are all missing
};

// Hands every column of the table to `sink`, in order, with the record's value:
//   sink(row, rec, counts, place)      a field of one value, `row` of the table of
//                                      `rec` (the report, a sub-record or an entry);
//   sink(row, entry, counts, place)    an entry of a text list `row`, `entry` its text;
//   sink(row, values, counts, place)   a derived value, `values` the record's, worked
//                                      out once, at its first derived row.
// `counts` is false for an entry past the list's reach: its columns are missing
// whatever the entry holds. With Past::Count such entries are handed over as one
// sink.pass(row, count) instead (most runway ranges and layers are past the reach).
// The walk is a visitor of the table: a kind of row added to record/field_kinds.h
// does not compile here until it has its handler.
template <Past PastEntries = Past::Each, class Sink>
[[gnu::always_inline]] inline void forEachColumn(const DecodedMetar& m, Sink&& sink) {
  // The entries of a list, `reach` of them counting.
  const auto entries = [&](const auto& row, const auto& list, std::size_t reach, auto each) {
    const std::size_t count = std::size(list);
    const std::size_t end = PastEntries == Past::Each ? count : reach;
    for (std::size_t i = 0; i < end; ++i) each(list[i], i < reach, Place{row.json, i + 1});
    if constexpr (PastEntries == Past::Count) sink.pass(row, count - reach);
  };
  const auto textList = [&](const auto& row) {
    const auto& list = m.*row.member;
    const std::size_t reach =
        f::listReach(list, row.until, [](const auto& e) { return f::entryHolds(e); });
    entries(row, list, reach,
            [&](const auto& entry, bool counts, Place place) { sink(row, entry, counts, place); });
  };
  std::optional<f::DerivedValues> derived;
  f::forEachRow(f::kFields,
                f::Overload{
                    [&](const f::Field auto& row) { sink(row, m, true, Place{}); },
                    [&](const f::Computed auto& row) {
                      if (!derived) derived = derived::deriveValues(m);
                      sink(row, *derived, true, Place{});
                    },
                    [&](const f::TextList auto& row) { textList(row); },
                    [&](const f::Columns auto& row) { f::forEachColumn(row, textList); },
                    [&](const f::SubRecord auto& row) {
                      const auto& sub = m.*row.member;
                      f::forEachRow(f::tableOf(row), [&](const f::Field auto& leaf) {
                        sink(leaf, sub, true, Place{row.json, 0});
                      });
                    },
                    [&](const f::SubRecords auto& row) {
                      const auto& list = m.*row.member;
                      entries(row, list, entryReach(row, list),
                              [&](const auto& entry, bool counts, Place place) {
                                f::forEachRow(f::tableOf(row), [&](const f::Field auto& leaf) {
                                  sink(leaf, entry, counts, place);
                                });
                              });
                    },
                });
}

// One column as the page of the columns and the Python module list it.
struct Column {
  std::string name;
  Type type;
  std::string_view unit;
  std::string_view meaning;
  Place place;
};

// The column that stands for a report that does not decode: its error number.
inline constexpr std::string_view kErrorColumn = "error";

// Every column, in order, the error column last.
inline std::vector<Column> columns() {
  std::vector<Column> out;
  const DecodedMetar blank{};
  forEachColumn(blank, [&out](const auto& row, const auto&, bool, Place place) {
    out.push_back({columnName(row.json, place), typeOf(row), row.unit, row.meaning, place});
  });
  out.push_back({std::string(kErrorColumn),
                 Type::Int32,
                 f::unit::kNone,
                 "the decoder's error number for a report that does not decode (12: no "
                 "station identifier where one is required); missing for one that decodes",
                 {}});
  return out;
}

}  // namespace skyglean::frame
