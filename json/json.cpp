// The JSON object of a record, written from the field table that the print-out is
// written from: the same fields in the same order, the same test of holding a value and
// the same float precisions, so the object shows what the print-out shows. RapidJSON's writer
// quotes and escapes the texts, which reach it as well-formed UTF-8 (see cleanUtf8); numbers, names
// and punctuation need no escaping and are written here.
#include "skyglean/json.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "json/utf8.h"
#include "print/numbers.h"
#include "record/fields.h"

namespace skyglean {

namespace {

// Collects an object in the caller's buffer and counts what does not fit, like
// snprintf: the objects of a source, whose texts may be of any length, and the error
// objects. RapidJSON's writer writes into it too (it needs Put and Flush).
struct Out {
  using Ch = char;
  char* buf;
  std::size_t cap;  // bytes that may hold characters (the terminator not counted)
  std::size_t len;

  // Inlined, so that a piece of constant length (a key) is copied by a few moves
  // rather than by a call.
  [[gnu::always_inline]] void put(std::string_view text) {
    if (text.size() <= cap - std::min(len, cap)) [[likely]]
      std::memcpy(buf + len, text.data(), text.size());
    else if (len < cap)
      std::memcpy(buf + len, text.data(), cap - len);
    len += text.size();
  }
  void Put(char c) {
    if (len < cap) buf[len] = c;
    ++len;
  }
  void Flush() {}
  std::size_t room() const { return len < cap ? cap - len : 0; }
};

// Returns `text` unchanged when it is ASCII (the usual case: reports are ASCII).
// Otherwise writes it into `scratch` (room for 3 bytes per byte of `text`) as
// well-formed UTF-8 (json/utf8.h) and returns that.
std::string_view cleanUtf8(std::string_view text, char* scratch, std::size_t room) {
  if (isAscii(text)) return text;
  std::size_t out = 0;
  forEachUtf8Piece(text, [&](std::string_view piece) {
    const std::size_t n = std::min(piece.size(), room - out);
    std::copy_n(piece.data(), n, scratch + out);
    out += n;
  });
  return std::string_view(scratch, out);
}

// Which bytes of a word of text a JSON writer cannot write as they stand: a byte below
// 0x20 (a NUL among them), a byte with its top bit set, '"', '\\' and 0x7F. Each test is
// the classic zero-byte one, which flags only bytes above a flagged byte falsely, so
// the lowest flagged byte is always exact.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kTops = 0x8080808080808080u;
constexpr std::uint64_t anyBelow(std::uint64_t w, std::uint64_t n) {
  return (w - kOnes * n) & ~w & kTops;
}
constexpr std::uint64_t anyEqual(std::uint64_t w, char c) {
  return anyBelow(w ^ (kOnes * static_cast<unsigned char>(c)), 1);
}
constexpr std::uint64_t notPlain(std::uint64_t w) {
  return anyBelow(w, 0x20) | (w & kTops) | anyEqual(w, '"') | anyEqual(w, '\\') | anyEqual(w, 0x7F);
}

bool isPlain(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b - 0x20u < 0x5Fu && b != '"' && b != '\\';
}

// ---------------------------------------------------------------------------
// The record's object is written unchecked, as the print-out is: every row has a bound
// on what it can write (below), and the object is written straight into a buffer known
// to hold the longest one, or else into one of its own and copied. Each writer takes
// the write position and returns the one after what it wrote.

using namespace numbers;

// A text that needs escaping is quoted and escaped by RapidJSON's writer, as a value
// of its own (which keeps no state and allocates nothing).
struct At {
  using Ch = char;
  char* p;
  void Put(char c) { *p++ = c; }
  void Flush() {}
};

template <std::size_t N>
char* putEscaped(char* p, std::string_view text) {
  char scratch[3 * N];  // every byte replaced by U+FFFD
  const std::string_view clean = cleanUtf8(text, scratch, sizeof scratch);
  At at{p};
  rapidjson::Writer<At> w(at);
  w.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
  return at.p;
}

// A text field of a record, up to its first NUL. Its bytes are read once, as zero-padded
// words: the first byte that is not plain ends the text where it is its NUL (or the
// field's end), and the words are stored whole, the bytes past the text to be
// overwritten by what follows. Printable ASCII other than the quote and the backslash
// is written as it stands by any JSON writer (the tests hold this against RapidJSON's);
// a text with any other byte goes through the library.
template <std::size_t N>
char* putText(char* p, const char (&field)[N]) {
  constexpr std::size_t kWords = (N + 7) / 8;
  std::uint64_t words[kWords] = {};
  std::memcpy(words, field, N);
  std::size_t stop = N;
  if constexpr (std::endian::native == std::endian::little) {
    for (std::size_t i = 0; i < kWords; ++i) {
      if (const std::uint64_t flags = notPlain(words[i])) {
        stop = std::min(N, 8 * i + static_cast<std::size_t>(std::countr_zero(flags)) / 8);
        break;
      }
    }
  } else {
    stop = static_cast<std::size_t>(std::find_if_not(field, field + N, isPlain) - field);
  }
  if (stop < N && field[stop] != '\0') [[unlikely]]
    return putEscaped<N>(p, textOf(field));
  *p++ = '"';
  std::memcpy(p, words, sizeof words);
  p += stop;
  *p++ = '"';
  return p;
}
template <std::size_t N>
constexpr std::size_t textMost() {
  // "\u001F" is the longest escape of a byte, and the words may reach past the text.
  return 2 + 6 * N + 8;
}

constexpr std::string_view kTrue = "true";

namespace f = fields;

// The value of a field that holds one.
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
  const char c = r.*row.member;
  if (!isPlain(c)) [[unlikely]]
    return putEscaped<1>(p, std::string_view(&c, 1));
  p[0] = '"';
  p[1] = c;
  p[2] = '"';
  return p + 3;
}
template <class Rec, std::size_t N>
char* putValue(char* p, const f::Text<Rec, N>& row, const Rec& r) {
  return putText(p, r.*row.member);
}
template <class T>
char* putValue(char* p, const f::Present<T>& row, const DecodedMetar& m) {
  if constexpr (std::is_same_v<T, double>)
    return putFixed(p, m.*row.member, row.precision);
  else
    return putInt(p, m.*row.member);
}

// The most a value writes, and kOverwrite past it (print/numbers.h).
template <class Rec>
constexpr std::size_t valueMost(const f::Int<Rec>&) {
  return kIntChars + kOverwrite;
}
template <class Rec>
constexpr std::size_t valueMost(const f::Real<Rec>&) {
  return kFixedChars + kOverwrite;
}
template <class Rec>
constexpr std::size_t valueMost(const f::Flag<Rec>&) {
  return kTrue.size();
}
template <class Rec>
constexpr std::size_t valueMost(const f::Char<Rec>&) {
  return textMost<1>();
}
template <class Rec, std::size_t N>
constexpr std::size_t valueMost(const f::Text<Rec, N>&) {
  return textMost<N>();
}
template <class T>
constexpr std::size_t valueMost(const f::Present<T>&) {
  return (std::is_same_v<T, double> ? kFixedChars : kIntChars) + kOverwrite;
}
template <class T>
constexpr std::size_t valueMost(const f::Derived<T>&) {
  if constexpr (std::is_same_v<T, int>)
    return kIntChars + kOverwrite;
  else if constexpr (std::is_same_v<T, double>)
    return kFixedChars + kOverwrite;
  else if constexpr (std::is_same_v<T, bool>)
    return kTrue.size();
  else
    return textMost<sizeof(T::text)>();
}

// Every member of an object is written with the comma before it, and the object's
// first comma then becomes its opening brace: no member asks whether it is the first.
// A key's name is a constant of its row, so once inlined its copy is a few stores of
// constants.
[[gnu::always_inline]] inline char* putKey(char* p, std::string_view name) {
  p = putBytes(p, ",\"");
  p = putBytes(p, name);
  return putBytes(p, "\":");
}
constexpr std::size_t keyMost(std::string_view name) { return name.size() + 4; }

// A field that holds a value: its key and its value. The test is inlined into the walk.
template <class Row, class Rec>
[[gnu::always_inline]] inline char* putMember(char* p, const Row& row, const Rec& r) {
  if (!f::holdsData(row, r)) [[likely]]
    return p;
  return putValue(putKey(p, row.json), row, r);
}
template <class Row>
constexpr std::size_t mostOf(const Row& row) {
  return keyMost(row.json) + valueMost(row);
}

// An object of the fields of a table that hold a value; `derived` are the report's
// derived values, for the report's own table (a sub-record has none).
template <const auto& Table, class Rec>
char* putObject(char* p, const Rec& r);
template <const auto& Table, class Rec>
char* putMembers(char* p, const Rec& r, const f::DerivedValues* derived);
template <class Table>
constexpr std::size_t membersMost(const Table& table);
template <class Table>
constexpr std::size_t objectMost(const Table& table) {
  return 2 + membersMost(table);
}

// The entries of an array as far as they reach (f::listReach), with null for an empty
// one; `holds` tests an entry, `put` writes one. The array's first comma becomes its
// opening bracket, as an object's does.
template <class Entry, std::size_t Count, class Holds, class Put>
char* putEntries(char* p, std::string_view name, const Entry (&entries)[Count], std::size_t end,
                 Holds holds, Put put) {
  p = putKey(p, name);
  char* const open = p;
  for (std::size_t i = 0; i < end; ++i) {
    *p++ = ',';
    p = holds(entries[i]) ? put(p, entries[i]) : putBytes(p, "null");
  }
  *open = '[';
  *p++ = ']';
  return p;
}
constexpr std::size_t entriesMost(std::string_view name, std::size_t count, std::size_t entry) {
  return keyMost(name) + 2 + count * (1 + std::max<std::size_t>(4, entry));
}

template <std::size_t Count, std::size_t N>
char* putMember(char* p, const f::Texts<Count, N>& row, const DecodedMetar& m) {
  const auto holds = [](const char(&entry)[N]) { return f::entryHolds(entry); };
  const std::size_t end = f::listReach(m.*row.member, row.until, holds);
  if (end == 0) [[likely]]
    return p;
  return putEntries(p, row.json, m.*row.member, end, holds,
                    [](char* at, const char(&entry)[N]) { return putText(at, entry); });
}
template <std::size_t Count, std::size_t N>
constexpr std::size_t mostOf(const f::Texts<Count, N>& row) {
  return entriesMost(row.json, Count, textMost<N>());
}

template <class... Columns>
char* putMember(char* p, const f::Interleaved<Columns...>& row, const DecodedMetar& m) {
  f::forEachColumn(row, [&](const auto& column) { p = putMember(p, column, m); });
  return p;
}
template <class... Columns>
constexpr std::size_t mostOf(const f::Interleaved<Columns...>& row) {
  std::size_t n = 0;
  f::forEachColumn(row, [&](const auto& column) { n += mostOf(column); });
  return n;
}

template <class Sub, const auto& Table>
char* putMember(char* p, const f::Record<Sub, Table>& row, const DecodedMetar& m) {
  if (!f::holdsAny<Table>(m.*row.member)) [[likely]]
    return p;
  return putObject<Table>(putKey(p, row.json), m.*row.member);
}
template <class Sub, const auto& Table>
constexpr std::size_t mostOf(const f::Record<Sub, Table>& row) {
  return keyMost(row.json) + objectMost(Table);
}

// A list whose every entry counts is passed over at once where it is blank, as nearly
// every report's runway ranges are.
template <class Sub, std::size_t Count, const auto& Table>
char* putMember(char* p, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m) {
  const Sub(&entries)[Count] = m.*row.member;
  const f::Until until = row.until;
  if (until == f::Until::End && f::isBlankList<Table>(entries)) [[likely]]
    return p;
  const auto holds = [until](const Sub& entry) { return f::entryHolds<Table>(entry, until); };
  const std::size_t end = f::listReach(entries, until, holds);
  if (end == 0) return p;
  return putEntries(p, row.json, entries, end, holds,
                    [](char* at, const Sub& entry) { return putObject<Table>(at, entry); });
}
template <class Sub, std::size_t Count, const auto& Table>
constexpr std::size_t mostOf(const f::Records<Sub, Count, Table>& row) {
  return entriesMost(row.json, Count, objectMost(Table));
}

// A derived value, where it can be worked out.
template <class T>
char* putDerived(char* p, const f::Derived<T>& row, const f::DerivedValues& values) {
  const std::optional<T>& v = f::derivedData(row, values);
  if (!v) return p;
  p = putKey(p, row.json);
  if constexpr (std::is_same_v<T, int>)
    return putInt(p, *v);
  else if constexpr (std::is_same_v<T, double>)
    return putFixed(p, *v, row.precision);
  else if constexpr (std::is_same_v<T, bool>)
    return putBytes(p, kTrue);
  else
    return putText(p, v->text);
}

// The walk over a table: every row's writer, inlined, so that the walk is the run of
// row tests it is written as and the write position stays in a register.
template <class Rec>
struct Members {
  char* p;
  const Rec& r;
  const f::DerivedValues* derived;
  template <class Row>
  [[gnu::always_inline]] void operator()(const Row& row) {
    if constexpr (Row::kind == f::Kind::Derived)
      p = putDerived(p, row, *derived);
    else
      p = putMember(p, row, r);
  }
};
template <const auto& Table, class Rec>
char* putMembers(char* p, const Rec& r, const f::DerivedValues* derived) {
  Members<Rec> walk{p, r, derived};
  f::forEachRow(Table, walk);
  return walk.p;
}
template <class Table>
constexpr std::size_t membersMost(const Table& table) {
  std::size_t n = 0;
  f::forEachRow(table, [&](const auto& row) { n += mostOf(row); });
  return n;
}

template <const auto& Table, class Rec>
char* putObject(char* p, const Rec& r) {
  char* const open = p;
  p = putMembers<Table>(p, r, nullptr);
  if (p == open) return putBytes(p, "{}");
  *open = '{';
  *p++ = '}';
  return p;
}

// The report's members, its derived values worked out once, and its object.
char* putReportMembers(char* p, const DecodedMetar& m) {
  const f::DerivedValues derived = derived::deriveValues(m);
  return putMembers<f::kFields>(p, m, &derived);
}
char* putReport(char* const start, const DecodedMetar& m) {
  char* p = putReportMembers(start, m);
  if (p == start) return putBytes(p, "{}");
  *start = '{';
  *p++ = '}';
  return p;
}

// The most the report's members write, and its object with the terminator after it.
constexpr std::size_t kMostMembers = membersMost(f::kFields);
constexpr std::size_t kMostReport = kMostMembers + 2 + 1;
static_assert(kMostReport <= kMaxJson, "kMaxJson holds the longest object of a record");

// A buffer that may be too short for the longest object gets a copy, cut as snprintf
// cuts it.
[[gnu::noinline]] std::size_t formatReportCut(const DecodedMetar& m, char* buf, std::size_t cap) {
  char local[kMostReport];
  const auto n = static_cast<std::size_t>(putReport(local, m) - local);
  copyCut(local, n, buf, cap);
  return n;
}

constexpr bool isIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Every key is written as it stands, within quotes: it must need no escaping.
constexpr bool namesAreIdentifiers() {
  bool ok = true;
  f::forEachKey(f::kFields,
                [&](std::string_view key, std::string_view) { ok = ok && isIdentifier(key); });
  return ok;
}
static_assert(namesAreIdentifiers());

template <class Body>
std::size_t writeJson(char* buf, std::size_t cap, Body body) {
  Out out{buf, cap > 0 ? cap - 1 : 0, 0};
  body(out);
  if (cap > 0) buf[std::min(out.len, cap - 1)] = '\0';
  return out.len;
}

// The source texts of an object: a file name or a whole report line, of any length,
// past 4 GiB too, where RapidJSON's 32-bit string length would wrap. Runs of printable
// ASCII are written as they stand; the bytes between them go through the same
// clean-up and escaping as the record's texts, a slice at a time.
// The length of the run of plain bytes that `text` starts with, tested eight bytes
// at a time.
std::size_t plainRun(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + at, 8);
    if (notPlain(w) != 0) break;
  }
  while (at < text.size() && isPlain(text[at])) ++at;
  return at;
}

constexpr std::size_t kSlice = 256;

// Where a slice of the bytes from `at` ends: at most kSlice bytes, never inside a
// well-formed UTF-8 sequence, so that each slice is cleaned as the whole would be (a
// sequence is a lead byte and at most three continuation bytes 0x80-0xBF).
std::size_t sliceEnd(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && end - at < kSlice && !isPlain(text[end])) ++end;
  if (end == text.size() || isPlain(text[end])) return end;
  const auto continuation = [&](std::size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  for (std::size_t back = end; back >= end - 3; --back)
    if (!continuation(back)) return back;
  return end;  // four continuation bytes in a row: no sequence holds the last
}

void writeSourceText(Out& out, std::string_view text) {
  out.Put('"');
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t plain = plainRun(text.substr(at));
    out.put(text.substr(at, plain));
    at += plain;
    if (at == text.size()) break;
    const std::size_t end = sliceEnd(text, at);
    char scratch[3 * kSlice];
    const std::string_view clean = cleanUtf8(text.substr(at, end - at), scratch, sizeof scratch);
    char quoted[6 * sizeof scratch + 2];  // "\u001F" is the longest escape of a byte
    Out escaped{quoted, sizeof quoted, 0};
    rapidjson::Writer<Out> w(escaped);
    w.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
    out.put(std::string_view(quoted + 1, escaped.len - 2));  // without its quotes
    at = end;
  }
  out.Put('"');
}

// A line number or an error code.
void writeInt(Out& out, long long v) {
  char digits[kLongLongChars + kOverwrite];
  out.put(std::string_view(digits, static_cast<std::size_t>(putInt(digits, v) - digits)));
}

// "file":F,"line":N and, with the report, ,"report":R.
void writeSource(Out& out, const JsonSource& source, bool withReport) {
  out.put("\"file\":");
  writeSourceText(out, source.file);
  out.put(",\"line\":");
  writeInt(out, source.line);
  if (!withReport) return;
  out.put(",\"report\":");
  writeSourceText(out, source.report);
}

}  // namespace

std::size_t formatJson(const DecodedMetar& m, char* buf, std::size_t cap) {
  // A buffer that holds the longest object is written directly; the bytes past the
  // terminator may then have been used as scratch.
  if (cap < kMostReport) return formatReportCut(m, buf, cap);
  char* const end = putReport(buf, m);
  *end = '\0';
  return static_cast<std::size_t>(end - buf);
}

std::string formatJson(const DecodedMetar& m) {
  std::string out(kMaxJson, '\0');
  const std::size_t n = formatJson(m, out.data(), out.size());
  if (n >= out.size()) {
    out.assign(n + 1, '\0');
    formatJson(m, out.data(), out.size());
  }
  out.resize(n);
  return out;
}

std::size_t formatJsonError(int error, long long line, char* buf, std::size_t cap) {
  return writeJson(buf, cap, [&](Out& out) {
    out.put("{\"error\":");
    writeInt(out, error);
    out.put(",\"line\":");
    writeInt(out, line);
    out.put("}");
  });
}

std::size_t formatJson(const DecodedMetar& m, const JsonSource& source, char* buf,
                       std::size_t cap) {
  if (!source.withReport) return formatJson(m, buf, cap);
  return writeJson(buf, cap, [&](Out& out) {
    // The source leads: a reader sees where a decode came from before what it holds.
    out.Put('{');
    writeSource(out, source, true);
    // The members are written in place where the rest of the buffer holds the longest,
    // else copied from a buffer of their own.
    if (out.room() >= kMostMembers) {
      out.len = static_cast<std::size_t>(putReportMembers(out.buf + out.len, m) - out.buf);
    } else {
      char local[kMostMembers];
      out.put(
          std::string_view(local, static_cast<std::size_t>(putReportMembers(local, m) - local)));
    }
    out.Put('}');
  });
}

std::size_t formatJsonError(int error, const JsonSource& source, char* buf, std::size_t cap) {
  return writeJson(buf, cap, [&](Out& out) {
    out.put("{\"error\":");
    writeInt(out, error);
    out.Put(',');
    writeSource(out, source, source.withReport);
    out.put("}");
  });
}

}  // namespace skyglean
