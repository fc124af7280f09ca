// The JSON Schema document and the Markdown page of the batch decoder's JSON lines,
// both written from the field table and its meanings (record/fields.h), so that a
// field added there is described in both without further work. What the table cannot
// say is stated once here: the keys that appear together and the keys of an error
// object and of --source.
#include "json/schema.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <array>
#include <climits>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "record/fields.h"
#include "record/value_ranges.h"
#include "skyglean/decode.h"

namespace skyglean {

namespace {

namespace f = fields;
using D = DecodedMetar;

// ---------------------------------------------------------------------------
// Keys that appear together. Each row says: when `key` is in a decoded object, so is
// every key of `with`. Only what the decoders guarantee is stated: a group or remark
// that sets one of these sets the others, from digits of a bounded length, and a
// repeated remark clears them together. Each row held over the real-report corpus, a
// million altered reports and every corpus report with a digit run made longer than an
// int. A bound whose digits may run on (the wind speed; either bound of a variable
// wind direction, visibility or ceiling; the snow increase and its total; the
// second-site visibility) clamps to MAXINT, which is the missing value: the key is
// then left out alone, so no row names it as the one that comes.

// The JSON key of a member of the report (a column of an interleaved row included).
template <class M>
constexpr std::string_view keyOf(M member) {
  std::string_view key;
  const auto match = [&](const auto& row) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row.member)>, M>)
      if (row.member == member) key = row.json;
  };
  f::forEachRow(f::kFields, f::Overload{
                                [&](const f::Field auto& row) { match(row); },
                                [&](const f::TextList auto& row) { match(row); },
                                [&](const f::Columns auto& row) { f::forEachColumn(row, match); },
                                [&](const f::SubRecord auto& row) { match(row); },
                                [&](const f::SubRecords auto& row) { match(row); },
                                [](const f::Computed auto&) {},
                            });
  return key;
}

struct Together {
  std::string_view key;
  std::array<std::string_view, 3> with;  // unused places are empty
};

template <class M, class... With>
constexpr Together together(M member, With... with) {
  static_assert(sizeof...(With) >= 1 && sizeof...(With) <= 3);
  return {keyOf(member), {keyOf(with)...}};
}

// clang-format off
constexpr std::array kTogether{
    together(&D::obDay,              &D::obHour, &D::obMinute),
    together(&D::obHour,             &D::obMinute),
    together(&D::obMinute,           &D::obHour),
    together(&D::windVrb,            &D::windSpeed, &D::windUnits),
    together(&D::windDir,            &D::windUnits),
    together(&D::windSpeed,          &D::windUnits),
    together(&D::windGust,           &D::windSpeed, &D::windUnits),
    together(&D::partialObscurationPhenom, &D::partialObscurationAmt),
    together(&D::pkWndDir,           &D::pkWndSpeed, &D::pkWndMinute),
    together(&D::pkWndSpeed,         &D::pkWndDir, &D::pkWndMinute),
    together(&D::pkWndHour,          &D::pkWndDir, &D::pkWndSpeed, &D::pkWndMinute),
    together(&D::pkWndMinute,        &D::pkWndDir, &D::pkWndSpeed),
    together(&D::wshftHour,          &D::wshftMinute),
    together(&D::wshftFropa,         &D::wshftMinute),
    together(&D::vsby2ndSite,        &D::vsby2ndSiteLoc),
    together(&D::cig2ndSiteHgt,      &D::cig2ndSiteLoc),
    together(&D::cig2ndSiteLoc,      &D::cig2ndSiteHgt),
    together(&D::sectorVsby,         &D::sectorVsbyDir),
    together(&D::sectorVsbyDir,      &D::sectorVsby),
    together(&D::tsMove,             &D::tsLoc),
    together(&D::virgaDir,           &D::virga),
    together(&D::vrbSkyBelow,        &D::vrbSkyAbove),
    together(&D::vrbSkyAbove,        &D::vrbSkyBelow),
    together(&D::vrbSkyLayerHgt,     &D::vrbSkyBelow, &D::vrbSkyAbove),
    together(&D::obscurAloftHgt,     &D::obscurAloftPhenom, &D::obscurAloftSkyCond),
    together(&D::obscurAloftPhenom,  &D::obscurAloftHgt, &D::obscurAloftSkyCond),
    together(&D::obscurAloftSkyCond, &D::obscurAloftHgt, &D::obscurAloftPhenom),
    together(&D::synopticCloudGroup, &D::cloudLow, &D::cloudMedium, &D::cloudHigh),
    together(&D::cloudLow,           &D::synopticCloudGroup),
    together(&D::cloudMedium,        &D::synopticCloudGroup),
    together(&D::cloudHigh,          &D::synopticCloudGroup),
    together(&D::snowDepthGroup,     &D::snowDepth),
    together(&D::snowDepth,          &D::snowDepthGroup),
    together(&D::dewPtTenths,        &D::tempTenths),
    together(&D::pressTend,          &D::charPressTend),
    // Body groups of the international code.
    together(&D::minVsbyM,           &D::minVsbyDir),
    together(&D::minVsbyDir,         &D::minVsbyM),
    together(&D::colourBlack,        &D::colourStates),
    together(&D::corLetter,          &D::corReport),
    // Runways in metres, runway states and the sea surface.
    together(&D::rvrTendency,        &D::rvr),
};
// clang-format on

// Every member named above is a key of the table, and each key has one row at most.
constexpr bool togetherIsWellFormed() {
  for (std::size_t i = 0; i < kTogether.size(); ++i) {
    if (kTogether[i].key.empty() || kTogether[i].with[0].empty()) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kTogether[j].key == kTogether[i].key) return false;
  }
  return true;
}
static_assert(togetherIsWellFormed());

// The keys --source adds to every object, decoded or error: they come as a set.
constexpr std::string_view kFileKey = "file";
constexpr std::string_view kLineKey = "line";
constexpr std::string_view kReportKey = "report";
constexpr std::string_view kErrorKey = "error";

constexpr std::string_view kFileMeaning =
    "the input the line was read from, as named on the command line (\"-\" for standard input)";
constexpr std::string_view kLineMeaning = "number of the line in its input, counted from 1";
constexpr std::string_view kReportMeaning =
    "the input line as decoded, after the batch decoder's line clean-up";
constexpr std::string_view kErrorMeaning =
    "the decoder's error number: 12, no station identifier where one is required";

static_assert(kNoStation == 12, "the error object's description names the number");

constexpr std::string_view kDecodedDefinition = "decoded";
constexpr std::string_view kErrorDefinition = "error";

// ---------------------------------------------------------------------------
// What a row's value is, in words and as a schema.

// "meaning (unit)"
std::string describe(const f::Doc& d) {
  std::string text(d.meaning);
  if (!d.unit.empty()) text += " (" + std::string(d.unit) + ")";
  return text;
}

std::string characters(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " character" : " characters");
}

std::string decimals(int n) {
  return "number, " + std::to_string(n) + (n == 1 ? " decimal" : " decimals");
}

// A link to a heading of the page: its text in lower case.
std::string link(std::string_view heading) {
  std::string anchor;
  for (const char c : heading)
    anchor += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return "[`" + std::string(heading) + "`](#" + anchor + ")";
}

// The range the decoders hold an int field to: the times by their unit, the wind
// direction and the tendency characteristic by their member; none for the others.
template <class Rec>
constexpr std::optional<ValueRange> rangeOf(const f::Int<Rec>& row) {
  if (row.unit == f::unit::kDay) return kDayRange;
  if (row.unit == f::unit::kHour) return kHourRange;
  if (row.unit == f::unit::kMinute) return kMinuteRange;
  if (row.unit == f::unit::kChangeHour) return kChangeHourRange;
  if constexpr (std::is_same_v<Rec, TrendSection>) {
    if (row.member == &TrendSection::windDir) return kWindDirectionRange;
  }
  if constexpr (std::is_same_v<Rec, D>) {
    if (row.member == &D::windDir) return kWindDirectionRange;
    if (row.member == &D::charPressTend) return kPressureCharacteristicRange;
  }
  return std::nullopt;
}

// The type column of the page.
template <class Rec>
std::string typeText(const f::Int<Rec>& row) {
  const std::optional<ValueRange> range = rangeOf(row);
  if (!range) return "integer";
  return "integer, " + std::to_string(range->least) + " to " + std::to_string(range->most);
}
template <class Rec>
std::string typeText(const f::Real<Rec>& row) {
  return decimals(row.precision);
}
template <class Rec>
std::string typeText(const f::Flag<Rec>&) {
  return "`true`";
}
template <class Rec>
std::string typeText(const f::Char<Rec>&) {
  return "string, 1 character";
}
template <class Rec, std::size_t N>
std::string typeText(const f::Text<Rec, N>&) {
  return "string, 1 to " + characters(N - 1);
}
template <class T>
std::string typeText(const f::Present<T>& row) {
  if constexpr (std::is_same_v<T, double>)
    return decimals(row.precision);
  else
    return "integer";
}
template <std::size_t Count, std::size_t N>
std::string typeText(const f::Texts<Count, N>& row) {
  return "array of 1 to " + std::to_string(Count) + " strings of 1 to " + characters(N - 1) +
         (row.until == f::Until::End ? "; null for an empty entry before a later one" : "");
}
template <class Sub, const auto& Table>
std::string typeText(const f::Record<Sub, Table>& row) {
  return "object (see " + link(row.json) + ")";
}
template <class Sub, std::size_t Count, const auto& Table>
std::string typeText(const f::Records<Sub, Count, Table>& row) {
  return "array of 1 to " + std::to_string(Count) + " objects (see " + link(row.json) + ")" +
         (row.until == f::Until::End ? "; null for an empty entry before a later one" : "");
}

// A derived value's text: a category or a time.
constexpr std::size_t kDerivedTextMost = sizeof(f::DerivedText::text) - 1;

template <class T>
std::string typeText(const f::Derived<T>& row) {
  if constexpr (std::is_same_v<T, int>)
    return "integer";
  else if constexpr (std::is_same_v<T, double>)
    return decimals(row.precision);
  else if constexpr (std::is_same_v<T, bool>)
    return "`true`";
  else
    return "string, 1 to " + characters(kDerivedTextMost);
}

// The schema of a value.
using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void key(Writer& w, std::string_view name) {
  w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
void string(Writer& w, std::string_view text) {
  w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}
void member(Writer& w, std::string_view name, std::string_view text) {
  key(w, name);
  string(w, text);
}
void member(Writer& w, std::string_view name, long long value) {
  key(w, name);
  w.Int64(value);
}

// An int: any value but the one that stands for missing, which is never written, or
// the range its decoders hold it to.
void integerSchema(Writer& w, std::optional<ValueRange> range = std::nullopt) {
  member(w, "type", "integer");
  member(w, "minimum", range ? range->least : INT_MIN);
  member(w, "maximum", range ? range->most : MAXINT - 1LL);
}
// A text of 1 to `longest` characters (a character is one code point: a byte of a
// report that is not UTF-8 is written as one U+FFFD).
void textSchema(Writer& w, std::size_t longest) {
  member(w, "type", "string");
  member(w, "minLength", 1);
  member(w, "maxLength", static_cast<long long>(longest));
}
void orNull(Writer& w, bool nullable, auto&& schema) {
  if (!nullable) {
    schema();
    return;
  }
  w.StartObject();
  key(w, "anyOf");
  w.StartArray();
  schema();
  w.StartObject();
  member(w, "type", "null");
  w.EndObject();
  w.EndArray();
  w.EndObject();
}

template <class Rec>
void valueSchema(Writer& w, const f::Int<Rec>& row) {
  integerSchema(w, rangeOf(row));
}
// A float or the double: a number, but never the one that stands for missing.
void numberSchema(Writer& w, double missing) {
  member(w, "type", "number");
  key(w, "not");
  w.StartObject();
  key(w, "const");
  w.Double(missing);
  w.EndObject();
}

template <class Rec>
void valueSchema(Writer& w, const f::Real<Rec>&) {
  numberSchema(w, static_cast<double>(MISSING_FLOAT));
}
template <class Rec>
void valueSchema(Writer& w, const f::Flag<Rec>&) {
  key(w, "const");
  w.Bool(true);
}
template <class Rec>
void valueSchema(Writer& w, const f::Char<Rec>&) {
  textSchema(w, 1);
}
template <class Rec, std::size_t N>
void valueSchema(Writer& w, const f::Text<Rec, N>&) {
  textSchema(w, N - 1);
}
template <class T>
void valueSchema(Writer& w, const f::Present<T>&) {
  if constexpr (std::is_same_v<T, double>)
    numberSchema(w, MISSING_DOUBLE);
  else
    integerSchema(w);
}
template <class T>
void valueSchema(Writer& w, const f::Derived<T>&) {
  if constexpr (std::is_same_v<T, int>) {
    integerSchema(w);
  } else if constexpr (std::is_same_v<T, double>) {
    member(w, "type", "number");
  } else if constexpr (std::is_same_v<T, bool>) {
    key(w, "const");
    w.Bool(true);
  } else {
    textSchema(w, kDerivedTextMost);
  }
}
void reference(Writer& w, std::string_view definition) {
  member(w, "$ref", "#/$defs/" + std::string(definition));
}
void arraySchema(Writer& w, std::size_t count, bool nullable, auto&& entry) {
  member(w, "type", "array");
  member(w, "minItems", 1);
  member(w, "maxItems", static_cast<long long>(count));
  key(w, "items");
  orNull(w, nullable, entry);
}
template <std::size_t Count, std::size_t N>
void valueSchema(Writer& w, const f::Texts<Count, N>& row) {
  arraySchema(w, Count, row.until == f::Until::End, [&] {
    w.StartObject();
    textSchema(w, N - 1);
    w.EndObject();
  });
}
template <class Sub, const auto& Table>
void valueSchema(Writer& w, const f::Record<Sub, Table>& row) {
  reference(w, row.json);
}
template <class Sub, std::size_t Count, const auto& Table>
void valueSchema(Writer& w, const f::Records<Sub, Count, Table>& row) {
  arraySchema(w, Count, row.until == f::Until::End, [&] {
    w.StartObject();
    reference(w, row.json);
    w.EndObject();
  });
}

// A row's entry under "properties" (each column of an interleaved row is one).
template <class Row>
void propertySchema(Writer& w, const Row& row) {
  key(w, row.json);
  w.StartObject();
  member(w, "description", describe(f::docOf(row)));
  valueSchema(w, row);
  w.EndObject();
}
// A derived value says how it is worked out, too.
template <class T>
void propertySchema(Writer& w, const f::Derived<T>& row) {
  key(w, row.json);
  w.StartObject();
  member(w, "description", describe(f::docOf(row)) + "; derived: " + std::string(row.rule));
  valueSchema(w, row);
  w.EndObject();
}
template <class... Columns>
void propertySchema(Writer& w, const f::Interleaved<Columns...>& row) {
  f::forEachColumn(row, [&](const auto& column) { propertySchema(w, column); });
}

// The keys --source adds, as properties.
void sourceProperties(Writer& w) {
  key(w, kFileKey);
  w.StartObject();
  member(w, "description", kFileMeaning);
  member(w, "type", "string");
  w.EndObject();
  key(w, kLineKey);
  w.StartObject();
  member(w, "description", kLineMeaning);
  member(w, "type", "integer");
  member(w, "minimum", 1);
  w.EndObject();
  key(w, kReportKey);
  w.StartObject();
  member(w, "description", kReportMeaning);
  member(w, "type", "string");
  w.EndObject();
}

void dependency(Writer& w, std::string_view name, std::initializer_list<std::string_view> with) {
  key(w, name);
  w.StartArray();
  for (const std::string_view other : with) string(w, other);
  w.EndArray();
}

// The object of a table's fields. `required` names the key every such object holds
// (the guard of a list's entry), or is empty. The report's own object also takes the
// keys of --source and states the keys that appear together.
template <class Table>
void objectSchema(Writer& w, const Table& table, std::string_view description,
                  std::string_view required, bool report) {
  w.StartObject();
  member(w, "description", description);
  member(w, "type", "object");
  if (!report) member(w, "minProperties", 1);
  key(w, "additionalProperties");
  w.Bool(false);
  if (!required.empty()) {
    key(w, "required");
    w.StartArray();
    string(w, required);
    w.EndArray();
  }
  key(w, "properties");
  w.StartObject();
  f::forEachRow(table, [&](const auto& row) { propertySchema(w, row); });
  if (report) sourceProperties(w);
  w.EndObject();
  if (report) {
    key(w, "dependentRequired");
    w.StartObject();
    for (const Together& t : kTogether) {
      key(w, t.key);
      w.StartArray();
      for (const std::string_view other : t.with)
        if (!other.empty()) string(w, other);
      w.EndArray();
    }
    dependency(w, kFileKey, {kLineKey, kReportKey});
    dependency(w, kLineKey, {kFileKey, kReportKey});
    dependency(w, kReportKey, {kFileKey, kLineKey});
    w.EndObject();
  }
  w.EndObject();
}

// The guard of a list's entries, or empty for a list whose every entry counts and for
// a sub-record.
template <class Sub, const auto& Table>
std::string_view guardOf(const f::Record<Sub, Table>&) {
  return {};
}
template <class Sub, std::size_t Count, const auto& Table>
std::string_view guardOf(const f::Records<Sub, Count, Table>& row) {
  return row.until == f::Until::FirstEmpty ? std::get<0>(Table).json : std::string_view();
}

// Calls f(row, list) for every row of the report's table that has a table of its own
// (a sub-record, or a list of them: `list`).
template <class F>
void forEachSubTable(F&& f) {
  f::forEachRow(f::kFields, f::Overload{
                                [](const f::Field auto&) {},
                                [](const f::TextList auto&) {},
                                [](const f::Columns auto&) {},
                                [&](const f::SubRecord auto& row) { f(row, false); },
                                [&](const f::SubRecords auto& row) { f(row, true); },
                                [](const f::Computed auto&) {},
                            });
}

void errorSchema(Writer& w) {
  w.StartObject();
  member(w, "description", "a line that did not decode");
  member(w, "type", "object");
  key(w, "additionalProperties");
  w.Bool(false);
  key(w, "required");
  w.StartArray();
  string(w, kErrorKey);
  string(w, kLineKey);
  w.EndArray();
  key(w, "properties");
  w.StartObject();
  key(w, kErrorKey);
  w.StartObject();
  member(w, "description", kErrorMeaning);
  member(w, "const", kNoStation);
  w.EndObject();
  sourceProperties(w);
  w.EndObject();
  key(w, "dependentRequired");
  w.StartObject();
  dependency(w, kReportKey, {kFileKey});
  w.EndObject();
  w.EndObject();
}

std::string schemaText() {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.SetIndent(' ', 2);
  w.StartObject();
  member(w, "$schema", "https://json-schema.org/draft/2020-12/schema");
  member(w, "title", "A line of skyglean-batch --json");
  member(w, "description",
         "The decoded report, or an error object for a line that did not decode. A key is "
         "there only when its field holds a value; a flag only when true.");
  key(w, "oneOf");
  w.StartArray();
  for (const std::string_view definition : {kDecodedDefinition, kErrorDefinition}) {
    w.StartObject();
    reference(w, definition);
    w.EndObject();
  }
  w.EndArray();
  key(w, "$defs");
  w.StartObject();
  key(w, kDecodedDefinition);
  objectSchema(w, f::kFields, "a decoded report", {}, true);
  key(w, kErrorDefinition);
  errorSchema(w);
  forEachSubTable([&](const auto& row, bool list) {
    key(w, row.json);
    const std::string what = list ? "an entry of " : "the object ";
    objectSchema(w, f::tableOf(row), what + std::string(row.json), guardOf(row), false);
  });
  w.EndObject();
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// ---------------------------------------------------------------------------
// The page.

// "`a`, `b` and `c`"
std::string keyList(const auto& names) {
  std::string text;
  std::size_t n = 0;
  for (const std::string_view name : names) n += name.empty() ? 0 : 1;
  std::size_t i = 0;
  for (const std::string_view name : names) {
    if (name.empty()) continue;
    if (i > 0) text += i + 1 == n ? " and " : ", ";
    text += "`" + std::string(name) + "`";
    ++i;
  }
  return text;
}

std::string withText(std::string_view name) {
  for (const Together& t : kTogether)
    if (t.key == name) return keyList(t.with);
  return {};
}

void tableHead(std::string& page, bool with) {
  page += with ? "| key | type | unit | meaning | comes with |\n| --- | --- | --- | --- | --- |\n"
               : "| key | type | unit | meaning |\n| --- | --- | --- | --- |\n";
}

template <class Row>
void tableRow(std::string& page, const Row& row, bool with) {
  const f::Doc d = f::docOf(row);
  page += "| `" + std::string(row.json) + "` | " + typeText(row) + " | " + std::string(d.unit) +
          " | " + std::string(d.meaning) + " |";
  if (with) page += " " + withText(row.json) + " |";
  page += "\n";
}
template <class... Columns>
void tableRow(std::string& page, const f::Interleaved<Columns...>& row, bool with) {
  f::forEachColumn(row, [&](const auto& column) { tableRow(page, column, with); });
}

// The names of the arrays whose entries end at the first empty one, or of those that
// keep every entry.
std::vector<std::string_view> arraysUntil(f::Until until) {
  std::vector<std::string_view> names;
  const auto add = [&](const auto& row) {
    if (row.until == until) names.push_back(row.json);
  };
  f::forEachRow(f::kFields, f::Overload{
                                [](const f::Field auto&) {},
                                [&](const f::TextList auto& row) { add(row); },
                                [&](const f::Columns auto& row) { f::forEachColumn(row, add); },
                                [](const f::SubRecord auto&) {},
                                [&](const f::SubRecords auto& row) { add(row); },
                                [](const f::Computed auto&) {},
                            });
  return names;
}

// The rules of the derived values, each under its key.
std::string derivedSection() {
  std::string text =
      "\n## Derived values\n\n"
      "These keys are not fields of the record: each is worked out from the fields named in\n"
      "its rule when the object is written, and the fields themselves stay as the report\n"
      "gave them. The print-out has no line for them. Like every key, each is left out where\n"
      "it cannot be worked out.\n\n"
      "| key | rule |\n| --- | --- |\n";
  f::forEachRow(f::kFields, [&](const auto& row) {
    if constexpr (f::Computed<decltype(row)>)
      text += "| `" + std::string(row.json) + "` | " + std::string(row.rule) + " |\n";
  });
  return text;
}

std::string pageText() {
  std::string page;
  page += R"(# The JSON lines of skyglean-batch

<!-- Written by skyglean_json_doc from the field table (record/fields.h); do not edit by
     hand. To write it again:
     cmake --build build/dev --target skyglean_json_doc && build/dev/json/skyglean_json_doc > docs/json.md -->

`skyglean-batch --json` writes one JSON object a line, one for each input line and in
the same order: the decoded report, or an error object for a line that did not decode.
`skyglean-batch --schema` prints a JSON Schema document (draft 2020-12) that every
line satisfies; this page says the same in words, from the same table.

## What every object follows

- A key is there only when its field holds a value. A field the report did not fill is
  left out, never written as a placeholder, and no value that stands for "missing"
  inside the decoder (2147483647 for a whole number) is ever written, even where the
  print-out shows it.
- A flag is there only when it is true, and is then `true`: no key is ever `false`.
- Whole numbers are integers. The other numbers have the fixed number of decimals of
  their print-out line, which the type column gives (`29.92`, `1013.2`).
- A text is a string of at most the characters the type column gives. It is UTF-8: a
  byte of the report that is not part of well-formed UTF-8 is written as U+FFFD, one
  character.
- The keys come in the order of the print-out, but a reader should not depend on it.
- These arrays list their entries up to the first empty one:
  )";
  page += keyList(arraysUntil(f::Until::FirstEmpty));
  page += R"(.
- These keep every entry up to the last that holds something, with `null` for an
  empty entry before it, so that an entry keeps its place:
  )";
  page += keyList(arraysUntil(f::Until::End));
  page += R"(.
- An entry of an array, and an object such as `dvr`, holds only those of its keys that
  hold a value; an array or object that would be empty is left out.
- An object holds no key that this page does not list.
- Some keys come only with others (the column "comes with"): a group or remark that
  gives one of them gives the others. Nothing else is promised:
  - )";
  page += keyList(
      std::array{keyOf(&D::prevailVsbyM), keyOf(&D::prevailVsbyKM), keyOf(&D::prevailVsbySM)});
  page += R"(
    each give the prevailing visibility in their own unit. A report has one of them
    as a rule, but one with both a metric and a statute-mile group has two.
  - `)";
  page += keyOf(&D::cavok);
  page += R"(` can come with a visibility.
  - A number whose digits run past the range of an integer is the decoder's missing
    value, and is left out alone: a wind direction can then come without its speed,
    and one bound of a range (the variable wind direction, visibility or ceiling)
    without the other.

## The error object

A line that does not decode (no station identifier where one is required) gives an
object such as `{"error":12,"file":"day1.txt","line":58}`:

| key | type | meaning |
| --- | --- | --- |
| `error` | integer, always 12 | )";
  page += std::string(kErrorMeaning) + " |\n";
  page += "| `file` | string | " + std::string(kFileMeaning) + " |\n";
  page += "| `line` | integer from 1 | " + std::string(kLineMeaning) + " |\n";
  page += "| `report` | string | " + std::string(kReportMeaning) + "; with `--source` only |\n";
  page += R"(
## The keys of `--source`

With `--source` every object, decoded or error, also holds `file`, `line` and `report`
(as in the error object above), all three together, so that a decode can be joined with
its report and with a date taken from the name of its file: a report holds only the day
of the month.

## The keys of a decoded report

)";
  tableHead(page, true);
  f::forEachRow(f::kFields, [&](const auto& row) { tableRow(page, row, true); });
  forEachSubTable([&](const auto& row, bool list) {
    page += "\n### `" + std::string(row.json) + "`\n\n";
    if (list)
      page += "The keys of an entry of `" + std::string(row.json) + "`" +
              (guardOf(row).empty() ? std::string(":")
                                    : "; every entry holds `" + std::string(guardOf(row)) + "`:") +
              "\n\n";
    else
      page += "The keys of the object `" + std::string(row.json) + "`:\n\n";
    tableHead(page, false);
    f::forEachRow(f::tableOf(row), [&](const auto& sub) { tableRow(page, sub, false); });
  });
  page += derivedSection();
  return page;
}

}  // namespace

std::string_view jsonSchemaDocument() {
  static const std::string text = schemaText();
  return text;
}

std::string_view jsonFieldsDocument() {
  static const std::string text = pageText();
  return text;
}

}  // namespace skyglean
