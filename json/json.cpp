// The JSON object of a record, written from the field table that the print-out is
// written from: the same fields in the same order, the same test of holding a value and
// the same float precisions, so the object shows what the print-out shows. RapidJSON's writer
// quotes and escapes the texts, which reach it as well-formed UTF-8 (see cleanUtf8); numbers, names
// and punctuation need no escaping and are written here.
#include "skyglean/json.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "json/utf8.h"
#include "print/numbers.h"
#include "record/fields.h"

namespace skyglean {

namespace {

// Collects the object in the caller's buffer and counts what does not fit, like
// snprintf. RapidJSON's writer writes into it too (it needs Put and Flush).
struct Out {
  using Ch = char;
  char* buf;
  std::size_t cap;  // bytes that may hold characters (the terminator not counted)
  std::size_t len;

  // Inlined, so that a piece of constant length (a field's name) is copied by a few
  // moves rather than by a call.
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

// Longest text field (15 bytes) with every byte replaced by U+FFFD (3 bytes).
constexpr std::size_t kTextScratch = 64;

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

// A text that needs escaping is quoted and escaped by RapidJSON's writer, as a value
// of its own (which keeps no state and allocates nothing); the objects and arrays
// around the values are plain punctuation written here.
void writeText(Out& out, std::string_view text) {
  // Printable ASCII other than the quote and the backslash is written as it stands
  // by any JSON writer (the tests hold this against RapidJSON's); the rest goes
  // through the library.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    out.Put('"');
    out.put(text);
    out.Put('"');
    return;
  }
  char scratch[kTextScratch];
  const std::string_view clean = cleanUtf8(text, scratch, sizeof scratch);
  rapidjson::Writer<Out> w(out);
  w.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

// Numbers are converted straight into the output when it has room for the longest.
void writeInt(Out& out, long long v) {
  constexpr std::size_t kLongest = 20;  // "-9223372036854775808"
  if (out.room() >= kLongest) {
    const auto r = std::to_chars(out.buf + out.len, out.buf + out.cap, v);
    out.len = static_cast<std::size_t>(r.ptr - out.buf);
    return;
  }
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  out.put(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

// The print-out's "%.Nf" digits, written as they stand (of a finite value: see
// isValue).
void writeFixed(Out& out, double v, int precision) {
  // formatFixed zero-terminates, so it is given one byte more than it may fill.
  const std::size_t room = out.room();
  if (room > 0) {
    const std::size_t n = formatFixed(v, precision, out.buf + out.len, room + 1);
    if (n < room) {
      out.len += n;
      return;
    }
  }
  char digits[400];
  const std::size_t n = formatFixed(v, precision, digits, sizeof digits);
  out.put(std::string_view(digits, std::min(n, sizeof digits - 1)));
}

// ---------------------------------------------------------------------------
// The field table, each kind of row with its value. A row is written when its field
// holds a value by the print-out's own test, and the walks over a table are unrolled
// at compile time, so each test and writer is a direct call the compiler can inline.

namespace f = fields;

template <class Rec>
void writeValue(Out& out, const f::Int<Rec>& row, const Rec& r) {
  writeInt(out, r.*row.member);
}
template <class Rec>
void writeValue(Out& out, const f::Real<Rec>& row, const Rec& r) {
  writeFixed(out, static_cast<double>(r.*row.member), row.precision);
}
template <class Rec>
void writeValue(Out& out, const f::Flag<Rec>&, const Rec&) {
  out.put("true");
}
template <class Rec>
void writeValue(Out& out, const f::Char<Rec>& row, const Rec& r) {
  writeText(out, std::string_view(&(r.*row.member), 1));
}
template <class Rec, std::size_t N>
void writeValue(Out& out, const f::Text<Rec, N>& row, const Rec& r) {
  writeText(out, textOf(r.*row.member));
}
template <class T>
void writeValue(Out& out, const f::Present<T>& row, const DecodedMetar& m) {
  if constexpr (std::is_same_v<T, double>) {
    writeFixed(out, m.*row.member, row.precision);
  } else {
    writeInt(out, m.*row.member);
  }
}

// The members of an object, comma-separated.
struct ObjectOut {
  Out& out;
  bool first = true;
  std::optional<f::DerivedValues> derived;  // the report's, once its first is written
  // A key is short: where the output has room for it, it is stored in place byte by
  // byte, with one test of the room and no call to the library's copy.
  void key(std::string_view name) {
    const std::size_t n = name.size() + 4;  // ,"name":
    if (n <= out.room()) [[likely]] {
      char* p = out.buf + out.len;
      *p++ = first ? '{' : ',';
      *p++ = '"';
      for (const char c : name) *p++ = c;
      *p++ = '"';
      *p = ':';
      out.len += n;
    } else {
      out.Put(first ? '{' : ',');
      out.Put('"');
      out.put(name);
      out.Put('"');
      out.Put(':');
    }
    first = false;
  }
  void end() { out.put(first ? "{}" : "}"); }
};

// The entries of an array, comma-separated.
struct ArrayOut {
  Out& out;
  bool first = true;
  void next() {
    out.put(first ? "[" : ",");
    first = false;
  }
  void end() { out.put(first ? "[]" : "]"); }
};

template <const auto& Table, class Rec>
void writeObject(Out& out, const Rec& r);

// A field that holds a value: its key and its value.
template <class Row, class Rec>
void writeMember(ObjectOut& o, const Row& row, const Rec& r) {
  if (!f::holdsData(row, r)) [[likely]]
    return;
  o.key(std::string_view(row.json.data(), row.json.size()));
  writeValue(o.out, row, r);
}

// The entries of an array as far as f::listReach, with null for an empty one.
// `holds` tests an entry, `write` writes one.
template <class Entry, std::size_t Count, class Holds, class Write>
void writeEntries(ObjectOut& o, std::string_view name, const Entry (&entries)[Count],
                  f::Until until, Holds holds, Write write) {
  const std::size_t end = f::listReach(entries, until, holds);
  if (end == 0) return;
  o.key(name);
  ArrayOut a{o.out};
  for (std::size_t i = 0; i < end; ++i) {
    a.next();
    if (holds(entries[i]))
      write(entries[i]);
    else
      o.out.put("null");
  }
  a.end();
}

template <std::size_t Count, std::size_t N>
void writeMember(ObjectOut& o, const f::Texts<Count, N>& row, const DecodedMetar& m) {
  writeEntries(
      o, row.json, m.*row.member, row.until,
      [](const char(&entry)[N]) { return f::entryHolds(entry); },
      [&o](const char(&entry)[N]) { writeText(o.out, textOf(entry)); });
}

template <class... Columns>
void writeMember(ObjectOut& o, const f::Interleaved<Columns...>& row, const DecodedMetar& m) {
  f::forEachColumn(row, [&](const auto& column) { writeMember(o, column, m); });
}

template <class Sub, const auto& Table>
void writeMember(ObjectOut& o, const f::Record<Sub, Table>& row, const DecodedMetar& m) {
  if (!f::holdsAny<Table>(m.*row.member)) return;
  o.key(row.json);
  writeObject<Table>(o.out, m.*row.member);
}

template <class Sub, std::size_t Count, const auto& Table>
void writeMember(ObjectOut& o, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m) {
  const f::Until until = row.until;
  writeEntries(
      o, row.json, m.*row.member, until,
      [until](const Sub& entry) { return f::entryHolds<Table>(entry, until); },
      [&o](const Sub& entry) { writeObject<Table>(o.out, entry); });
}

// A derived value, where it can be worked out; the values are worked out once a record.
template <class T>
void writeMember(ObjectOut& o, const f::Derived<T>& row, const DecodedMetar& m) {
  if (!o.derived) o.derived = derived::deriveValues(m);
  const std::optional<T>& v = f::derivedData(row, *o.derived);
  if (!v) return;
  o.key(row.json);
  if constexpr (std::is_same_v<T, int>)
    writeInt(o.out, *v);
  else if constexpr (std::is_same_v<T, double>)
    writeFixed(o.out, *v, row.precision);
  else if constexpr (std::is_same_v<T, bool>)
    o.out.put("true");
  else
    writeText(o.out, v->view());
}

// An object of the fields of a table that hold a value.
template <const auto& Table, class Rec>
void writeObject(Out& out, const Rec& r) {
  ObjectOut o{out, true, std::nullopt};
  f::forEachRow(Table, [&](const auto& row) { writeMember(o, row, r); });
  o.end();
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
bool isPlain(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b - 0x20u < 0x5Fu && b != '"' && b != '\\';
}

// The length of the run of plain bytes that `text` starts with, tested eight bytes
// at a time: a byte below 0x20, a byte with its top bit set or a byte equal to '"', '\\'
// or 0x7F shows in `other`, and none else does.
std::size_t plainRun(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  const auto anyBelow = [](std::uint64_t w, std::uint64_t n) {
    return (w - kOnes * n) & ~w & kTops;
  };
  const auto anyEqual = [&](std::uint64_t w, char c) {
    return anyBelow(w ^ (kOnes * static_cast<unsigned char>(c)), 1);
  };
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + at, 8);
    const std::uint64_t other =
        anyBelow(w, 0x20) | (w & kTops) | anyEqual(w, '"') | anyEqual(w, '\\') | anyEqual(w, 0x7F);
    if (other != 0) break;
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
  return writeJson(buf, cap, [&m](Out& out) { writeObject<f::kFields>(out, m); });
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
    ObjectOut o{out, false, std::nullopt};
    f::forEachRow(f::kFields, [&](const auto& row) { writeMember(o, row, m); });
    o.end();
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
