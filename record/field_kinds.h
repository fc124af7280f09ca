// The kinds of row of the field table (record/fields.h), their builders, and the one
// way to walk a table: forEachRow and visit hand each row to a visitor, an overload
// set that must handle every kind of row its table can hold, or the walk does not
// compile. A new kind of row is added here, to `Kind` and to the rows of
// `EveryKindOf`; every visitor of the table then fails to build until it handles it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "record/derived_values.h"
#include "record/remark_owner.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::fields {

// How far a list of entries reaches.
enum class Until {
  FirstEmpty,  // the first empty entry ends the list
  End,         // every entry counts: an empty one is passed over on the print-out, and
               // is null in a JSON array when a later entry holds something
};

enum class Kind {
  // One value: one JSON key, one print-out line.
  Int,
  Real,
  Flag,
  Char,
  Text,
  Present,
  // Several values under one key.
  Texts,
  Interleaved,
  Record,
  Records,
  // A value worked out from other fields when it is written: one JSON key, no line.
  Derived,
};

// What every row says. `owner` names the remark decoder whose second acceptance in a
// report puts the field back to its missing value; Remark::None for the fields of the body.
struct Names {
  std::string_view json;   // the key of the JSON object: the record's member name
  std::string_view label;  // the print-out's 20-character label with ": "
  Remark owner;
  std::string_view unit;     // of a number; empty for a text, a flag or a code
  std::string_view meaning;  // lower case, no full stop: for the JSON schema and its page
};

// `Of` is the record a row's member belongs to.
template <class Rec>
struct Int : Names {
  static constexpr Kind kind = Kind::Int;
  using Of = Rec;
  int Rec::*member;  // "%d", missing at MAXINT
};
template <class Rec>
struct Real : Names {
  static constexpr Kind kind = Kind::Real;
  using Of = Rec;
  float Rec::*member;  // "%.Nf" of the value widened to double, missing at MISSING_FLOAT
  int precision;
};
template <class Rec>
struct Flag : Names {
  static constexpr Kind kind = Kind::Flag;
  using Of = Rec;
  short Rec::*member;  // "TRUE" when not 0
};
template <class Rec>
struct Char : Names {
  static constexpr Kind kind = Kind::Char;
  using Of = Rec;
  char Rec::*member;  // "%c" when not NUL
};
template <class Rec, std::size_t N>
struct Text : Names {
  static constexpr Kind kind = Kind::Text;
  using Of = Rec;
  char (Rec::*member)[N];  // "%s" when the first byte is not NUL
};
// A value whose presence a flag of its own tells (the altimeter settings); the flag is
// not a field of its own.
template <class T>
struct Present : Names {
  static constexpr Kind kind = Kind::Present;
  using Of = DecodedMetar;
  T DecodedMetar::*member;
  short DecodedMetar::*present;
  int precision;  // for a double
};
// An array of texts, one line per entry under one label.
template <std::size_t Count, std::size_t N>
struct Texts : Names {
  static constexpr Kind kind = Kind::Texts;
  using Of = DecodedMetar;
  char (DecodedMetar::*member)[Count][N];
  Until until;
};
// Arrays of texts that go together entry by entry (the partial obscurations' amount
// and phenomenon): the print-out takes entry 0 of each, then entry 1 of each; each is
// a key of its own in JSON.
template <class... Columns>
struct Interleaved {
  static constexpr Kind kind = Kind::Interleaved;
  using Of = DecodedMetar;
  static_assert(((Columns::kind == Kind::Texts) && ...), "the columns are arrays of texts");
  std::tuple<Columns...> columns;
};
// A sub-record, and an array of them; Table is the sub-record's own field table.
// A one-line list prints each entry on one line: its first field under its label,
// then each further field that holds a value after its label as a piece of the line.
template <class Sub, const auto& Table>
struct Record : Names {
  static constexpr Kind kind = Kind::Record;
  using Of = DecodedMetar;
  Sub DecodedMetar::*member;
};
template <class Sub, std::size_t Count, const auto& Table>
struct Records : Names {
  static constexpr Kind kind = Kind::Records;
  using Of = DecodedMetar;
  Sub (DecodedMetar::*member)[Count];
  Until until;
  bool oneLine;
};

using derived::DerivedText;
using derived::DerivedValues;

// A value worked out from the record's fields whenever it is written (the wind speed
// in knots, the flight category): not a member of the record, so the decoder never
// pays for it and the record stays as the report gave it; the print-out leaves it
// out. It is a member of DerivedValues (record/derived_values.h), which a writer works
// out once per record with derived::deriveValues; T is int, double (written with
// `precision` decimals), bool (a flag: there only when true) or DerivedText. `rule`
// says how the value is worked out, for docs/json.md.
template <class T>
struct Derived : Names {
  static constexpr Kind kind = Kind::Derived;
  using Of = DecodedMetar;
  using Value = T;
  std::optional<T> DerivedValues::*value;
  int precision;
  std::string_view rule;
};

// The label of a row the print-out leaves out. The print-out's lines are fixed; a
// field the report code has beyond them reaches the JSON object, its schema and the
// Python module, and a row of the table with this label says so.
inline constexpr std::string_view kNotPrinted = "";

// Whether the print-out shows a row's field.
constexpr bool printed(const Names& row) { return !row.label.empty(); }

// Row builders, so that a table row reads: member, JSON name, label, unit, meaning,
// owner. The kinds of one member and nothing else share one builder.
template <template <class> class Row>
struct OneMember {
  template <class Rec, class T>
  constexpr Row<Rec> operator()(T Rec::*m, std::string_view json, std::string_view label,
                                std::string_view unit, std::string_view meaning,
                                Remark owner = {}) const {
    return {{json, label, owner, unit, meaning}, m};
  }
};
inline constexpr OneMember<Int> integer{};
inline constexpr OneMember<Flag> flag{};
inline constexpr OneMember<Char> character{};
template <class Rec>
constexpr Real<Rec> real(float Rec::*m, int precision, std::string_view json,
                         std::string_view label, std::string_view unit, std::string_view meaning,
                         Remark owner = {}) {
  return {{json, label, owner, unit, meaning}, m, precision};
}
template <class Rec, std::size_t N>
constexpr Text<Rec, N> text(char (Rec::*m)[N], std::string_view json, std::string_view label,
                            std::string_view unit, std::string_view meaning, Remark owner = {}) {
  return {{json, label, owner, unit, meaning}, m};
}
template <class T>
constexpr Present<T> present(T DecodedMetar::*m, short DecodedMetar::*presentFlag, int precision,
                             std::string_view json, std::string_view label, std::string_view unit,
                             std::string_view meaning) {
  return {{json, label, {}, unit, meaning}, m, presentFlag, precision};
}
template <std::size_t Count, std::size_t N>
constexpr Texts<Count, N> texts(char (DecodedMetar::*m)[Count][N], Until until,
                                std::string_view json, std::string_view label,
                                std::string_view unit, std::string_view meaning,
                                Remark owner = {}) {
  return {{json, label, owner, unit, meaning}, m, until};
}
template <class... Columns>
constexpr Interleaved<Columns...> interleaved(Columns... columns) {
  return {{columns...}};
}
template <const auto& Table, class Sub>
constexpr Record<Sub, Table> record(Sub DecodedMetar::*m, std::string_view json,
                                    std::string_view unit, std::string_view meaning,
                                    Remark owner = {}) {
  return {{json, {}, owner, unit, meaning}, m};
}
template <const auto& Table, class Sub, std::size_t Count>
constexpr Records<Sub, Count, Table> records(Sub (DecodedMetar::*m)[Count], Until until,
                                             bool oneLine, std::string_view json,
                                             std::string_view unit, std::string_view meaning,
                                             Remark owner = {}) {
  return {{json, {}, owner, unit, meaning}, m, until, oneLine};
}

template <class T>
constexpr Derived<T> computed(std::optional<T> DerivedValues::*value, int precision,
                              std::string_view json, std::string_view unit,
                              std::string_view meaning, std::string_view rule) {
  return {{json, {}, {}, unit, meaning}, value, precision, rule};
}

inline constexpr bool kOneLine = true;
inline constexpr bool kLines = false;

// The field table of a sub-record row.
template <class Sub, const auto& Table>
constexpr const auto& tableOf(const Record<Sub, Table>&) {
  return Table;
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr const auto& tableOf(const Records<Sub, Count, Table>&) {
  return Table;
}

// What a row says of its field, for the JSON schema and its page.
struct Doc {
  std::string_view key;
  std::string_view unit;
  std::string_view meaning;
};
constexpr Doc docOf(const Names& row) { return {row.json, row.unit, row.meaning}; }

// ---------------------------------------------------------------------------
// The kinds as a visitor's handlers take them: `const fields::Field auto& row` for a
// row of one value, or one of the others for the rows that hold several.

template <class Row, Kind... Kinds>
concept OfKind = ((std::remove_cvref_t<Row>::kind == Kinds) || ...);

template <class Row>
concept Field =
    OfKind<Row, Kind::Int, Kind::Real, Kind::Flag, Kind::Char, Kind::Text, Kind::Present>;
template <class Row>
concept TextList = OfKind<Row, Kind::Texts>;
template <class Row>
concept Columns = OfKind<Row, Kind::Interleaved>;
template <class Row>
concept SubRecord = OfKind<Row, Kind::Record>;
template <class Row>
concept SubRecords = OfKind<Row, Kind::Records>;
template <class Row>
concept Computed = OfKind<Row, Kind::Derived>;

// A visitor made of lambdas, one a kind (or one for several).
template <class... Handlers>
struct Overload : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overload(Handlers...) -> Overload<Handlers...>;

// A sub-record for the rows below. Only the types matter, but a visitor may build a
// constant from a sub-record's table (a blank entry), so its table names a member.
namespace archetype {
struct Sub {
  int value;
};
inline constexpr std::tuple kSubRows{Int<Sub>{{}, &Sub::value}};
}  // namespace archetype

// One row type of every kind a table of `Rec` can hold, to hold a visitor against: the
// report's own table holds them all, a sub-record's table only rows of one value.
template <class Rec>
struct EveryKindOf {
  using type = std::tuple<Int<Rec>, Real<Rec>, Flag<Rec>, Char<Rec>, Text<Rec, 2>>;
};
template <>
struct EveryKindOf<DecodedMetar> {
  using D = DecodedMetar;
  using type =
      std::tuple<Int<D>, Real<D>, Flag<D>, Char<D>, Text<D, 2>, Present<double>, Texts<1, 2>,
                 Interleaved<Texts<1, 2>>, Record<archetype::Sub, archetype::kSubRows>,
                 Records<archetype::Sub, 1, archetype::kSubRows>, Derived<int>, Derived<double>,
                 Derived<bool>, Derived<DerivedText>>;
};

template <class V, class Rows>
struct HandlesEach;
template <class V, class... Rows>
struct HandlesEach<V, std::tuple<Rows...>>
    : std::bool_constant<(std::is_invocable_v<V&, const Rows&> && ...)> {};

// A visitor of the rows of a table of `Rec`: it takes every kind of row such a table
// can hold.
template <class V, class Rec>
inline constexpr bool kHandlesEveryKind =
    HandlesEach<std::remove_reference_t<V>, typename EveryKindOf<Rec>::type>::value;
template <class V, class Rec>
concept RowVisitor = kHandlesEveryKind<V, Rec>;

// The record the rows of a table belong to.
template <class Table>
using RecordOf = typename std::remove_cvref_t<decltype(std::get<0>(std::declval<Table>()))>::Of;

// Hands one row to the visitor.
template <class Row, class V>
constexpr decltype(auto) visit(const Row& row, V&& visitor) {
  static_assert(RowVisitor<V, typename Row::Of>,
                "the visitor does not handle every kind of row of the field table");
  return visitor(row);
}

// Hands every row of a table to the visitor, in order. The walk is unrolled at compile
// time and inlined into its caller, so that each row is a direct call the compiler can
// inline in turn, and what the visitor carries from row to row (the printer's write
// position) stays in a register: the printer's walk is a run of field tests.
template <class Table, class V, std::size_t... I>
[[gnu::always_inline]] constexpr void forEachRowAt(const Table& table, V& visitor,
                                                   std::index_sequence<I...>) {
  (visitor(std::get<I>(table)), ...);
}
template <class Table, class V>
[[gnu::always_inline]] constexpr void forEachRow(const Table& table, V&& visitor) {
  static_assert(RowVisitor<V, RecordOf<const Table&>>,
                "the visitor does not handle every kind of row of the field table");
  forEachRowAt(table, visitor, std::make_index_sequence<std::tuple_size_v<Table>>{});
}

// Hands every column of an interleaved row, each an array of texts, to `f`.
template <class... Cols, class F>
[[gnu::always_inline]] constexpr void forEachColumn(const Interleaved<Cols...>& row, F&& f) {
  forEachRowAt(row.columns, f, std::index_sequence_for<Cols...>{});
}

// Calls f(key, object) for every JSON key of a table and of its sub-records' tables, in
// order: `object` is the key of the sub-record the key belongs to, empty for the
// report's own keys.
template <class Table, class F>
constexpr void forEachKey(const Table& table, F&& f, std::string_view object = {}) {
  const auto key = [&](const auto& row) { f(row.json, object); };
  forEachRow(table, Overload{
                        [&](const Field auto& row) { key(row); },
                        [&](const TextList auto& row) { key(row); },
                        [&](const Columns auto& row) { forEachColumn(row, key); },
                        [&](const SubRecord auto& row) {
                          key(row);
                          forEachKey(tableOf(row), f, row.json);
                        },
                        [&](const SubRecords auto& row) {
                          key(row);
                          forEachKey(tableOf(row), f, row.json);
                        },
                        [&](const Computed auto& row) { key(row); },
                    });
}

}  // namespace skyglean::fields
