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

// ---------------------------------------------------------------------------
// Unchecked writers: each takes the write position and returns the one after what
// it wrote. The callers guarantee the room (see the row bounds below).

char* putBytes(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// How far past the end of its text a writer may store. Every value is followed by a
// line end, and the print-out by three closing line ends and the terminator, each
// stored afterwards at its place: so the bytes just past a value always end up right,
// and a writer may store a word of known width and advance by the true length.
constexpr std::size_t kOverwrite = 5;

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

// "00" to "99", for two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

char* putPair(char* p, std::uint32_t twoDigits) {
  std::memcpy(p, kDigitPairs.data() + 2 * twoDigits, 2);
  return p + 2;
}

constexpr std::array<std::uint64_t, 20> kPow10U64 = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// One to four digits, the most a report's numbers have, without a branch on their
// count: the four digits of a word, its leading zeros shifted out, stored whole. A
// branch per digit count would be mispredicted whenever a field's values change
// length from one report to the next.
char* putUpTo4Digits(char* p, std::uint32_t u) {
  std::uint16_t high;
  std::uint16_t low;
  std::memcpy(&high, kDigitPairs.data() + 2 * (u / 100), 2);
  std::memcpy(&low, kDigitPairs.data() + 2 * (u % 100), 2);
  const int count = 1 + (u >= 10) + (u >= 100) + (u >= 1000);
  const int leadingZeros = 8 * (4 - count);
  // The first digit in memory is the low byte of the word, or the high one.
  const std::uint32_t word = std::endian::native == std::endian::little
                                 ? (high | static_cast<std::uint32_t>(low) << 16) >> leadingZeros
                                 : (static_cast<std::uint32_t>(high) << 16 | low) << leadingZeros;
  std::memcpy(p, &word, sizeof word);
  static_assert(sizeof word - 1 <= kOverwrite);
  return p + count;
}

// Longer numbers are counted first and then written backwards.
char* putUnsigned(char* p, std::uint64_t u) {
  if (u < 10000) return putUpTo4Digits(p, static_cast<std::uint32_t>(u));
  std::size_t digits = 5;
  while (digits < kPow10U64.size() && u >= kPow10U64[digits]) ++digits;
  char* const end = p + digits;
  char* d = end;
  for (; u >= 100; u /= 100) putPair(d -= 2, static_cast<std::uint32_t>(u % 100));
  if (u >= 10) {
    putPair(d - 2, static_cast<std::uint32_t>(u));
  } else {
    d[-1] = static_cast<char>('0' + u);
  }
  return end;
}

// "%d".
constexpr std::size_t kIntChars = 11;

char* putInt(char* p, int v) {
  auto u = static_cast<std::uint32_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0u - u;  // INT_MIN included
  }
  return putUnsigned(p, u);
}

// Longest fixed conversion: a sign, the 309 integer digits of the largest double,
// the point and 17 decimals.
constexpr std::size_t kFixedChars = 1 + 309 + 1 + 17;
constexpr int kMaxPrecision = 17;

// Powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The `count` decimals of `fraction` (below 10^count), zeros in front.
char* putDecimals(char* p, std::uint32_t fraction, int count) {
  char* end = p + count;
  char* d = end;
  for (; count >= 2; count -= 2) {
    d -= 2;
    putPair(d, fraction % 100);
    fraction /= 100;
  }
  if (count == 1) d[-1] = static_cast<char>('0' + fraction);
  return end;
}

// The common case without the general conversion: a value below 2^40 once scaled by
// 10^precision. The scaled product is then within 2^-13 of the exact one, so unless
// it lies next to a tie (x.5), rounding it gives the digits of the exact expansion.
// Returns nullptr, having written nothing, when the value is not of that kind.
char* putShortFixed(char* p, double v, int precision) {
  if (precision < 0 || precision >= static_cast<int>(std::size(kPow10))) return nullptr;
  const double scaled = std::fabs(v) * kPow10[precision];
  if (!(scaled < 0x1p40)) return nullptr;  // also refuses inf and nan
  // Truncation is the floor of a value that is not negative (and, unlike floor,
  // needs no call without SSE4.1).
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact below 2^52
  if (std::fabs(fraction - 0.5) < 0x1p-12) return nullptr;
  const std::uint64_t n = whole + (fraction > 0.5 ? 1u : 0u);

  if (std::signbit(v)) *p++ = '-';  // printf keeps the sign of a value that rounds to 0
  const auto unit = static_cast<std::uint32_t>(kPow10U64[static_cast<std::size_t>(precision)]);
  p = putUnsigned(p, n / unit);
  if (precision == 0) return p;
  *p++ = '.';
  return putDecimals(p, static_cast<std::uint32_t>(n % unit), precision);
}

// "%.<precision>f"; writes at most kFixedChars.
char* putFixed(char* p, double v, int precision) {
  if (char* end = putShortFixed(p, v, precision)) return end;
  if (std::isnan(v) || std::isinf(v)) {
    // printf writes the sign of a nan too ("-nan"), and ignores the precision.
    if (std::signbit(v)) *p++ = '-';
    return putBytes(p, std::isnan(v) ? "nan" : "inf");
  }
  return std::to_chars(p, p + kFixedChars, v, std::chars_format::fixed,
                       std::clamp(precision, 0, kMaxPrecision))
      .ptr;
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

// A labelled line: "LABEL<pad to 20>: value\n", when the field holds a value.
template <class Row, class Rec>
char* emit(char* p, const Row& row, const Rec& r) {
  if (!f::holds(row, r)) [[likely]]
    return p;
  return endLine(putValue(putLabel(p, row.label), row, r));
}
template <class Row>
constexpr std::size_t most(const Row& row) {
  return kLabelSize + valueMost(row) + kLineEnd;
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

template <const auto& Table, class Rec>
char* emitAll(char* p, const Rec& r) {
  f::forEachRow(Table, [&](const auto& row) { p = emit(p, row, r); });
  return p;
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
constexpr std::size_t most(const f::Texts<Count, N>&) {
  return Count * (kLabelSize + N + kLineEnd);
}

// Arrays that go together: entry 0 of each, then entry 1 of each, ...
template <class... Columns>
char* emit(char* p, const f::Interleaved<Columns...>& row, const DecodedMetar& m) {
  constexpr std::size_t kCount =
      std::extent_v<std::remove_reference_t<decltype(m.*std::get<0>(row.columns).member)>>;
  for (std::size_t i = 0; i < kCount; ++i) {
    f::forEachColumn(row, [&](const auto& column) {
      if (f::entryHolds((m.*column.member)[i]))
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

// A sub-record: its rows.
template <class Sub, const auto& Table>
char* emit(char* p, const f::Record<Sub, Table>& row, const DecodedMetar& m) {
  return emitAll<Table>(p, m.*row.member);
}
template <class Sub, const auto& Table>
constexpr std::size_t most(const f::Record<Sub, Table>&) {
  return mostOfAll(Table);
}

// An entry as the blank record holds it prints nothing.
template <class Sub, const auto& Table>
constexpr Sub kBlankEntry = [] {
  Sub s{};
  f::forEachRow(Table, [&s](const auto& row) { f::setMissing(row, s); });
  return s;
}();

template <class Sub, std::size_t Count, const auto& Table>
struct BlankEntries {
  Sub entry[Count];
};
template <class Sub, std::size_t Count, const auto& Table>
constexpr BlankEntries<Sub, Count, Table> kBlankEntries = [] {
  BlankEntries<Sub, Count, Table> blank{};
  for (Sub& s : blank.entry) s = kBlankEntry<Sub, Table>;
  return blank;
}();

// One line per entry: the first field under its label, then each further field that
// holds a value after its own label, as a piece of the line.
template <const auto& Table, class Sub>
char* emitOneLine(char* p, const Sub& s) {
  std::apply(
      [&](const auto& first, const auto&... rest) {
        p = putValue(putLabel(p, first.label), first, s);
        ((p = f::holds(rest, s) ? putValue(putBytes(p, rest.label), rest, s) : p), ...);
      },
      Table);
  return endLine(p);
}
template <class Table>
constexpr std::size_t oneLineMost(const Table& table) {
  return std::apply(
      [](const auto& first, const auto&... rest) {
        return kLabelSize + valueMost(first) + ((rest.label.size() + valueMost(rest)) + ... + 0) +
               kLineEnd;
      },
      table);
}

// An array of sub-records. Where every entry counts, nearly every report has none at
// all (the runway visual ranges), which one comparison of the whole array tells when
// the entries have no padding.
template <class Sub, std::size_t Count, const auto& Table>
char* emit(char* p, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m) {
  const Sub(&entries)[Count] = m.*row.member;
  if (row.until == f::Until::End) {
    if constexpr (std::has_unique_object_representations_v<Sub>) {
      if (std::memcmp(entries, kBlankEntries<Sub, Count, Table>.entry, sizeof entries) == 0)
        return p;
    }
  }
  for (const Sub& entry : entries) {
    if (row.until == f::Until::FirstEmpty && !f::holds(std::get<0>(Table), entry)) break;
    p = row.oneLine ? emitOneLine<Table>(p, entry) : emitAll<Table>(p, entry);
  }
  return p;
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr std::size_t most(const f::Records<Sub, Count, Table>& row) {
  return Count * (row.oneLine ? oneLineMost(Table) : mostOfAll(Table));
}

// Every labelled line is a 20-character label, a colon and a blank; the pieces of a
// one-line entry after its first are free.
constexpr bool isLabel(std::string_view label) {
  return label.size() == kLabelSize && label.ends_with(": ");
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

// snprintf's contract on a caller's buffer: the first cap-1 bytes of what was written
// at `text`, then a terminator.
void copyCut(const char* text, std::size_t length, char* buf, std::size_t cap) {
  if (cap == 0) return;
  const std::size_t n = std::min(length, cap - 1);
  std::memcpy(buf, text, n);
  buf[n] = '\0';
}

// Writes the print-out at p, which has room for kMaxPrintout bytes; returns its length.
std::size_t writePrintout(const DecodedMetar& m, char* const start) {
  char* p = putBytes(start, kBanner);
  p = emitAll<f::kFields>(p, m);
  p = putBytes(p, kClosing);
  return static_cast<std::size_t>(p - start);
}

}  // namespace

std::size_t formatDecimal(int value, char* buf, std::size_t cap) {
  char digits[kIntChars + kOverwrite];
  const auto n = static_cast<std::size_t>(putInt(digits, value) - digits);
  copyCut(digits, n, buf, cap);
  return n;
}

std::size_t formatFixed(double value, int precision, char* buf, std::size_t cap) {
  char digits[kFixedChars + kOverwrite];
  const auto n = static_cast<std::size_t>(putFixed(digits, value, precision) - digits);
  copyCut(digits, n, buf, cap);
  return n;
}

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

}  // namespace skyglean
