// Checks that a print-out has the printer's shape: the banner, then only labelled
// lines of the printer's rows in the printer's order, each value in the conversion
// of its row and no longer than its field, then the closing lines. Shared by the
// fuzz targets and the property tests, so both judge a print-out the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "record/fields.h"
#include "record/text_fields.h"
#include "remarks/weather_codes.h"
#include "skyglean/print.h"

namespace skyglean::check {

enum class Value {
  Int,       // "%d" of a field whose missing value (MAXINT) never prints
  Present,   // "%d" of a field guarded by its present flag: any int prints
  Fixed,     // "%.Nf"
  Text,      // "%s" of a field of `cap` characters at most
  Flag,      // "TRUE"
  Char,      // "%c"
  RecentWx,  // a weather code and up to four time pieces
};

// A line of the print-out as the field table gives it. A loop (an array of the
// record) prints its rows once per entry; a later entry starts again at the loop's
// first row, or at any of its rows where every entry counts (the runway ranges, whose
// designator may be blank).
struct RowShape {
  int row;  // place in the print-out
  std::string_view label;
  Value value;
  std::size_t cap;  // Text: most characters; Fixed: decimals
  int loop = -1;    // the loop the row belongs to, -1 for none
  int loopFirst = 0;
  bool restartAnywhere = false;
  std::size_t entries = 0;  // the loop's entries
  // The JSON key of the field the line shows: its own, or that of the array or
  // sub-record it belongs to (which gathers several lines under one key).
  std::string_view key;
  bool scalar = false;  // one value under `key`
};

namespace detail {

struct Flatten {
  explicit Flatten(std::vector<RowShape>& out) : rows(out) {}

  std::vector<RowShape>& rows;
  int loops = 0;
  int loop = -1;
  int loopFirst = 0;
  bool restartAnywhere = false;
  std::size_t entries = 0;
  std::string_view parent;  // the key of the sub-record or array being flattened

  void add(std::string_view label, std::string_view json, Value value, std::size_t cap) {
    if (label.empty()) return;  // a field the print-out leaves out
    const int row = static_cast<int>(rows.size());
    const bool top = parent.empty();
    rows.push_back({row, label, value, cap, loop, loopFirst, restartAnywhere, entries,
                    top ? json : parent, top && loop < 0});
  }
  void beginLoop(bool anywhere, std::size_t count) {
    loop = loops++;
    loopFirst = static_cast<int>(rows.size());
    restartAnywhere = anywhere;
    entries = count;
  }
  void endLoop() { loop = -1; }

  template <class Rec>
  void operator()(const fields::Int<Rec>& r) {
    add(r.label, r.json, Value::Int, 0);
  }
  template <class Rec>
  void operator()(const fields::Real<Rec>& r) {
    add(r.label, r.json, Value::Fixed, static_cast<std::size_t>(r.precision));
  }
  template <class Rec>
  void operator()(const fields::Flag<Rec>& r) {
    add(r.label, r.json, Value::Flag, 0);
  }
  template <class Rec>
  void operator()(const fields::Char<Rec>& r) {
    add(r.label, r.json, Value::Char, 0);
  }
  template <class Rec, std::size_t N>
  void operator()(const fields::Text<Rec, N>& r) {
    add(r.label, r.json, Value::Text, N - 1);
  }
  template <class T>
  void operator()(const fields::Present<T>& r) {
    if constexpr (std::is_same_v<T, double>) {
      add(r.label, r.json, Value::Fixed, static_cast<std::size_t>(r.precision));
    } else {
      add(r.label, r.json, Value::Present, 0);
    }
  }
  template <std::size_t Count, std::size_t N>
  void operator()(const fields::Texts<Count, N>& r) {
    if (!fields::printed(r)) return;
    beginLoop(false, Count);
    add(r.label, r.json, Value::Text, N - 1);
    endLoop();
  }
  template <class... Columns>
  void operator()(const fields::Interleaved<Columns...>& r) {
    constexpr std::size_t kCount = [] {
      std::size_t count = 0;
      ((count = std::max(count, std::extent_v<typename ColumnArray<Columns>::type>)), ...);
      return count;
    }();
    for (std::size_t i = 0; i < kCount; ++i) fields::forEachColumn(r, *this);
  }
  template <class Sub, const auto& Table>
  void operator()(const fields::Record<Sub, Table>& r) {
    parent = r.json;
    fields::forEachRow(Table, *this);
    parent = {};
  }
  template <class Sub, std::size_t Count, const auto& Table>
  void operator()(const fields::Records<Sub, Count, Table>& r) {
    bool shown = false;
    fields::forEachRow(Table, [&](const auto& sub) { shown = shown || fields::printed(sub); });
    if (!shown) return;
    beginLoop(r.until == fields::Until::End, Count);
    parent = r.json;
    if (r.oneLine) {
      add(std::get<0>(Table).label, r.json, Value::RecentWx, sizeof(std::get<0>(Table).member) - 1);
    } else {
      fields::forEachRow(Table, *this);
    }
    parent = {};
    endLoop();
  }
  // A derived value has no line.
  template <class T>
  void operator()(const fields::Derived<T>&) {}

  template <class Column>
  struct ColumnArray;
  template <std::size_t Count, std::size_t N>
  struct ColumnArray<fields::Texts<Count, N>> {
    using type = char[Count][N];
  };
};

}  // namespace detail

// The rows of the print-out, in its order.
inline const std::vector<RowShape>& printoutRows() {
  static const std::vector<RowShape> rows = [] {
    std::vector<RowShape> all;
    detail::Flatten flatten(all);
    fields::forEachRow(fields::kFields, flatten);
    return all;
  }();
  return rows;
}

// The pieces of a one-line entry after its first field.
inline const std::vector<std::string_view>& oneLinePieces() {
  static const std::vector<std::string_view> pieces = [] {
    std::vector<std::string_view> all;
    bool first = true;
    fields::forEachRow(fields::kRecentWxFields, [&](const auto& row) {
      if (!first && fields::printed(row)) all.push_back(row.label);
      first = false;
    });
    return all;
  }();
  return pieces;
}

inline constexpr std::string_view kBanner =
    "\n\n\n/*******************************************/\n"
    "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
    "/*******************************************/\n\n";
inline constexpr std::string_view kClosing = "\n\n\n";
inline constexpr std::string_view kUsageLine = "Usage: skyglean.exe <METAR CODED LINE>\n";
inline constexpr std::string_view kErrorLine12 = "DcdMETAR:  Error Return Number: 12\n";

namespace detail {

inline bool digitsOnly(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "%d" of an int; MAXINT only where `maxAllowed`.
inline bool isIntValue(std::string_view v, bool maxAllowed = false) {
  const bool negative = !v.empty() && v[0] == '-';
  const std::string_view digits = negative ? v.substr(1) : v;
  if (!digitsOnly(digits) || digits.size() > 10) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  if (negative && digits == "0") return false;
  if (digits.size() == 10) {
    const std::string_view limit =
        negative ? "2147483648" : (maxAllowed ? "2147483647" : "2147483646");
    if (digits > limit) return false;
  }
  return true;
}

// "%.Nf": an optional sign, digits, a point and exactly N decimals; no nan or inf.
inline bool isFixedValue(std::string_view v, std::size_t decimals) {
  if (!v.empty() && v[0] == '-') v.remove_prefix(1);
  const std::size_t point = v.find('.');
  if (decimals == 0) return digitsOnly(v);
  if (point == std::string_view::npos) return false;
  return digitsOnly(v.substr(0, point)) && v.size() - point - 1 == decimals &&
         digitsOnly(v.substr(point + 1));
}

inline bool isTextValue(std::string_view v, std::size_t cap) {
  return !v.empty() && v.size() <= cap && v.find('\0') == std::string_view::npos;
}

inline bool isRecentWxValue(std::string_view v, std::size_t cap) {
  const std::size_t blank = v.find(' ');
  const std::string_view code = v.substr(0, blank);
  if (!isTextValue(code, cap)) return false;
  if (std::find(recentWxCodes.begin(), recentWxCodes.end(), code) == recentWxCodes.end())
    return false;
  std::string_view rest = blank == std::string_view::npos ? std::string_view() : v.substr(blank);
  for (std::string_view piece : oneLinePieces()) {
    if (!rest.starts_with(piece)) continue;
    rest.remove_prefix(piece.size());
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (!isIntValue(rest.substr(0, end))) return false;
    rest.remove_prefix(end);
  }
  return rest.empty();
}

inline bool valueFits(const RowShape& r, std::string_view v) {
  switch (r.value) {
    case Value::Int: return isIntValue(v);
    case Value::Present: return isIntValue(v, true);
    case Value::Fixed: return isFixedValue(v, r.cap);
    case Value::Text: return isTextValue(v, r.cap);
    case Value::Flag: return v == "TRUE";
    case Value::Char: return v.size() == 1 && v[0] != '\0';
    case Value::RecentWx: return isRecentWxValue(v, r.cap);
  }
  return false;
}

// A row of a loop met again at or before the previous row starts the loop's next entry.
inline bool repeats(const RowShape& previous, const RowShape& r) {
  return r.loop >= 0 && previous.loop == r.loop && r.row <= previous.row &&
         (r.restartAnywhere || r.row == r.loopFirst);
}

}  // namespace detail

namespace detail {

inline bool startsWithLabel(std::string_view rest) {
  const std::vector<RowShape>& rows = printoutRows();
  return std::any_of(rows.begin(), rows.end(),
                     [rest](const RowShape& r) { return rest.starts_with(r.label); });
}

// The length of the value that starts `rest`, up to (not including) its newline,
// or npos. Text and character fields hold the group's bytes as coded, control
// bytes and line feeds included, so their value ends at the first newline behind
// which the print-out goes on with a label or ends. A label is longer than any
// text field, so a value cannot hide one.
inline std::size_t valueLength(const RowShape& r, std::string_view rest) {
  if (r.value == Value::Char)
    return rest.size() >= 2 && rest[1] == '\n' ? 1 : std::string_view::npos;
  if (r.value != Value::Text) return rest.find('\n');
  for (std::size_t n = 1; n <= r.cap && n < rest.size(); ++n) {
    if (rest[n] != '\n') continue;
    const std::string_view after = rest.substr(n + 1);
    if (after.empty() || startsWithLabel(after)) return n;
  }
  return std::string_view::npos;
}

}  // namespace detail

// An empty result means the print-out is well formed; otherwise it says what is wrong.
inline std::string printoutFault(std::string_view out) {
  if (out.size() >= kMaxPrintout) return "print-out longer than kMaxPrintout";
  if (!out.starts_with(kBanner)) return "no banner";
  out.remove_prefix(kBanner.size());
  if (!out.ends_with(kClosing)) return "no closing lines";
  out.remove_suffix(kClosing.size());

  const auto quoted = [](std::string_view text) {
    return "\"" + std::string(text.substr(0, text.find('\n'))) + "\"";
  };
  const std::vector<RowShape>& rows = printoutRows();
  const RowShape* previous = nullptr;
  std::vector<std::size_t> entries(rows.size(), 0);  // entries seen, by loop
  while (!out.empty()) {
    const RowShape* match = nullptr;
    for (const RowShape& r : rows) {
      if (!out.starts_with(r.label)) continue;
      if (previous == nullptr || r.row > previous->row || detail::repeats(*previous, r)) {
        match = &r;
        break;
      }
    }
    if (match == nullptr) return "line of no row, or out of order: " + quoted(out);
    const std::string_view rest = out.substr(match->label.size());
    const std::size_t n = detail::valueLength(*match, rest);
    if (n == std::string_view::npos || !detail::valueFits(*match, rest.substr(0, n)))
      return "value not of its row's form: " + quoted(out);
    out = rest.substr(n + 1);

    if (match->loop >= 0) {
      const bool newEntry =
          previous == nullptr || previous->loop != match->loop || match->row <= previous->row;
      std::size_t& seen = entries[static_cast<std::size_t>(match->loop)];
      seen += newEntry;
      if (seen > match->entries) return "more loop entries than the record has";
    }
    previous = match;
  }
  return {};
}

}  // namespace skyglean::check
