// The print-out is a fixed sequence of rows. Each row tests one field against its
// missing value and, when the field holds something, writes the label and the value
// in the conversion printf would use ("%d", "%s", "%c", "%.Nf" of a float widened
// to double). No format string is parsed per line: the numbers have conversions of
// their own that give exactly printf's digits and rounding.
//
// Every row has a bound on what it can write, so the print-out is written without
// capacity checks into a buffer known to hold the longest one; a caller's buffer of
// any size gets a copy of it.
#include "skyglean/print.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "print/numbers.h"
#include "record/fields.h"
#include "record/text_fields.h"

namespace skyglean {

namespace {

// The number writers (print/numbers.h).
using namespace numbers;

// ---------------------------------------------------------------------------
// Unchecked writers: each takes the write position and returns the one after what
// it wrote. The callers guarantee the room (see the row bounds below).

// Every labelled line starts with a 20-character label, a colon and a blank; a copy
// of a known size is a pair of moves instead of a call.
constexpr std::size_t kLabelSize = 22;

char* putLabel(char* p, std::string_view label) {
  std::memcpy(p, label.data(), kLabelSize);
  return p + kLabelSize;
}

// The index of the first zero byte of a little-endian word, 8 when there is none.
// The lowest flagged byte of the classic zero-byte test is always exact (only bytes
// above a zero can be flagged falsely), which is all this needs.
int firstZeroByte(std::uint64_t w) {
  const std::uint64_t flags = (w - 0x0101010101010101u) & ~w & 0x8080808080808080u;
  return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The length of a text field up to its first NUL, never reading past the field: the
// field is copied into zero-padded words and their zero bytes located, instead of a
// byte-by-byte search.
template <std::size_t N>
std::size_t textLength(const char (&field)[N]) {
  if constexpr (std::endian::native == std::endian::little && N <= 16) {
    std::uint64_t words[2] = {0, 0};
    std::memcpy(words, field, N);
    const int low = firstZeroByte(words[0]);
    if (N <= 8 || low < 8) return std::min(static_cast<std::size_t>(low), N);
    return std::min(static_cast<std::size_t>(8 + firstZeroByte(words[1])), N);
  } else {
    return static_cast<std::size_t>(std::find(field, field + N, '\0') - field);
  }
}

// Copies the text of a field exactly, up to its first NUL, and nothing past it: the
// record's short copy (two overlapping moves of a fixed size, reading only inside the
// text) for the fields of a report, every one of which is that short.
template <std::size_t N>
char* putText(char* p, const char (&field)[N]) {
  const std::size_t length = textLength(field);
  if constexpr (N <= 17) {
    copyShort(p, field, length);
  } else {
    std::memcpy(p, field, length);
  }
  return p + length;
}

char* endLine(char* p) {
  *p = '\n';
  return p + 1;
}

// ---------------------------------------------------------------------------
// Rows: the field table, each kind of row with its line and the most it can write.
// The walk over a table is unrolled at compile time, so every row is a direct, inlined
// test of its field; most fields of a report are blank, so each test marks its blank
// case as the likely one and the run of tests falls straight through.

namespace f = fields;

constexpr std::size_t kLineEnd = 1;
constexpr std::string_view kTrue = "TRUE";

// The value of a field that holds one, in its conversion.
template <class Rec>
char* putValue(char* p, const f::Int<Rec>& row, const Rec& r) {
  return putInt(p, r.*row.member);
}
template <class Rec>
char* putValue(char* p, const f::Real<Rec>& row, const Rec& r) {
  return putFixed(p, static_cast<double>(r.*row.member), row.precision);
}
template <class Rec>
char* putValue(char* p, const f::Flag<Rec>&, const Rec&) {
  return putBytes(p, kTrue);
}
template <class Rec>
char* putValue(char* p, const f::Char<Rec>& row, const Rec& r) {
  *p = r.*row.member;
  return p + 1;
}
template <class Rec, std::size_t N>
char* putValue(char* p, const f::Text<Rec, N>& row, const Rec& r) {
  return putText(p, r.*row.member);
}
template <class T>
char* putValue(char* p, const f::Present<T>& row, const DecodedMetar& m) {
  if constexpr (std::is_same_v<T, double>) {
    return putFixed(p, m.*row.member, row.precision);
  } else {
    return putInt(p, m.*row.member);
  }
}

template <class Rec>
constexpr std::size_t valueMost(const f::Int<Rec>&) {
  return kIntChars;
}
template <class Rec>
constexpr std::size_t valueMost(const f::Real<Rec>&) {
  return kFixedChars;
}
template <class Rec>
constexpr std::size_t valueMost(const f::Flag<Rec>&) {
  return kTrue.size();
}
template <class Rec>
constexpr std::size_t valueMost(const f::Char<Rec>&) {
  return 1;
}
template <class Rec, std::size_t N>
constexpr std::size_t valueMost(const f::Text<Rec, N>&) {
  return N;
}
template <class T>
constexpr std::size_t valueMost(const f::Present<T>&) {
  return std::is_same_v<T, int> ? kIntChars : kFixedChars;
}

// A labelled line: "LABEL<pad to 20>: value\n", when the field holds a value. The test
// is inlined into the walk, whatever the size of the writer behind it.
template <class Row, class Rec>
[[gnu::always_inline]] inline char* emit(char* p, const Row& row, const Rec& r) {
  if (!f::printed(row) || !f::holds(row, r)) [[likely]]
    return p;
  return endLine(putValue(putLabel(p, row.label), row, r));
}
template <class Row>
constexpr std::size_t most(const Row& row) {
  return f::printed(row) ? kLabelSize + valueMost(row) + kLineEnd : 0;
}

// The rows that hold several lines, declared here for the walks below.
template <std::size_t Count, std::size_t N>
char* emit(char* p, const f::Texts<Count, N>& row, const DecodedMetar& m);
template <std::size_t Count, std::size_t N>
constexpr std::size_t most(const f::Texts<Count, N>&);
template <class... Columns>
char* emit(char* p, const f::Interleaved<Columns...>& row, const DecodedMetar& m);
template <class... Columns>
constexpr std::size_t most(const f::Interleaved<Columns...>& row);
template <class Sub, const auto& Table>
char* emit(char* p, const f::Record<Sub, Table>& row, const DecodedMetar& m);
template <class Sub, const auto& Table>
constexpr std::size_t most(const f::Record<Sub, Table>&);
template <class Sub, std::size_t Count, const auto& Table>
char* emit(char* p, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m);
template <class Sub, std::size_t Count, const auto& Table>
constexpr std::size_t most(const f::Records<Sub, Count, Table>& row);

// A derived value has no line: the print-out shows the record as the report gave it.
template <class T>
constexpr char* emit(char* p, const f::Derived<T>&, const DecodedMetar&) {
  return p;
}
template <class T>
constexpr std::size_t most(const f::Derived<T>&) {
  return 0;
}

// The walk over a table: every row's emit, inlined, so that the walk is the run of row
// tests it is written as.
template <class Rec>
struct Emit {
  char* p;
  const Rec& r;
  template <class Row>
  [[gnu::always_inline]] void operator()(const Row& row) {
    p = emit(p, row, r);
  }
};
template <const auto& Table, class Rec>
char* emitAll(char* p, const Rec& r) {
  Emit<Rec> walk{p, r};
  f::forEachRow(Table, walk);
  return walk.p;
}
template <class Table>
constexpr std::size_t mostOfAll(const Table& table) {
  std::size_t n = 0;
  f::forEachRow(table, [&](const auto& row) { n += most(row); });
  return n;
}

// A text array: one line per entry, under one label.
template <std::size_t Count, std::size_t N>
char* emit(char* p, const f::Texts<Count, N>& row, const DecodedMetar& m) {
  if (!f::printed(row)) return p;
  for (const auto& entry : m.*row.member) {
    if (!f::entryHolds(entry)) {
      if (row.until == f::Until::FirstEmpty) break;
      continue;
    }
    p = endLine(putText(putLabel(p, row.label), entry));
  }
  return p;
}
template <std::size_t Count, std::size_t N>
constexpr std::size_t most(const f::Texts<Count, N>& row) {
  return f::printed(row) ? Count * (kLabelSize + N + kLineEnd) : 0;
}

// Arrays that go together: entry 0 of each, then entry 1 of each, ...
template <class... Columns>
char* emit(char* p, const f::Interleaved<Columns...>& row, const DecodedMetar& m) {
  constexpr std::size_t kCount =
      std::extent_v<std::remove_reference_t<decltype(m.*std::get<0>(row.columns).member)>>;
  for (std::size_t i = 0; i < kCount; ++i) {
    f::forEachColumn(row, [&](const auto& column) {
      if (f::printed(column) && f::entryHolds((m.*column.member)[i]))
        p = endLine(putText(putLabel(p, column.label), (m.*column.member)[i]));
    });
  }
  return p;
}
template <class... Columns>
constexpr std::size_t most(const f::Interleaved<Columns...>& row) {
  std::size_t n = 0;
  f::forEachColumn(row, [&](const auto& column) { n += most(column); });
  return n;
}

// Whether the print-out shows any row of a table: a sub-record none of whose rows it
// shows is left out whole, its entries not even looked at.
template <class Table>
constexpr bool anyPrinted(const Table& table) {
  bool any = false;
  f::forEachRow(table, [&](const auto& row) {
    if constexpr (requires { row.label; }) any = any || f::printed(row);
  });
  return any;
}

// A sub-record: its rows.
template <class Sub, const auto& Table>
char* emit(char* p, const f::Record<Sub, Table>& row, const DecodedMetar& m) {
  return emitAll<Table>(p, m.*row.member);
}
template <class Sub, const auto& Table>
constexpr std::size_t most(const f::Record<Sub, Table>&) {
  return mostOfAll(Table);
}

// One line per entry: the first field under its label, then each further field that
// holds a value after its own label, as a piece of the line.
template <const auto& Table, class Sub>
char* emitOneLine(char* p, const Sub& s) {
  std::apply(
      [&](const auto& first, const auto&... rest) {
        p = putValue(putLabel(p, first.label), first, s);
        ((p = f::printed(rest) && f::holds(rest, s) ? putValue(putBytes(p, rest.label), rest, s)
                                                    : p),
         ...);
      },
      Table);
  return endLine(p);
}
template <class Table>
constexpr std::size_t oneLineMost(const Table& table) {
  return std::apply(
      [](const auto& first, const auto&... rest) {
        return kLabelSize + valueMost(first) +
               ((f::printed(rest) ? rest.label.size() + valueMost(rest) : 0) + ... + 0) + kLineEnd;
      },
      table);
}

// Whether the entries of a list of sub-records print one line each, as its row in the
// table says: known at compile time, so that an entry is written one way only (a
// one-line table's further labels are pieces, shorter than a label).
template <class Row>
constexpr bool kOneLinePerEntry = [] {
  bool oneLine = false;
  f::forEachRow(f::kFields,
                f::Overload{
                    [](const f::Field auto&) {},
                    [](const f::TextList auto&) {},
                    [](const f::Columns auto&) {},
                    [](const f::SubRecord auto&) {},
                    [&](const f::SubRecords auto& row) {
                      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row)>, Row>)
                        oneLine = row.oneLine;
                    },
                    [](const f::Computed auto&) {},
                });
  return oneLine;
}();

// An array of sub-records. Where every entry counts, nearly every report has none at
// all (the runway visual ranges), which one comparison of the whole array tells.
template <class Sub, std::size_t Count, const auto& Table>
char* emit(char* p, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m) {
  if constexpr (!anyPrinted(Table)) return p;
  const Sub(&entries)[Count] = m.*row.member;
  if (row.until == f::Until::End && f::isBlankList<Table>(entries)) return p;
  for (const Sub& entry : entries) {
    if (row.until == f::Until::FirstEmpty && !f::holds(std::get<0>(Table), entry)) break;
    if constexpr (kOneLinePerEntry<f::Records<Sub, Count, Table>>)
      p = emitOneLine<Table>(p, entry);
    else
      p = emitAll<Table>(p, entry);
  }
  return p;
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr std::size_t most(const f::Records<Sub, Count, Table>&) {
  if constexpr (!anyPrinted(Table))
    return 0;
  else if constexpr (kOneLinePerEntry<f::Records<Sub, Count, Table>>)
    return Count * oneLineMost(Table);
  else
    return Count * mostOfAll(Table);
}

// Every labelled line is a 20-character label, a colon and a blank; the pieces of a
// one-line entry after its first are free.
// A row the print-out leaves out has no label at all.
constexpr bool isLabel(std::string_view label) {
  return label.empty() || (label.size() == kLabelSize && label.ends_with(": "));
}
template <class Table>
constexpr bool labelsWellFormed(const Table& table) {
  bool ok = true;
  f::forEachRow(
      table, f::Overload{
                 [&](const f::Field auto& row) { ok = ok && isLabel(row.label); },
                 [&](const f::TextList auto& row) { ok = ok && isLabel(row.label); },
                 [&](const f::Columns auto& row) {
                   f::forEachColumn(row,
                                    [&](const auto& column) { ok = ok && isLabel(column.label); });
                 },
                 [&](const f::SubRecord auto& row) { ok = ok && labelsWellFormed(tableOf(row)); },
                 [&](const f::SubRecords auto& row) {
                   if (row.oneLine)
                     ok = ok && isLabel(std::get<0>(tableOf(row)).label);
                   else
                     ok = ok && labelsWellFormed(tableOf(row));
                 },
                 [&](const f::Computed auto& row) { ok = ok && !f::printed(row); },
             });
  return ok;
}

// ---------------------------------------------------------------------------
// The print-out: the banner, the field table, the closing lines.

constexpr std::string_view kBanner =
    "\n\n\n/*******************************************/\n"
    "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
    "/*******************************************/\n\n";
constexpr std::string_view kClosing = "\n\n\n";

static_assert(labelsWellFormed(f::kFields));
// The print-out is written unchecked into buffers of kMaxPrintout bytes.
static_assert(kBanner.size() + mostOfAll(f::kFields) + kClosing.size() + kOverwrite < kMaxPrintout);

// Writes the print-out at p, which has room for kMaxPrintout bytes; returns its length.
std::size_t writePrintout(const DecodedMetar& m, char* const start) {
  char* p = putBytes(start, kBanner);
  p = emitAll<f::kFields>(p, m);
  p = putBytes(p, kClosing);
  return static_cast<std::size_t>(p - start);
}

}  // namespace

std::size_t formatDcdMETAR(const DecodedMetar& m, char* buf, std::size_t cap) {
  // A buffer that holds the longest print-out is written directly. What a writer
  // stores past its text is always rewritten by what follows it, the closing line
  // ends last, so no byte past the terminator changes.
  if (cap >= kMaxPrintout) {
    const std::size_t n = writePrintout(m, buf);
    buf[n] = '\0';
    return n;
  }
  char local[kMaxPrintout];
  const std::size_t n = writePrintout(m, local);
  copyCut(local, n, buf, cap);
  return n;
}

std::string formatDcdMETAR(const DecodedMetar& m) {
  char local[kMaxPrintout];
  return std::string(local, writePrintout(m, local));
}

void PrintDcdMETAR(const DecodedMetar& m, std::FILE* out) {
  char local[kMaxPrintout];
  std::fwrite(local, 1, writePrintout(m, local), out);
}

std::size_t formatErrorLine(int status, char* buf, std::size_t cap) {
  constexpr std::string_view kErrorLead = "DcdMETAR:  Error Return Number: ";
  static_assert(kErrorLead.size() + kIntChars + kLineEnd < kMaxErrorLine);
  char local[kMaxErrorLine + kOverwrite];
  char* const end = endLine(putInt(putBytes(local, kErrorLead), status));
  const auto n = static_cast<std::size_t>(end - local);
  copyCut(local, n, buf, cap);
  return n;
}

}  // namespace skyglean
