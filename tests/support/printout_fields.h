// The print-out's lines as the field table names them: for each label, the JSON key
// of the field it shows. Shared by the tests that hold the JSON object against the
// print-out.
#pragma once

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/printout_check.h"
#include "record/fields.h"

namespace skyglean::test {

// One line of the print-out: the label it begins with and the JSON key of the field.
// A scalar is one value under that key; the others are one of the arrays or
// sub-records, which gather several lines under one key.
struct LabelKey {
  std::string_view label;  // 22 characters: the label, its padding, ": "
  std::string_view key;
  bool scalar;
};

// The rows of the print-out checker, which flattens the field table, seen as labels.
inline const std::vector<LabelKey>& printoutLabels() {
  static const std::vector<LabelKey> all = [] {
    std::vector<LabelKey> labels;
    for (const check::RowShape& r : check::printoutRows())
      labels.push_back({r.label, r.key, r.scalar});
    return labels;
  }();
  return all;
}

// The report's JSON keys whose fields the print-out leaves out: rows of no label, and
// sub-records none of whose rows has one (the derived values, which are not fields,
// aside).
inline const std::set<std::string>& notPrintedKeys() {
  static const std::set<std::string> all = [] {
    std::set<std::string> keys;
    const auto none = [](const auto& table) {
      bool shown = false;
      fields::forEachRow(table, [&](const auto& sub) { shown = shown || fields::printed(sub); });
      return !shown;
    };
    const auto one = [&](const auto& row) {
      if (!fields::printed(row)) keys.emplace(row.json);
    };
    fields::forEachRow(fields::kFields, fields::Overload{
                                            [&](const fields::Field auto& row) { one(row); },
                                            [&](const fields::TextList auto& row) { one(row); },
                                            [&](const fields::Columns auto& row) {
                                              fields::forEachColumn(row, one);
                                            },
                                            [&](const fields::SubRecord auto& row) {
                                              if (none(tableOf(row))) keys.emplace(row.json);
                                            },
                                            [&](const fields::SubRecords auto& row) {
                                              if (none(tableOf(row))) keys.emplace(row.json);
                                            },
                                            [](const fields::Computed auto&) {},
                                        });
    return keys;
  }();
  return all;
}

// The keys of the derived values, which no field holds and the print-out leaves out.
inline const std::set<std::string>& derivedKeys() {
  static const std::set<std::string> all = [] {
    std::set<std::string> keys;
    fields::forEachRow(fields::kFields, [&](const auto& row) {
      if constexpr (fields::Computed<decltype(row)>) keys.emplace(row.json);
    });
    return keys;
  }();
  return all;
}

// Every field of a record at its longest value: texts full of `textByte` up to their
// last byte, ints at their minimum, floats and the double at their largest magnitude,
// flags and characters set (altInHg and altMetric with their present flags).
namespace detail {
struct Fill {
  char byte;
  // Not inlined: g++ 12, inlining it into the unrolled walk of the table, reports a
  // write to the last byte of a text array as out of its bounds.
  template <std::size_t N>
  [[gnu::noinline]] void text(char (&t)[N]) const {
    for (char& c : t) c = byte;
    t[N - 1] = '\0';
  }
  template <class Rec>
  void operator()(const fields::Int<Rec>& row, Rec& r) const {
    r.*row.member = std::numeric_limits<int>::min();
  }
  template <class Rec>
  void operator()(const fields::Real<Rec>& row, Rec& r) const {
    r.*row.member = -std::numeric_limits<float>::max();
  }
  template <class Rec>
  void operator()(const fields::Flag<Rec>& row, Rec& r) const {
    r.*row.member = 1;
  }
  template <class Rec>
  void operator()(const fields::Char<Rec>& row, Rec& r) const {
    r.*row.member = byte;
  }
  template <class Rec, std::size_t N>
  void operator()(const fields::Text<Rec, N>& row, Rec& r) const {
    text(r.*row.member);
  }
  template <class T>
  void operator()(const fields::Present<T>& row, DecodedMetar& r) const {
    r.*row.member = std::numeric_limits<T>::lowest();
    r.*row.present = 1;
  }
  template <std::size_t Count, std::size_t N>
  void operator()(const fields::Texts<Count, N>& row, DecodedMetar& r) const {
    for (auto& entry : r.*row.member) text(entry);
  }
  template <class... Columns>
  void operator()(const fields::Interleaved<Columns...>& row, DecodedMetar& r) const {
    fields::forEachColumn(row, [&](const auto& column) { (*this)(column, r); });
  }
  template <class T>
  void operator()(const fields::Derived<T>&, DecodedMetar&) const {}  // no member
  template <class Sub, const auto& Table>
  void operator()(const fields::Record<Sub, Table>& row, DecodedMetar& r) const {
    fields::forEachRow(Table, [&](const auto& sub) { (*this)(sub, r.*row.member); });
  }
  template <class Sub, std::size_t Count, const auto& Table>
  void operator()(const fields::Records<Sub, Count, Table>& row, DecodedMetar& r) const {
    for (Sub& entry : r.*row.member)
      fields::forEachRow(Table, [&](const auto& sub) { (*this)(sub, entry); });
  }
};
}  // namespace detail

inline void fillLongest(DecodedMetar& m, char textByte) {
  const detail::Fill fill{textByte};
  fields::forEachRow(fields::kFields, [&](const auto& row) { fill(row, m); });
}

// The field lines of a print-out (banner and closing left out); empty when the text
// is not a print-out.
inline std::vector<std::string> fieldLines(std::string_view printout) {
  constexpr std::string_view kBanner =
      "\n\n\n/*******************************************/\n"
      "/*    THE DECODED METAR REPORT FOLLOWS     */\n"
      "/*******************************************/\n\n";
  constexpr std::string_view kClosing = "\n\n\n";
  if (!printout.starts_with(kBanner) || !printout.ends_with(kClosing)) return {};
  printout.remove_prefix(kBanner.size());
  printout.remove_suffix(kClosing.size());
  std::vector<std::string> lines;
  while (!printout.empty()) {
    const std::size_t nl = printout.find('\n');
    if (nl != 0) lines.emplace_back(printout.substr(0, nl));
    if (nl == std::string_view::npos) break;
    printout.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace skyglean::test
