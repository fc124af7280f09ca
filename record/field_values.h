// What a field of the record holds, field by field: the one test of holding a value
// (the printer's, the JSON writer's, the Python module's) and the missing values (the
// blank record, the remark resets). Every kind of row of record/field_kinds.h has its
// overload; a kind without one does not compile where it is used.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>

#include "record/field_kinds.h"
#include "skyglean/decoded_metar.h"

namespace skyglean::fields {

// ---------------------------------------------------------------------------
// Holding a value: the one test of the printer and of the JSON writer.

template <class Rec>
constexpr bool holds(const Int<Rec>& f, const Rec& r) {
  return r.*f.member != MAXINT;
}
template <class Rec>
bool holds(const Real<Rec>& f, const Rec& r) {
  return !isMissing(r.*f.member);
}
template <class Rec>
constexpr bool holds(const Flag<Rec>& f, const Rec& r) {
  return r.*f.member != 0;
}
template <class Rec>
constexpr bool holds(const Char<Rec>& f, const Rec& r) {
  return r.*f.member != '\0';
}
template <class Rec, std::size_t N>
constexpr bool holds(const Text<Rec, N>& f, const Rec& r) {
  return (r.*f.member)[0] != '\0';
}
template <class T>
constexpr bool holds(const Present<T>& f, const DecodedMetar& m) {
  return m.*f.present != 0;
}

// Whether a field holds a value that data (the JSON object, the Python dict) can
// carry: it holds one by the print-out's test, and it is not a missing value in
// disguise. The print-out shows an altimeter setting by its present flag alone, so a
// setting at its missing value would print; in data it is left out. A float that is
// not finite (no decoder makes one) is no number JSON has, and is left out too.
template <class Rec>
constexpr bool holdsData(const Int<Rec>& row, const Rec& r) {
  return holds(row, r);
}
template <class Rec>
bool holdsData(const Real<Rec>& row, const Rec& r) {
  return holds(row, r) && std::isfinite(r.*row.member);
}
template <class Rec>
constexpr bool holdsData(const Flag<Rec>& row, const Rec& r) {
  return holds(row, r);
}
template <class Rec>
constexpr bool holdsData(const Char<Rec>& row, const Rec& r) {
  return holds(row, r);
}
template <class Rec, std::size_t N>
constexpr bool holdsData(const Text<Rec, N>& row, const Rec& r) {
  return holds(row, r);
}
template <class T>
bool holdsData(const Present<T>& row, const DecodedMetar& m) {
  if (!holds(row, m)) return false;
  if constexpr (std::is_same_v<T, double>)
    return std::isfinite(m.*row.member) && m.*row.member != MISSING_DOUBLE;
  else
    return m.*row.member != MAXINT;
}

// A derived row's value, from the values a writer worked out for the record.
template <class T>
const std::optional<T>& derivedData(const Derived<T>& row, const DerivedValues& values) {
  return values.*row.value;
}

// Whether any field of a sub-record holds a value.
template <const auto& Table, class Sub>
bool holdsAny(const Sub& s) {
  bool any = false;
  forEachRow(Table, [&](const Field auto& row) { any = any || holds(row, s); });
  return any;
}

// Whether an entry of a list counts: a text entry by its first byte; a sub-record of a
// list that ends at its first empty entry by its guard (its first field), of one
// whose every entry counts by any field.
template <std::size_t N>
constexpr bool entryHolds(const char (&entry)[N]) {
  return entry[0] != '\0';
}
template <const auto& Table, class Sub>
bool entryHolds(const Sub& s, Until until) {
  return until == Until::FirstEmpty ? holds(std::get<0>(Table), s) : holdsAny<Table>(s);
}

// How many entries of a list its JSON array holds: up to the first empty one, or
// every one up to the last that holds something (an empty one before it is null, so
// that each entry keeps its index). `holds` tests an entry.
template <class Entry, std::size_t Count, class Holds>
std::size_t listReach(const Entry (&entries)[Count], Until until, Holds holds) {
  std::size_t end = 0;
  if (until == Until::FirstEmpty) {
    while (end < Count && holds(entries[end])) ++end;
  } else {
    end = Count;
    while (end > 0 && !holds(entries[end - 1])) --end;
  }
  return end;
}

// ---------------------------------------------------------------------------
// Missing values, field by field: the blank record and the remark resets.

template <class Rec>
constexpr void setMissing(const Int<Rec>& f, Rec& r) {
  r.*f.member = MAXINT;
}
template <class Rec>
constexpr void setMissing(const Real<Rec>& f, Rec& r) {
  r.*f.member = MISSING_FLOAT;
}
template <class Rec>
constexpr void setMissing(const Flag<Rec>& f, Rec& r) {
  r.*f.member = 0;
}
template <class Rec>
constexpr void setMissing(const Char<Rec>& f, Rec& r) {
  r.*f.member = '\0';
}
template <class Rec, std::size_t N>
constexpr void setMissing(const Text<Rec, N>& f, Rec& r) {
  for (char& c : r.*f.member) c = '\0';
}
template <class T>
constexpr void setMissing(const Present<T>& f, DecodedMetar& m) {
  m.*f.member = std::is_same_v<T, double> ? MISSING_DOUBLE : static_cast<T>(MAXINT);
  m.*f.present = 0;
}
// A derived row has no member of its own: nothing to put back.
template <class T>
constexpr void setMissing(const Derived<T>&, DecodedMetar&) {}
template <std::size_t Count, std::size_t N>
constexpr void setMissing(const Texts<Count, N>& f, DecodedMetar& m) {
  for (auto& entry : m.*f.member)
    for (char& c : entry) c = '\0';
}
template <class... Columns>
constexpr void setMissing(const Interleaved<Columns...>& f, DecodedMetar& m) {
  forEachColumn(f, [&m](const auto& column) { setMissing(column, m); });
}
template <class Sub, const auto& Table>
constexpr void setMissing(const Record<Sub, Table>& f, DecodedMetar& m) {
  forEachRow(Table, [&](const auto& row) { setMissing(row, m.*f.member); });
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr void setMissing(const Records<Sub, Count, Table>& f, DecodedMetar& m) {
  for (Sub& entry : m.*f.member)
    forEachRow(Table, [&](const auto& row) { setMissing(row, entry); });
}

// ---------------------------------------------------------------------------
// Blank lists.

// An entry as the blank record holds it holds nothing; nor does a list of them.
template <class Sub, const auto& Table>
inline constexpr Sub kBlankEntry = [] {
  Sub s{};
  forEachRow(Table, [&s](const auto& row) { setMissing(row, s); });
  return s;
}();

template <class Sub, std::size_t Count>
struct BlankEntries {
  Sub entry[Count];
};
template <class Sub, std::size_t Count, const auto& Table>
inline constexpr BlankEntries<Sub, Count> kBlankEntries = [] {
  BlankEntries<Sub, Count> blank{};
  for (Sub& s : blank.entry) s = kBlankEntry<Sub, Table>;
  return blank;
}();

// Whether a list of sub-records is as the blank record holds it, by one comparison of
// the whole array where the entries have no padding (false where they have). Nearly
// every report has no runway visual range at all, and a list whose every entry counts
// would otherwise be looked through field by field from its last entry.
template <const auto& Table, class Sub, std::size_t Count>
bool isBlankList(const Sub (&entries)[Count]) {
  if constexpr (std::has_unique_object_representations_v<Sub>)
    return std::memcmp(entries, kBlankEntries<Sub, Count, Table>.entry, sizeof entries) == 0;
  else
    return false;
}

}  // namespace skyglean::fields
