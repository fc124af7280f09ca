// skyglean._skyglean: the decoder for Python. A decoded report becomes a dict walked
// from the field table (record/fields.h) the way the JSON writer walks it: the same
// keys in the same order, the same test of holding a value, the same float digits, so
// decode(line) equals json.loads of skyglean-batch --json's line for it.
//
// The hot paths use the C API under pybind11: every key is an interned str made once
// at import, so a member costs a pointer copy and a dict insertion.
#include <pthread.h>
#include <pybind11/pybind11.h>
#ifdef SKYGLEAN_FRAME
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#endif

#include <cxxabi.h>
#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/utf8.h"
#include "lex/archive_line.h"
#include "print/numbers.h"
#include "python/frame_columns.h"
#include "record/fields.h"
#include "record/value_ranges.h"
#include "skyglean/decode.h"
#ifdef SKYGLEAN_JSON_LINES
#include "json/archive_lines.h"
#include "skyglean/json.h"
#endif
#include "skyglean/observation_time.h"
#include "skyglean/print.h"

namespace py = pybind11;

namespace skyglean::python {

namespace {

namespace f = fields;

// ---------------------------------------------------------------------------
// The keys: every name of the field tables, collected at compile time, so that a row
// finds its interned key by an index fixed when the module is compiled.

constexpr std::size_t kMaxKeys = 256;

struct KeyNames {
  std::array<std::string_view, kMaxKeys> names{};
  std::size_t count = 0;
  constexpr void add(std::string_view name) {
    for (std::size_t i = 0; i < count; ++i)
      if (names[i] == name) return;
    names[count++] = name;
  }
};

constexpr std::string_view kErrorKey = "error";

constexpr KeyNames kKeyNames = [] {
  KeyNames k;
  f::forEachKey(f::kFields, [&k](std::string_view key, std::string_view) { k.add(key); });
  k.add(kErrorKey);
  return k;
}();

constexpr std::size_t keyIndex(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.count; ++i)
    if (kKeyNames.names[i] == name) return i;
  return kMaxKeys;
}

// The interned keys. Made once, on the first call (under the GIL), and only read
// afterwards; the references are kept for the life of the process.
const std::array<PyObject*, kMaxKeys>& keys() {
  static const std::array<PyObject*, kMaxKeys> made = [] {
    std::array<PyObject*, kMaxKeys> k{};
    for (std::size_t i = 0; i < kKeyNames.count; ++i) {
      const std::string_view name = kKeyNames.names[i];
      k[i] = PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size()));
      if (k[i] == nullptr) throw py::error_already_set();
      PyUnicode_InternInPlace(&k[i]);
    }
    return k;
  }();
  return made;
}

// ---------------------------------------------------------------------------
// Values.

// A new reference, or the pending Python error as an exception.
PyObject* checked(PyObject* o) {
  if (o == nullptr) throw py::error_already_set();
  return o;
}

// Sets dict[key] to `value`, taking over the reference.
void setItem(PyObject* dict, std::size_t key, PyObject* value) {
  const py::object owned = py::reinterpret_steal<py::object>(checked(value));
  if (PyDict_SetItem(dict, keys()[key], owned.ptr()) != 0) throw py::error_already_set();
}

// Values that recur from report to report (a cover, a unit, "VFR", a height, a
// pressure) are made once and shared by the dicts that hold them, as Python shares
// its small ints: besides the allocation, a shared object saves the garbage collector
// the visit of one more object when it walks a dict kept in a list of results, which
// took more of the time of decode in a loop than the decoding and the dict together.
// A table of recent values, each key in the slot of its hash, a new key taking its
// slot over; made on the first call and used under the GIL only (the objects are
// immutable, so sharing them changes no value).
template <class Key>
struct RecentValues {
  static constexpr std::size_t kSlots = 4096;
  struct Slot {
    Key key{};
    PyObject* value = nullptr;
  };
  std::array<Slot, kSlots> slots;

  template <class Make>
  PyObject* get(const Key& key, Make make) {
    Slot& slot = slots[key.hash() % kSlots];
    if (slot.value != nullptr && slot.key == key) {
      Py_INCREF(slot.value);
      return slot.value;
    }
    PyObject* made = make();
    if (made == nullptr) return nullptr;
    Py_XDECREF(slot.value);  // an int, float or str: freeing it runs no Python code
    slot.key = key;
    Py_INCREF(made);
    slot.value = made;
    return made;
  }
};

template <class Key>
RecentValues<Key>& recentValues() {
  static RecentValues<Key>* made = new RecentValues<Key>();  // kept for the process
  return *made;
}

constexpr std::uint64_t kHashFactor = 0x9e3779b97f4a7c15ULL;

// A short text (a code, a station, a height in its digits), by its bytes; longer ones
// (a time, a remark's text) seldom recur.
struct ShortText {
  static constexpr std::size_t kMost = 8;
  std::array<char, kMost> bytes;
  std::uint8_t size;
  std::uint64_t hash() const {
    std::uint64_t h = size;
    for (std::size_t i = 0; i < size; ++i)
      h = (h ^ static_cast<unsigned char>(bytes[i])) * kHashFactor;
    return h >> 32;
  }
  bool operator==(const ShortText&) const = default;
};

PyObject* newTextObject(std::string_view text) {
  if (isAscii(text)) [[likely]]
    return PyUnicode_DecodeASCII(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr);
  std::string clean;
  forEachUtf8Piece(text, [&clean](std::string_view piece) { clean.append(piece); });
  return PyUnicode_DecodeUTF8(clean.data(), static_cast<Py_ssize_t>(clean.size()), nullptr);
}

PyObject* newText(std::string_view text) {
  if (text.size() > ShortText::kMost) return newTextObject(text);
  ShortText key{};
  std::copy(text.begin(), text.end(), key.bytes.begin());
  key.size = static_cast<std::uint8_t>(text.size());
  return recentValues<ShortText>().get(key, [text] { return newTextObject(text); });
}

// The float the JSON's digits stand for: the print-out's "%.Nf" digits, read back;
// without writing the digits where the printer's short conversion applies: its
// rounded integer is below 2^40 and so exact, as is the power of ten, and their
// correctly rounded quotient is the double nearest the decimal, which is what reading
// the digits back gives. The dicts and the frame both take their floats here.
double fixedValue(double v, int precision) {
  if (const std::optional<std::uint64_t> units = numbers::shortFixedUnits(v, precision)) {
    const double value =
        static_cast<double>(*units) / numbers::kPow10[static_cast<std::size_t>(precision)];
    return std::signbit(v) ? -value : value;
  }
  char digits[400];
  const std::size_t n =
      std::min(formatFixed(v, precision, digits, sizeof digits), sizeof digits - 1);
  double read = 0;
  std::from_chars(digits, digits + n, read);
  return read;
}

// A value and the precision of its digits.
struct FixedValue {
  double value;
  int precision;
  std::uint64_t hash() const {
    return ((std::bit_cast<std::uint64_t>(value) ^ static_cast<std::uint64_t>(precision)) *
            kHashFactor) >>
           32;
  }
  // By the bits, so that -0.0 and 0.0 stay apart.
  bool operator==(const FixedValue& o) const {
    return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(o.value) &&
           precision == o.precision;
  }
};

// The float of the JSON's digits. (A value that is not finite is not data:
// f::holdsData leaves it out.)
PyObject* newFixed(double v, int precision) {
  return recentValues<FixedValue>().get(
      FixedValue{v, precision}, [&] { return PyFloat_FromDouble(fixedValue(v, precision)); });
}

// An int; Python has its small ones made already.
struct WholeValue {
  long long value;
  std::uint64_t hash() const { return (static_cast<std::uint64_t>(value) * kHashFactor) >> 32; }
  bool operator==(const WholeValue&) const = default;
};

PyObject* newInt(long long v) {
  constexpr long long kSmallest = -5;
  constexpr long long kLargestSmall = 256;
  if (v >= kSmallest && v <= kLargestSmall) return PyLong_FromLongLong(v);
  return recentValues<WholeValue>().get(WholeValue{v}, [v] { return PyLong_FromLongLong(v); });
}

// ---------------------------------------------------------------------------
// The field table, each kind of row with its value, as in json/json.cpp.

template <class Rec>
PyObject* newValue(const f::Int<Rec>& row, const Rec& r) {
  return newInt(r.*row.member);
}
template <class Rec>
PyObject* newValue(const f::Real<Rec>& row, const Rec& r) {
  return newFixed(static_cast<double>(r.*row.member), row.precision);
}
template <class Rec>
PyObject* newValue(const f::Flag<Rec>&, const Rec&) {
  Py_RETURN_TRUE;
}
template <class Rec>
PyObject* newValue(const f::Char<Rec>& row, const Rec& r) {
  return newText(std::string_view(&(r.*row.member), 1));
}
template <class Rec, std::size_t N>
PyObject* newValue(const f::Text<Rec, N>& row, const Rec& r) {
  return newText(textOf(r.*row.member));
}
template <class T>
PyObject* newValue(const f::Present<T>& row, const DecodedMetar& m) {
  if constexpr (std::is_same_v<T, double>) {
    return newFixed(m.*row.member, row.precision);
  } else {
    return newInt(m.*row.member);
  }
}

template <const auto& Table, class Rec>
PyObject* newObject(const Rec& r);

// A field that holds a value: its key and its value.
template <std::size_t Key, class Row, class Rec>
void addMember(PyObject* dict, const Row& row, const Rec& r) {
  if (!f::holdsData(row, r)) [[likely]]
    return;
  setItem(dict, Key, newValue(row, r));
}

// A list as far as f::listReach, with None for an empty entry.
template <std::size_t Key, class Entry, std::size_t Count, class Holds, class Make>
void addEntries(PyObject* dict, const Entry (&entries)[Count], f::Until until, Holds holds,
                Make make) {
  const std::size_t end = f::listReach(entries, until, holds);
  if (end == 0) return;
  const py::object list =
      py::reinterpret_steal<py::object>(checked(PyList_New(static_cast<Py_ssize_t>(end))));
  for (std::size_t i = 0; i < end; ++i) {
    PyObject* item = nullptr;
    if (holds(entries[i])) {
      item = checked(make(entries[i]));
    } else {
      item = Py_None;
      Py_INCREF(item);
    }
    PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), item);
  }
  if (PyDict_SetItem(dict, keys()[Key], list.ptr()) != 0) throw py::error_already_set();
}

template <std::size_t Key, std::size_t Count, std::size_t N>
void addMember(PyObject* dict, const f::Texts<Count, N>& row, const DecodedMetar& m) {
  addEntries<Key>(
      dict, m.*row.member, row.until, [](const char(&entry)[N]) { return f::entryHolds(entry); },
      [](const char(&entry)[N]) { return newText(textOf(entry)); });
}

template <std::size_t Key, class Sub, const auto& Table>
void addMember(PyObject* dict, const f::Record<Sub, Table>& row, const DecodedMetar& m) {
  if (!f::holdsAny<Table>(m.*row.member)) return;
  setItem(dict, Key, newObject<Table>(m.*row.member));
}

template <std::size_t Key, class Sub, std::size_t Count, const auto& Table>
void addMember(PyObject* dict, const f::Records<Sub, Count, Table>& row, const DecodedMetar& m) {
  const f::Until until = row.until;
  addEntries<Key>(
      dict, m.*row.member, until,
      [until](const Sub& entry) { return f::entryHolds<Table>(entry, until); },
      [](const Sub& entry) { return newObject<Table>(entry); });
}

// A derived value, where it can be worked out; the values are worked out once a record.
template <std::size_t Key, class T>
void addDerived(PyObject* dict, const f::Derived<T>& row, const f::DerivedValues& values) {
  const std::optional<T>& v = f::derivedData(row, values);
  if (!v) return;
  if constexpr (std::is_same_v<T, int>)
    setItem(dict, Key, newInt(*v));
  else if constexpr (std::is_same_v<T, double>)
    setItem(dict, Key, newFixed(*v, row.precision));
  else if constexpr (std::is_same_v<T, bool>)
    setItem(dict, Key, [] { Py_RETURN_TRUE; }());
  else
    setItem(dict, Key, newText(v->view()));
}

// The keys of the rows of a table, by the row's place: one for a row, one for each
// column of an interleaved row. Every name is one of kKeyNames, which was collected
// from the same tables.
constexpr std::size_t kMaxColumns = 4;

template <const auto& Table>
constexpr auto kRowKeys = [] {
  std::array<std::array<std::size_t, kMaxColumns>,
             std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>>
      keys{};
  std::size_t i = 0;
  const auto one = [&](const auto& row) { keys[i++][0] = keyIndex(row.json); };
  f::forEachRow(Table, f::Overload{
                           [&](const f::Field auto& row) { one(row); },
                           [&](const f::TextList auto& row) { one(row); },
                           [&](const f::Columns auto& row) {
                             std::size_t j = 0;
                             f::forEachColumn(row, [&](const auto& column) {
                               keys[i][j++] = keyIndex(column.json);
                             });
                             ++i;
                           },
                           [&](const f::SubRecord auto& row) { one(row); },
                           [&](const f::SubRecords auto& row) { one(row); },
                           [&](const f::Computed auto& row) { one(row); },
                       });
  return keys;
}();

// Row I of a table; the columns of an interleaved row are keys of their own.
template <const auto& Table, std::size_t I, class Rec>
void addRow(PyObject* dict, const Rec& r, std::optional<f::DerivedValues>& derived) {
  constexpr const auto& keys = kRowKeys<Table>[I];
  const auto one = [&](const auto& row) { addMember<keys[0]>(dict, row, r); };
  f::visit(std::get<I>(Table),
           f::Overload{
               [&](const f::Field auto& row) { one(row); },
               [&](const f::TextList auto& row) { one(row); },
               [&](const f::Columns auto& row) {
                 [&]<std::size_t... J>(std::index_sequence<J...>) {
                   (addMember<keys[J]>(dict, std::get<J>(row.columns), r), ...);
                 }
                 (std::make_index_sequence<
                     std::tuple_size_v<std::remove_cvref_t<decltype(row.columns)>>>{});
               },
               [&](const f::SubRecord auto& row) { one(row); },
               [&](const f::SubRecords auto& row) { one(row); },
               [&](const f::Computed auto& row) {
                 if constexpr (std::is_same_v<Rec, DecodedMetar>) {  // the report's rows only
                   if (!derived) derived = derived::deriveValues(r);
                   addDerived<keys[0]>(dict, row, *derived);
                 }
               },
           });
}

// A dict of the fields of a table that hold a value.
template <const auto& Table, class Rec>
PyObject* newObject(const Rec& r) {
  const py::object dict = py::reinterpret_steal<py::object>(checked(PyDict_New()));
  std::optional<f::DerivedValues> derived;  // the report's, once its first is added
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (addRow<Table, I>(dict.ptr(), r, derived), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>>{});
  return dict.inc_ref().ptr();
}

PyObject* newRecord(const DecodedMetar& m) { return newObject<f::kFields>(m); }

PyObject* newError(int rc) {
  const py::object dict = py::reinterpret_steal<py::object>(checked(PyDict_New()));
  setItem(dict.ptr(), keyIndex(kErrorKey), newInt(rc));
  return dict.inc_ref().ptr();
}

// ---------------------------------------------------------------------------
// Reports.

// The report a line holds, as skyglean-batch takes it: the line end (a trailing "\n",
// then "\r") and leading blanks and tabs removed. The decoder itself stops at a NUL.
// A report read as skyglean-batch reads a line of a file (lex/archive_line.h), from a
// copy in `buffer`: a line end of its own goes first.
std::string_view reportOf(std::string_view line, std::string& buffer) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  buffer.assign(line);
  return archiveReport(buffer.data(), buffer.size());
}

std::string typeName(PyObject* o) { return Py_TYPE(o)->tp_name; }

// What decode takes as one report: str, bytes, and a bytearray or memoryview as bytes.
bool isOneReport(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o) || PyMemoryView_Check(o);
}

// The bytes of a report given as str (as UTF-8) or bytes. The view lives as long as
// the object: both are immutable, so it stays valid with the GIL released.
std::string_view reportBytes(PyObject* o, const char* what) {
  if (PyUnicode_Check(o)) {
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(o, &n);
    if (s == nullptr) throw py::error_already_set();
    return {s, static_cast<std::size_t>(n)};
  }
  if (PyBytes_Check(o))
    return {PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o))};
  throw py::type_error(std::string(what) + " must be str or bytes, not " + typeName(o));
}

// The pending UnicodeEncodeError of report `index` (a str with a lone surrogate) says
// which report it is: "... surrogates not allowed (report 3)". Any other error, and a
// failure to say so, leave the error as it is.
void nameReportInError(std::size_t index) {
  if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return;
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (PyObject* reason = value != nullptr ? PyUnicodeEncodeError_GetReason(value) : nullptr) {
    if (PyObject* named = PyUnicode_FromFormat("%U (report %zu)", reason, index)) {
      if (const char* text = PyUnicode_AsUTF8(named)) PyUnicodeEncodeError_SetReason(value, text);
      Py_DECREF(named);
    }
    Py_DECREF(reason);
  }
  PyErr_Clear();
  PyErr_Restore(type, value, traceback);
}

// A bytearray or other buffer is copied into bytes, which nothing can change while the
// decoder reads it without the GIL; str and bytes are taken as they are.
py::object immutableReport(PyObject* o) {
  if (PyByteArray_Check(o) || PyMemoryView_Check(o))
    return py::reinterpret_steal<py::object>(checked(PyBytes_FromObject(o)));
  return py::reinterpret_borrow<py::object>(o);
}

struct DecodeErrorType {
  PyObject* type = nullptr;
};

DecodeErrorType& decodeErrorType() {
  static DecodeErrorType t;
  return t;
}

[[noreturn]] void raiseDecodeError(int rc) {
  PyObject* type = decodeErrorType().type;
  const std::string message = rc == kNoStation
                                  ? "no station identifier where one is required (error 12)"
                                  : "the report did not decode (error " + std::to_string(rc) + ")";
  const py::str text(message);
  const py::object error =
      py::reinterpret_steal<py::object>(checked(PyObject_CallOneArg(type, text.ptr())));
  if (PyObject_SetAttrString(error.ptr(), "code", py::int_(rc).ptr()) != 0)
    throw py::error_already_set();
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

// The month the caller puts its reports in (year= and month=); month 0: none.
struct Month {
  int year = 0;
  int month = 0;
};

// A report decoded, and put in the caller's month when it decoded, as skyglean-batch
// puts a line in the month it is given (placeInMonth). A report whose day that month
// does not have keeps obYear and obMonth missing, and an empty one is put in none.
int decodeIn(std::string_view text, DecodedMetar& m, const Month& month) {
  const int rc = DcdMETAR(text, m);
  if (rc == kDecodeOk)
    placeInMonth(m, ArchiveLine{ArchiveLineKind::Report, {}, text}, month.year, month.month);
  return rc;
}

// Decodes with the GIL released when the report is long enough for that to pay.
int decodeOne(const py::object& report, DecodedMetar& m, const Month& month) {
  const py::object held = immutableReport(report.ptr());
  std::string buffer;
  const std::string_view text = reportOf(reportBytes(held.ptr(), "report"), buffer);
  constexpr std::size_t kReleaseAbove = 4096;
  if (text.size() <= kReleaseAbove) return decodeIn(text, m, month);
  py::gil_scoped_release unlocked;
  return decodeIn(text, m, month);
}

py::object decode(const py::object& report, const Month& month) {
  DecodedMetar m;
  const int rc = decodeOne(report, m, month);
  if (rc != kDecodeOk) raiseDecodeError(rc);
  return py::reinterpret_steal<py::object>(newRecord(m));
}

py::object printout(const py::object& report, const Month&) {
  DecodedMetar m;
  const int rc = decodeOne(report, m, Month{});
  if (rc != kDecodeOk) raiseDecodeError(rc);
  const std::string text = formatDcdMETAR(m);
  return py::reinterpret_steal<py::object>(checked(newText(text)));
}

// Python's cyclic garbage collector, paused while a chunk's dicts are built: they hold
// no cycles, so a collection run by their allocations would find nothing while
// walking every object made so far, the result list among them (it tripled the time
// of a large decode_many). No Python code runs while it is paused, so no other thread
// sees it; it runs as usual at the next allocation after.
struct CollectorPaused {
#if PY_VERSION_HEX >= 0x030A0000
  int wasEnabled = PyGC_Disable();
  ~CollectorPaused() {
    if (wasEnabled) PyGC_Enable();
  }
#endif
  CollectorPaused() = default;
  CollectorPaused(const CollectorPaused&) = delete;
  CollectorPaused& operator=(const CollectorPaused&) = delete;
};

// Reports are decoded in chunks: the inputs of a chunk are gathered under the GIL,
// decoded without it, and turned into dicts under it again. A chunk bounds the
// records held at once (4.9 MB) and lets other threads run while it decodes. Taking
// the GIL back from a busy thread waits up to the switch interval (5 ms), so a chunk
// is large enough to leave that small beside its work: a quarter of this size made
// decode_many beside a spinning thread half as fast, and was no faster alone.
constexpr std::size_t kChunk = 4096;

template <class Each>
void decodeChunks(const py::object& reports, const Month& month, Each each) {
  PyObject* given = reports.ptr();
  if (isOneReport(given))
    throw py::type_error(
        "decode_many takes an iterable of reports, not one report; use decode for one");
  // Only an object that cannot be iterated at all is refused here: any other failure to
  // start the iteration (a closed file, a Ctrl-C) is the iterable's own error, raised as
  // it is.
  if (Py_TYPE(given)->tp_iter == nullptr && !PySequence_Check(given))
    throw py::type_error("decode_many takes an iterable of reports, not " + typeName(given));
  const py::object it = py::reinterpret_steal<py::object>(checked(PyObject_GetIter(given)));
  std::vector<py::object> held;
  std::vector<std::string_view> texts;
  std::vector<std::string> buffers(kChunk);
  std::vector<DecodedMetar> records(kChunk);
  std::vector<int> rcs(kChunk);
  held.reserve(kChunk);
  texts.reserve(kChunk);
  std::size_t index = 0;
  for (bool more = true; more;) {
    held.clear();
    texts.clear();
    while (held.size() < kChunk) {
      PyObject* next = PyIter_Next(it.ptr());
      if (next == nullptr) {
        if (PyErr_Occurred()) throw py::error_already_set();
        more = false;
        break;
      }
      const py::object item = py::reinterpret_steal<py::object>(next);
      held.push_back(immutableReport(item.ptr()));
      PyObject* report = held.back().ptr();
      if (!PyUnicode_Check(report) && !PyBytes_Check(report))
        throw py::type_error("report " + std::to_string(index) + " must be str or bytes, not " +
                             typeName(item.ptr()));
      std::string_view bytes;
      try {
        bytes = reportBytes(report, "report");
      } catch (py::error_already_set& e) {
        e.restore();
        nameReportInError(index);
        throw py::error_already_set();
      }
      texts.push_back(reportOf(bytes, buffers[texts.size()]));
      ++index;
    }
    if (texts.empty()) break;
    {
      py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < texts.size(); ++i) rcs[i] = decodeIn(texts[i], records[i], month);
    }
    {
      const CollectorPaused paused;
      for (std::size_t i = 0; i < texts.size(); ++i) each(rcs[i], records[i]);
    }
    // A list is read without running Python code, which would see a Ctrl-C.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
}

py::object decodeMany(const py::object& reports, const Month& month) {
  py::list out;
  decodeChunks(reports, month, [&out](int rc, const DecodedMetar& m) {
    const py::object item =
        py::reinterpret_steal<py::object>(rc == kDecodeOk ? newRecord(m) : newError(rc));
    if (PyList_Append(out.ptr(), item.ptr()) != 0) throw py::error_already_set();
  });
  return out;
}

// For the benchmark: decode_many's work without building the dicts.
py::object decodeOnly(const py::object& reports, const Month& month) {
  std::size_t decoded = 0;
  decodeChunks(reports, month,
               [&decoded](int rc, const DecodedMetar&) { decoded += rc == kDecodeOk; });
  return py::int_(decoded);
}

// ---------------------------------------------------------------------------
// Calls from Python.

// The first C++ exception a thread throws makes the C++ runtime allocate the thread's
// exception state (thread-local data of a library loaded after the thread started),
// and when that allocation fails the C library aborts the process: a Python thread
// under a memory limit would end the interpreter where MemoryError was due. So each
// thread has its state made on its first call here, before anything that can throw,
// from memory set aside for it: a block of every small size is taken and given back,
// which leaves one of each in the thread's own cache of the C library's allocator, and
// the state's few bytes are then served from there (given back to the heap at large,
// the blocks could be trimmed away or taken by another thread first). When the blocks
// cannot be had, the call raises MemoryError and throws nothing. A thread-specific key
// marks the threads done (it allocates nothing).
constexpr std::size_t kSmallSizes = 64;  // 16 to 1,024 bytes, the sizes the cache holds
constexpr std::size_t kSizeStep = 16;

pthread_key_t exceptionStateKey() {
  static const pthread_key_t key = [] {
    pthread_key_t k{};
    if (pthread_key_create(&k, nullptr) != 0) throw std::bad_alloc();
    return k;
  }();
  return key;
}

bool exceptionStateReady() {
  const pthread_key_t key = exceptionStateKey();
  if (pthread_getspecific(key) != nullptr) [[likely]]
    return true;
  // volatile: the blocks are taken and given back for their effect on the allocator,
  // which the compiler would otherwise see as nothing and leave out.
  void* volatile blocks[kSmallSizes] = {};
  bool taken = true;
  for (std::size_t i = 0; i < kSmallSizes && taken; ++i) {
    void* block = std::malloc((i + 1) * kSizeStep);
    blocks[i] = block;
    taken = block != nullptr;
  }
  for (void* block : blocks) std::free(block);
  if (!taken) {
    PyErr_NoMemory();
    return false;
  }
  // Through a volatile, as the function is declared without side effects (it has one:
  // the allocation) and its call would be left out.
  abi::__cxa_eh_globals* volatile state = abi::__cxa_get_globals();
  static_cast<void>(state);
  // Without the mark (no memory for it) the next call makes the state again, a no-op.
  static const char done = 1;
  pthread_setspecific(key, &done);
  return true;
}

// An int argument, or false with TypeError set.
bool intArgument(PyObject* o, const char* function, const char* name, int low, int high, int& out) {
  if (!PyLong_Check(o) || PyBool_Check(o)) {
    PyErr_Format(PyExc_TypeError, "%s(): %s must be an int or None, not %s", function, name,
                 Py_TYPE(o)->tp_name);
    return false;
  }
  const long v = PyLong_AsLong(o);
  if (v == -1 && PyErr_Occurred()) PyErr_Clear();
  if (v < low || v > high || PyErr_Occurred()) {
    PyErr_Format(PyExc_ValueError, "%s(): %s must be %d to %d, not %R", function, name, low, high,
                 o);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// The arguments (name, year=None, month=None), by position or keyword: the first one
// into `first`, the month into `month`. False with TypeError or ValueError set when
// they are not that. Year and month go together: one without the other says nothing
// of when a report was made.
bool arguments(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, const char* function,
               const char* name, bool takesMonth, PyObject*& first, Month& month) {
  const char* names[] = {name, "year", "month"};
  const Py_ssize_t accepted = takesMonth ? 3 : 1;
  PyObject* given[3] = {nullptr, nullptr, nullptr};
  if (nargs > accepted) {
    PyErr_Format(PyExc_TypeError, "%s() takes at most %zd positional arguments (%zd given)",
                 function, accepted, nargs);
    return false;
  }
  for (Py_ssize_t i = 0; i < nargs; ++i) given[i] = args[i];
  const Py_ssize_t keywords = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
  for (Py_ssize_t k = 0; k < keywords; ++k) {
    PyObject* key = PyTuple_GET_ITEM(kwnames, k);
    Py_ssize_t slot = accepted;
    for (Py_ssize_t i = 0; i < accepted; ++i)
      if (PyUnicode_CompareWithASCIIString(key, names[i]) == 0) slot = i;
    if (slot == accepted) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument %R", function, key);
      return false;
    }
    if (given[slot] != nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", function,
                   names[slot]);
      return false;
    }
    given[slot] = args[nargs + k];
  }
  if (given[0] == nullptr) {
    PyErr_Format(PyExc_TypeError, "%s() missing its argument '%s'", function, name);
    return false;
  }
  first = given[0];
  const bool year = given[1] != nullptr && given[1] != Py_None;
  const bool monthGiven = given[2] != nullptr && given[2] != Py_None;
  if (year != monthGiven) {
    PyErr_Format(PyExc_TypeError, "%s(): year and month are given together", function);
    return false;
  }
  month = Month{};
  if (!year) return true;
  if (!intArgument(given[1], function, "year", kYearRange.least, kYearRange.most, month.year) ||
      !intArgument(given[2], function, "month", kMonthRange.least, kMonthRange.most, month.month))
    return false;
  return true;
}

// A function as Python calls it, without pybind11's dispatcher (which allocates, and
// so may throw, before any code of the function runs): every C++ exception is caught
// here and becomes the Python error it stands for.
constexpr char kDecode[] = "decode";
constexpr char kDecodeMany[] = "decode_many";
constexpr char kPrintout[] = "printout";
constexpr char kDecodeOnly[] = "_decode_only";
constexpr char kReport[] = "report";
constexpr char kReports[] = "reports";

using Body = py::object (*)(const py::object&, const Month&);

// Runs a function's body, turning every C++ exception into the Python error it stands
// for.
template <class Run>
PyObject* guarded(Run run) {
  if (!exceptionStateReady()) return nullptr;
  try {
    return run().release().ptr();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (const py::builtin_exception& e) {
    e.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  }
  return nullptr;
}

template <Body Run, const char* Function, const char* Name, bool TakesMonth>
PyObject* entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* arg = nullptr;
  Month month;
  if (!arguments(args, nargs, kwnames, Function, Name, TakesMonth, arg, month)) return nullptr;
  return guarded([&] { return Run(py::reinterpret_borrow<py::object>(arg), month); });
}

// entry as the method table holds it (a METH_FASTCALL | METH_KEYWORDS function).
template <Body Run, const char* Function, const char* Name, bool TakesMonth = true>
PyCFunction call() {
  return reinterpret_cast<PyCFunction>(
      reinterpret_cast<void (*)()>(&entry<Run, Function, Name, TakesMonth>));
}

// _text_start(head: bytes) -> the number of bytes at the start of a text of reports
// (decompressed) that skyglean-batch drops, a UTF-8 byte-order mark; ValueError for
// UTF-16 text, which it does not read (textStart).
PyObject* textStartEntry(PyObject*, PyObject* head) {
  if (!PyBytes_Check(head)) {
    PyErr_SetString(PyExc_TypeError, "_text_start(head: bytes)");
    return nullptr;
  }
  const TextStart start = textStart(
      std::string_view(PyBytes_AS_STRING(head), static_cast<std::size_t>(PyBytes_GET_SIZE(head))));
  if (start.utf16) {
    PyErr_SetString(PyExc_ValueError, kUtf16Text);
    return nullptr;
  }
  return PyLong_FromSize_t(start.markBytes);
}

#if defined(SKYGLEAN_FRAME) || defined(SKYGLEAN_JSON_LINES)
// An archive date as Python sees it: None, or (year, month, day, hour, minute). One
// that is no date of the calendar puts no report in a month (setObservationNear).
std::optional<ArchiveDate> dateOf(PyObject* o) {
  if (o == Py_None) return std::nullopt;
  if (!PyTuple_Check(o) || PyTuple_GET_SIZE(o) != 5)
    throw py::type_error("an archive date is (year, month, day, hour, minute) or None");
  const auto t = py::reinterpret_borrow<py::tuple>(o);
  return ArchiveDate{t[0].cast<int>(), t[1].cast<int>(), t[2].cast<int>(), t[3].cast<int>(),
                     t[4].cast<int>()};
}

#endif

#ifdef SKYGLEAN_FRAME
// ---------------------------------------------------------------------------
// The table: decode_frame's columns, filled here and handed to Python as one 2-D
// array for each type (a column is a row of it), so that the frame is made of a few
// large arrays rather than of a Python object for every report.

namespace fr = frame;

// The texts of a share of the reports, each met once, numbered from 1 in the order met:
// the text cells of the frame hold these numbers until the str objects are made, under
// the GIL, once for each text of each share. An open-addressing table of indexes into
// `texts`, doubled when half full.
struct TextIds {
  std::vector<std::string> texts;
  std::vector<std::uint32_t> slots = std::vector<std::uint32_t>(1 << 12);  // 0: empty
};

std::uint64_t textHash(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h ^ (h >> 29);
}

void placeId(TextIds& ids, std::uint32_t id) {
  const std::size_t mask = ids.slots.size() - 1;
  std::size_t i = textHash(ids.texts[id - 1]) & mask;
  while (ids.slots[i] != 0) i = (i + 1) & mask;
  ids.slots[i] = id;
}

std::uint32_t textId(TextIds& ids, std::string_view text) {
  const std::size_t mask = ids.slots.size() - 1;
  for (std::size_t i = textHash(text) & mask;; i = (i + 1) & mask) {
    const std::uint32_t id = ids.slots[i];
    if (id == 0) break;
    if (ids.texts[id - 1] == text) return id;
  }
  ids.texts.emplace_back(text);
  const auto id = static_cast<std::uint32_t>(ids.texts.size());
  if (ids.texts.size() * 2 > ids.slots.size()) {
    ids.slots.assign(ids.slots.size() * 2, 0);
    for (std::uint32_t j = 1; j <= id; ++j) placeId(ids, j);
  } else {
    placeId(ids, id);
  }
  return id;
}

template <class T>
T* cells(const py::object& array) {
  return static_cast<T*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(array.ptr())));
}

// The cells of one report's row, by type; a column is a row of its type's block, so
// cell `c` of a type is at c * reports + report. The blocks start as missing values
// (a mask of 1, a text of 0, a flag of 0), so only a value is written: a report holds
// some 20 of the 280 columns. A text cell holds its text's number until the texts are
// made.
struct RowFill {
  std::int32_t* ints;
  std::uint8_t* intMissing;
  double* floats;
  std::uint8_t* floatMissing;
  std::uint8_t* flags;
  std::uintptr_t* texts;
  std::size_t reports;
  std::size_t report;
  TextIds& ids;
  std::array<std::size_t, fr::kTypes> next{};

  [[gnu::always_inline]] std::size_t cell(fr::Type t) {
    return next[static_cast<std::size_t>(t)]++ * reports + report;
  }
  [[gnu::always_inline]] void putInt(bool holds, int v) {
    const std::size_t c = cell(fr::Type::Int32);
    if (!holds) return;
    ints[c] = v;
    intMissing[c] = 0;
  }
  [[gnu::always_inline]] void putFloat(bool holds, double v) {
    const std::size_t c = cell(fr::Type::Float64);
    if (!holds) return;
    floats[c] = v;
    floatMissing[c] = 0;
  }
  [[gnu::always_inline]] void putFlag(bool holds) {
    const std::size_t c = cell(fr::Type::Bool);
    if (holds) flags[c] = 1;
  }
  [[gnu::always_inline]] void putText(bool holds, std::string_view text) {
    const std::size_t c = cell(fr::Type::String);
    if (holds) texts[c] = textId(ids, text);
  }
  // Entries past a list's reach: their columns stay missing.
  template <class Row>
  [[gnu::always_inline]] void pass(const Row&, std::size_t count) {
    if constexpr (f::TextList<Row>) {
      next[static_cast<std::size_t>(fr::Type::String)] += count;
    } else {
      for (std::size_t t = 0; t < fr::kTypes; ++t) next[t] += fr::kEntryWidth<Row>[t] * count;
    }
  }

  template <class Rec>
  [[gnu::always_inline]] void operator()(const f::Int<Rec>& row, const Rec& r, bool counts,
                                         fr::Place) {
    putInt(counts && f::holdsData(row, r), r.*row.member);
  }
  template <class Rec>
  [[gnu::always_inline]] void operator()(const f::Real<Rec>& row, const Rec& r, bool counts,
                                         fr::Place) {
    const bool holds = counts && f::holdsData(row, r);
    putFloat(holds, holds ? fixedValue(static_cast<double>(r.*row.member), row.precision) : 0);
  }
  template <class Rec>
  [[gnu::always_inline]] void operator()(const f::Flag<Rec>& row, const Rec& r, bool counts,
                                         fr::Place) {
    putFlag(counts && f::holdsData(row, r));
  }
  template <class Rec>
  [[gnu::always_inline]] void operator()(const f::Char<Rec>& row, const Rec& r, bool counts,
                                         fr::Place) {
    putText(counts && f::holdsData(row, r), std::string_view(&(r.*row.member), 1));
  }
  template <class Rec, std::size_t N>
  [[gnu::always_inline]] void operator()(const f::Text<Rec, N>& row, const Rec& r, bool counts,
                                         fr::Place) {
    const bool holds = counts && f::holdsData(row, r);
    putText(holds, holds ? textOf(r.*row.member) : std::string_view{});
  }
  template <class T>
  [[gnu::always_inline]] void operator()(const f::Present<T>& row, const DecodedMetar& m,
                                         bool counts, fr::Place) {
    const bool holds = counts && f::holdsData(row, m);
    if constexpr (std::is_floating_point_v<T>) {
      putFloat(holds, holds ? fixedValue(m.*row.member, row.precision) : 0);
    } else {
      putInt(holds, holds ? m.*row.member : 0);
    }
  }
  template <std::size_t Count, std::size_t N>
  [[gnu::always_inline]] void operator()(const f::Texts<Count, N>&, const char (&entry)[N],
                                         bool counts, fr::Place) {
    const bool holds = counts && f::entryHolds(entry);
    putText(holds, holds ? textOf(entry) : std::string_view{});
  }
  // A derived value, as the dict holds it (a derived flag is there only when true).
  template <class T>
  [[gnu::always_inline]] void operator()(const f::Derived<T>& row, const f::DerivedValues& values,
                                         bool, fr::Place) {
    const std::optional<T>& v = f::derivedData(row, values);
    if constexpr (std::is_same_v<T, int>) {
      putInt(v.has_value(), v ? *v : 0);
    } else if constexpr (std::is_same_v<T, double>) {
      putFloat(v.has_value(), v ? fixedValue(*v, row.precision) : 0);
    } else if constexpr (std::is_same_v<T, bool>) {
      putFlag(v && *v);
    } else {
      putText(v.has_value(), v ? v->view() : std::string_view{});
    }
  }
};

// numpy's C API, loaded on the first call that makes a frame, so that importing the
// module does not import numpy. numpy keeps the table of its functions in a variable
// of this module (its import_array mechanism); it is set once, under the GIL.
void numpyReady() {
  if (PyArray_API == nullptr && _import_array() < 0) throw py::error_already_set();
}

// The memory of a large block: mapped here, in huge pages where the system gives them,
// and unmapped with the array. A frame is written once, cell by cell, into fresh
// memory; in pages of 4 KiB the faults of the first writes took most of its time (a
// microsecond a page on the development machine, some 50,000 pages for the corpus x 10),
// in pages of 2 MiB they take some 3 %. A block of objects drops its references when
// it goes (numpy does that only for memory of its own).
struct Mapped {
  void* mapping;
  std::size_t length;
  PyObject** objects;  // null for a block of numbers
  std::size_t count;
};

constexpr char kMappedName[] = "skyglean.frame_block";

void releaseMapped(PyObject* capsule) {
  auto* m = static_cast<Mapped*>(PyCapsule_GetPointer(capsule, kMappedName));
  if (m == nullptr) return;
  if (m->objects != nullptr)
    for (std::size_t i = 0; i < m->count; ++i) Py_XDECREF(m->objects[i]);
  munmap(m->mapping, m->length);
  delete m;
}

constexpr std::size_t kHuge = std::size_t{2} << 20;

// Whether a block of `bytes` is mapped here, and so starts as zero bytes.
constexpr bool mappedBlock(std::size_t bytes) { return bytes >= 2 * kHuge; }

// A C-order array of rows x reports. An object array starts with every cell null; any
// other with its cells as they come: every cell is written.
py::object newBlock(int type, std::size_t rows, std::size_t reports) {
  npy_intp dims[2] = {static_cast<npy_intp>(rows), static_cast<npy_intp>(reports)};
  PyArray_Descr* descr = PyArray_DescrFromType(type);
  const std::size_t bytes = rows * reports * static_cast<std::size_t>(descr->elsize);
  if (!mappedBlock(bytes))
    return py::reinterpret_steal<py::object>(
        checked(PyArray_NewFromDescr(&PyArray_Type, descr, 2, dims, nullptr, nullptr, 0, nullptr)));
  const std::size_t length = bytes + kHuge;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    Py_DECREF(descr);
    throw std::bad_alloc();
  }
  const auto start = (reinterpret_cast<std::uintptr_t>(mapping) + kHuge - 1) & ~(kHuge - 1);
  void* data = reinterpret_cast<void*>(start);
  madvise(data, bytes, MADV_HUGEPAGE);  // a hint: without it the pages are small
  auto* owner = new (std::nothrow)
      Mapped{mapping, length, type == NPY_OBJECT ? static_cast<PyObject**>(data) : nullptr,
             rows * reports};
  PyObject* capsule = owner != nullptr ? PyCapsule_New(owner, kMappedName, releaseMapped) : nullptr;
  if (capsule == nullptr) {
    delete owner;
    munmap(mapping, length);
    Py_DECREF(descr);
    if (!PyErr_Occurred()) PyErr_NoMemory();
    throw py::error_already_set();
  }
  PyObject* array =
      PyArray_NewFromDescr(&PyArray_Type, descr, 2, dims, nullptr, data, NPY_ARRAY_CARRAY, nullptr);
  if (array == nullptr) {
    Py_DECREF(capsule);
    throw py::error_already_set();
  }
  if (PyArray_SetBaseObject(reinterpret_cast<PyArrayObject*>(array), capsule) != 0) {
    Py_DECREF(array);
    Py_DECREF(capsule);
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::object>(array);
}

const std::vector<fr::Column>& frameColumns() {
  static const std::vector<fr::Column> made = fr::columns();
  return made;
}

// The reports of a list, one after another in one buffer, each as skyglean-batch
// takes a line (its line end gone); report i is all[starts[i], starts[i + 1]), to be
// read with archiveReport. Copied under the GIL, so that they can be decoded without.
std::string gatherReports(PyObject** items, std::size_t n, std::vector<std::size_t>& starts) {
  std::string all;
  starts.assign(n + 1, 0);
  constexpr std::size_t kTypicalReport = 96;
  all.reserve(n * kTypicalReport);
  for (std::size_t i = 0; i < n; ++i) {
    const py::object held = immutableReport(items[i]);
    if (!PyUnicode_Check(held.ptr()) && !PyBytes_Check(held.ptr()))
      throw py::type_error("report " + std::to_string(i) + " must be str or bytes, not " +
                           typeName(items[i]));
    std::string_view bytes;
    try {
      bytes = reportBytes(held.ptr(), "report");
    } catch (py::error_already_set& e) {
      e.restore();
      nameReportInError(i);
      throw py::error_already_set();
    }
    if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
    starts[i] = all.size();
    all.append(bytes);
  }
  starts[n] = all.size();
  return all;
}

// The threads that fill a frame: as many as the process may run on, up to 16, and
// one for every 8,192 reports at least, so that a small frame is not spread thin.
// Filling is mostly the first writes to fresh memory, whose faults the threads share
// out too: for the corpus x 10 on 15 cores, 15 threads took half the time of 4.
std::size_t frameThreads(std::size_t reports) {
  cpu_set_t set;
  std::size_t cores = 1;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    cores = static_cast<std::size_t>(CPU_COUNT(&set));
  constexpr std::size_t kMost = 16;
  constexpr std::size_t kReportsEach = 8192;
  return std::clamp<std::size_t>(std::min(cores, reports / kReportsEach), 1, kMost);
}

// Runs share(0) to share(threads - 1) at once without the GIL, share 0 on this thread,
// and here too the shares of threads that could not be started. False when a share
// ran out of memory.
template <class Share>
bool runShares(std::size_t threads, const Share& share) {
  py::gil_scoped_release unlocked;
  std::vector<char> done(threads, 0);
  const auto run = [&](std::size_t t) {
    try {
      share(t);
      done[t] = 1;
    } catch (const std::bad_alloc&) {
    }
  };
  std::vector<std::thread> workers;
  try {
    workers.reserve(threads);
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run, t);
  } catch (const std::exception&) {
    // fewer threads: their shares run here
  }
  run(0);
  for (std::size_t t = workers.size() + 1; t < threads; ++t) run(t);
  for (std::thread& w : workers) w.join();
  return std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
}

// _frame(reports: list, year, month, missing) -> (ints, int_missing, floats,
// float_missing, flags, texts): the blocks of decode_frame's columns, in the order of
// frame::columns() within each type. The reports are copied out under the GIL, then
// decoded and their cells filled without it, by several threads, each a share of the
// rows; last the text cells get the str of their text (`missing`, pandas.NA, where
// none), under the GIL again.
// The reports of a frame, one a row: row i is all[starts[i], starts[i + 1]), to be read
// with archiveReport, and put in a month as placeInMonth puts the report of lines[i]
// (with no lines, as a report that its line gives no date).
struct FrameRows {
  std::string all;
  std::vector<std::size_t> starts;
  std::vector<ArchiveLine> lines;  // their kind and date only
};

// The rows of a list of reports.
FrameRows listRows(const py::object& reports) {
  const py::object list = py::reinterpret_steal<py::object>(
      checked(PySequence_Fast(reports.ptr(), "decode_frame takes an iterable of reports")));
  const auto n = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(list.ptr()));
  FrameRows rows;
  rows.all = gatherReports(PySequence_Fast_ITEMS(list.ptr()), n, rows.starts);
  return rows;
}

// The rows of a block of an archive's lines, as skyglean-batch reads them: a row a
// line but for the date lines, whose dates go to the reports they head (`head` to the
// block's first). `index` gets the index of each row's line within the block.
FrameRows blockRows(std::string_view block, const std::optional<ArchiveDate>& head,
                    std::vector<std::size_t>& index) {
  FrameRows rows;
  std::string text(block);  // cleaned in place as it is read
  rows.all.reserve(block.size());
  forEachArchiveReport(text.data(), text.size(), head, [&](std::size_t i, ArchiveLine line) {
    rows.starts.push_back(rows.all.size());
    rows.all.append(line.report);
    line.report = {};  // a view of `text`
    rows.lines.push_back(line);
    index.push_back(i);
  });
  rows.starts.push_back(rows.all.size());
  return rows;
}

// The rows are read in place, each by the thread that decodes it.
py::object fillFrame(FrameRows& rows, const Month& month, PyObject* missing) {
  numpyReady();
  const std::size_t n = rows.starts.size() - 1;
  std::string& all = rows.all;
  const std::vector<std::size_t>& starts = rows.starts;

  std::array<std::size_t, fr::kTypes> columns{};
  for (const fr::Column& c : frameColumns()) ++columns[static_cast<std::size_t>(c.type)];
  const auto count = [&](fr::Type t) { return columns[static_cast<std::size_t>(t)]; };
  const py::object ints = newBlock(NPY_INT32, count(fr::Type::Int32), n);
  const py::object intMissing = newBlock(NPY_BOOL, count(fr::Type::Int32), n);
  const py::object floats = newBlock(NPY_FLOAT64, count(fr::Type::Float64), n);
  const py::object floatMissing = newBlock(NPY_BOOL, count(fr::Type::Float64), n);
  const py::object flags = newBlock(NPY_BOOL, count(fr::Type::Bool), n);
  const py::object texts = newBlock(NPY_OBJECT, count(fr::Type::String), n);
  const std::size_t textCells = count(fr::Type::String) * n;
  auto* textSlots = cells<std::uintptr_t>(texts);

  const std::size_t threads = frameThreads(n);
  std::vector<TextIds> ids(threads);
  // The columns of each type before the error column.
  std::array<std::size_t, fr::kTypes> valueColumns = columns;
  --valueColumns[static_cast<std::size_t>(fr::Type::Int32)];
  const auto fillShare = [&](std::size_t share) {
    const std::size_t first = share * n / threads;
    const std::size_t end = (share + 1) * n / threads;
    // Every value missing: numbers of 0 under a mask of 1, no flag, no text.
    // A mapped block is zero bytes already.
    const auto blankShare = [&](auto* block, std::size_t width, int byte) {
      if (byte == 0 && mappedBlock(width * n * sizeof *block)) return;
      for (std::size_t c = 0; c < width; ++c)
        std::memset(block + c * n + first, byte, (end - first) * sizeof *block);
    };
    blankShare(cells<std::int32_t>(ints), count(fr::Type::Int32), 0);
    blankShare(cells<std::uint8_t>(intMissing), count(fr::Type::Int32), 1);
    blankShare(cells<double>(floats), count(fr::Type::Float64), 0);
    blankShare(cells<std::uint8_t>(floatMissing), count(fr::Type::Float64), 1);
    blankShare(cells<std::uint8_t>(flags), count(fr::Type::Bool), 0);
    blankShare(textSlots, count(fr::Type::String), 0);
    DecodedMetar m;
    for (std::size_t i = first; i < end; ++i) {
      // A block's rows are read already, and archiveReport leaves them as they are.
      const std::string_view text =
          archiveReport(all.data() + starts[i], starts[i + 1] - starts[i]);
      const int rc = DcdMETAR(text, m);
      if (rc == kDecodeOk) {
        ArchiveLine line = rows.lines.empty() ? ArchiveLine{} : rows.lines[i];
        line.report = text;
        placeInMonth(m, line, month.year, month.month);
      }
      RowFill fill{cells<std::int32_t>(ints),
                   cells<std::uint8_t>(intMissing),
                   cells<double>(floats),
                   cells<std::uint8_t>(floatMissing),
                   cells<std::uint8_t>(flags),
                   textSlots,
                   n,
                   i,
                   ids[share]};
      if (rc == kDecodeOk) {
        fr::forEachColumn<fr::Past::Count>(m, fill);
      } else {
        fill.next = valueColumns;  // nothing but the error
      }
      fill.putInt(rc != kDecodeOk, rc);  // the error column, the last
    }
  };
  if (!runShares(threads, fillShare)) {
    std::fill(textSlots, textSlots + textCells, 0);  // numbers are no references
    throw std::bad_alloc();
  }

  // The str of every text of every share, and each text cell given its own, by the
  // threads again: the cells take their references in one step for each text and for
  // the missing value, counted by each thread for its share.
  std::vector<std::vector<PyObject*>> made(threads);
  std::vector<std::vector<Py_ssize_t>> refs(threads);
  std::vector<Py_ssize_t> missingRefs(threads, 0);
  try {
    for (std::size_t t = 0; t < threads; ++t) {
      made[t].reserve(ids[t].texts.size());
      for (const std::string& text : ids[t].texts) made[t].push_back(checked(newText(text)));
      refs[t].assign(made[t].size(), 0);
    }
  } catch (...) {
    for (auto& objects : made)
      for (PyObject* o : objects) Py_DECREF(o);
    std::fill(textSlots, textSlots + textCells, 0);
    throw;
  }
  const auto placeShare = [&](std::size_t t) {
    PyObject** objects = made[t].data();
    Py_ssize_t* counted = refs[t].data();
    Py_ssize_t none = 0;
    for (std::size_t c = 0; c < count(fr::Type::String); ++c) {
      std::uintptr_t* cell = textSlots + c * n + t * n / threads;
      std::uintptr_t* end = textSlots + c * n + (t + 1) * n / threads;
      for (; cell != end; ++cell) {
        const std::uintptr_t id = *cell;
        if (id == 0) {
          *cell = reinterpret_cast<std::uintptr_t>(missing);
          ++none;
        } else {
          *cell = reinterpret_cast<std::uintptr_t>(objects[id - 1]);
          ++counted[id - 1];
        }
      }
    }
    missingRefs[t] = none;
  };
  runShares(threads, placeShare);  // it only stores: nothing to run out of
  // Each str was made with one reference, which its first cell takes.
  for (std::size_t t = 0; t < threads; ++t) {
    for (std::size_t j = 0; j < made[t].size(); ++j)
      Py_SET_REFCNT(made[t][j], Py_REFCNT(made[t][j]) + refs[t][j] - 1);
    Py_SET_REFCNT(missing, Py_REFCNT(missing) + missingRefs[t]);
  }
  return py::make_tuple(ints, intMissing, floats, floatMissing, flags, texts);
}

PyObject* frameEntry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  constexpr char kFunction[] = "_frame";
  if (nargs != 4 || kwnames != nullptr) {
    PyErr_SetString(PyExc_TypeError, "_frame(reports, year, month, missing)");
    return nullptr;
  }
  PyObject* reports = nullptr;
  Month month;
  PyObject* monthArgs[] = {args[0], args[1], args[2]};
  if (!arguments(monthArgs, 3, nullptr, kFunction, "reports", true, reports, month)) return nullptr;
  PyObject* missing = args[3];
  return guarded([&] {
    FrameRows rows = listRows(py::reinterpret_borrow<py::object>(reports));
    return fillFrame(rows, month, missing);
  });
}

// _frame_block(block: bytes, year, month, missing, head) -> the blocks of _frame for the
// rows of a block of an archive's lines (blockRows), and a list of the index of each
// row's line within the block.
PyObject* frameBlockEntry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  constexpr char kFunction[] = "_frame_block";
  if (nargs != 5 || kwnames != nullptr || !PyBytes_Check(args[0])) {
    PyErr_SetString(PyExc_TypeError, "_frame_block(block: bytes, year, month, missing, head)");
    return nullptr;
  }
  PyObject* block = nullptr;
  Month month;
  PyObject* monthArgs[] = {args[0], args[1], args[2]};
  if (!arguments(monthArgs, 3, nullptr, kFunction, "block", true, block, month)) return nullptr;
  PyObject* missing = args[3];
  return guarded([&] {
    const std::optional<ArchiveDate> head = dateOf(args[4]);
    const std::string_view text(PyBytes_AS_STRING(block),
                                static_cast<std::size_t>(PyBytes_GET_SIZE(block)));
    std::vector<std::size_t> index;
    FrameRows rows;
    {
      py::gil_scoped_release unlocked;  // a bytes object does not change
      rows = blockRows(text, head, index);
    }
    const py::tuple blocks = fillFrame(rows, month, missing);
    py::list lines(index.size());
    for (std::size_t i = 0; i < index.size(); ++i)
      PyList_SET_ITEM(lines.ptr(), static_cast<Py_ssize_t>(i),
                      checked(PyLong_FromSize_t(index[i])));
    return py::object(
        py::make_tuple(blocks[0], blocks[1], blocks[2], blocks[3], blocks[4], blocks[5], lines));
  });
}

// _frame_columns() -> [(name, type, index within its type's block, unit, meaning,
// list, entry)].
PyObject* frameColumnsEntry(PyObject*, PyObject*) {
  return guarded([] {
    py::list out;
    std::array<std::size_t, fr::kTypes> index{};
    for (const fr::Column& c : frameColumns())
      out.append(py::make_tuple(c.name, std::string(fr::typeName(c.type)),
                                index[static_cast<std::size_t>(c.type)]++, std::string(c.unit),
                                std::string(c.meaning), std::string(c.place.list), c.place.entry));
    return py::object(std::move(out));
  });
}
#endif

#ifdef SKYGLEAN_JSON_LINES
// _json_lines(block: bytes, write, file: str, first_line: int, year, month, head) -> int:
// the JSON Lines skyglean-batch --json writes for a block of whole lines of `file`
// whose first is line `first_line` and which a date line before it may head (`head`,
// as _date_after gives it), passed to `write` (a binary file's) a piece at a time:
// the object of each report, {"error":E,"file":F,"line":N} for a line that does not
// decode, nothing for a date line. Returns the number of lines. Each piece is decoded
// and written without the GIL into buffers kept for the call, so that a block of any
// size takes a few hundred kilobytes and no fresh memory a piece.
PyObject* jsonLinesEntry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  constexpr char kFunction[] = "_json_lines";
  if (nargs != 7 || kwnames != nullptr || !PyBytes_Check(args[0]) || !PyCallable_Check(args[1]) ||
      !PyUnicode_Check(args[2]) || !PyLong_Check(args[3])) {
    PyErr_SetString(PyExc_TypeError,
                    "_json_lines(block: bytes, write, file: str, first_line: int, year, month, "
                    "head)");
    return nullptr;
  }
  PyObject* block = nullptr;
  Month month;
  PyObject* monthArgs[] = {args[0], args[4], args[5]};
  if (!arguments(monthArgs, 3, nullptr, kFunction, "block", true, block, month)) return nullptr;
  const long long firstLine = PyLong_AsLongLong(args[3]);
  if (firstLine == -1 && PyErr_Occurred()) return nullptr;
  Py_ssize_t fileLength = 0;
  const char* fileName = PyUnicode_AsUTF8AndSize(args[2], &fileLength);
  if (fileName == nullptr) return nullptr;
  return guarded([&] {
    // Some 300 reports, whose objects come to a few hundred kilobytes: a piece stays in
    // the core's cache and one call of write takes it.
    constexpr std::size_t kPieceBytes = 32 * 1024;
    // A bytes object does not change, so it is read without the GIL.
    const std::string_view text(PyBytes_AS_STRING(block),
                                static_cast<std::size_t>(PyBytes_GET_SIZE(block)));
    const LinesForm form{true, false, month.year, month.month};
    LinesPlace place{std::string_view(fileName, static_cast<std::size_t>(fileLength)), firstLine,
                     dateOf(args[6])};
    LinesTally tally;
    Bytes in;
    Bytes out;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t nl = text.find('\n', std::min(text.size(), at + kPieceBytes) - 1);
      const std::size_t cut = nl == std::string_view::npos ? text.size() : nl + 1;
      const std::string_view piece = text.substr(at, cut - at);
      {
        py::gil_scoped_release unlocked;
        in.size = out.size = 0;
        in.append(piece);  // cleaned in place as it is read
        const std::size_t n = decodeLines(in.data.get(), in.size, place, form, out, tally);
        place.firstLine += static_cast<long long>(n);
        place.headDate = dateAfter(piece, place.headDate);
        lines += n;
      }
      const py::object written = py::reinterpret_steal<py::object>(
          checked(PyBytes_FromStringAndSize(out.data.get(), static_cast<Py_ssize_t>(out.size))));
      py::reinterpret_steal<py::object>(checked(PyObject_CallOneArg(args[1], written.ptr())));
      at = cut;
    }
    return py::reinterpret_steal<py::object>(checked(PyLong_FromSize_t(lines)));
  });
}

py::object dateObject(const std::optional<ArchiveDate>& d) {
  if (!d) return py::none();
  return py::make_tuple(d->year, d->month, d->day, d->hour, d->minute);
}

// _date_after(block: bytes, before) -> the date a date line at the end of the block
// leaves for the line after it (dateAfter): None, (year, month, day, hour, minute),
// or `before` itself when the block has no line that is not empty.
PyObject* dateAfterEntry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  if (nargs != 2 || !PyBytes_Check(args[0])) {
    PyErr_SetString(PyExc_TypeError, "_date_after(block: bytes, before)");
    return nullptr;
  }
  return guarded([&] {
    const std::string_view text(PyBytes_AS_STRING(args[0]),
                                static_cast<std::size_t>(PyBytes_GET_SIZE(args[0])));
    // No date of the calendar has year 0: a block of empty lines gives this one back.
    constexpr ArchiveDate kNone{};
    const std::optional<ArchiveDate> d = dateAfter(text, kNone);
    if (d && d->year == 0) return py::reinterpret_borrow<py::object>(args[1]);
    return dateObject(d);
  });
}

#endif

}  // namespace

}  // namespace skyglean::python

PYBIND11_MODULE(_skyglean, mod) {
  namespace sp = skyglean::python;
  mod.doc() =
      "Decoder for METAR and SPECI aviation routine weather reports.\n\n"
      "decode(report) gives a dict with the keys and values of skyglean-batch --json's\n"
      "object for that line; decode_many(reports) decodes many at once without the GIL;\n"
      "printout(report) gives the labelled print-out of the skyglean program.";
  mod.attr("__version__") = SKYGLEAN_VERSION;

  PyObject* type = PyErr_NewExceptionWithDoc(
      "skyglean.DecodeError",
      "A report that does not decode. `code` is the decoder's error number: 12 when no\n"
      "station identifier stands where one is required.",
      PyExc_ValueError, nullptr);
  if (type == nullptr) throw py::error_already_set();
  sp::decodeErrorType().type = type;  // the module keeps it alive, and this reference too
  mod.attr("DecodeError") = py::reinterpret_borrow<py::object>(type);
  sp::keys();

  sp::exceptionStateKey();
  // The table must outlive the functions made from it, hence static; it is not changed.
  static PyMethodDef methods[] = {
      {"decode", sp::call<sp::decode, sp::kDecode, sp::kReport>(), METH_FASTCALL | METH_KEYWORDS,
       "decode(report: str | bytes, year=None, month=None) -> dict\n\n"
       "Decodes one report. The dict has the keys and values of the JSON object that\n"
       "skyglean-batch --json writes for the same line, in the same order: the fields\n"
       "that hold a value under the record's field names; ints as int, floats as the\n"
       "float of the print-out's digits, flags as True, texts as str (a byte outside\n"
       "well-formed UTF-8 becomes U+FFFD), arrays as lists with None for an empty\n"
       "entry before a later one. A str is decoded as UTF-8. As in skyglean-batch, a\n"
       "line end and leading blanks and tabs are removed, and the decoder stops at\n"
       "the first NUL character.\n\n"
       "With year and month (given together) the report is put in that month: obYear\n"
       "and obMonth are set, unless the month has no such day or the report is empty.\n\n"
       "Raises DecodeError (code 12) for a report without a station identifier,\n"
       "TypeError for anything but str or bytes (a bytearray or memoryview is taken\n"
       "as bytes), and MemoryError when memory runs out."},
      {"decode_many", sp::call<sp::decodeMany, sp::kDecodeMany, sp::kReports>(),
       METH_FASTCALL | METH_KEYWORDS,
       "decode_many(reports: Iterable[str | bytes], year=None, month=None) -> list[dict]\n\n"
       "Decodes every report of an iterable, in order, into a list of the dicts that\n"
       "decode gives; a report that does not decode gives {'error': 12} in its place.\n"
       "The iterable is read in chunks, each decoded with the GIL released, so other\n"
       "Python threads run meanwhile. Raises TypeError, naming the report's index,\n"
       "for an item that is not str or bytes (a bytearray or memoryview is taken as\n"
       "bytes), and for one report given in place of the iterable; what the iterable\n"
       "itself raises is raised as it is."},
      {"printout", sp::call<sp::printout, sp::kPrintout, sp::kReport, false>(),
       METH_FASTCALL | METH_KEYWORDS,
       "printout(report: str | bytes) -> str\n\n"
       "The labelled print-out of the skyglean program for one report (its standard\n"
       "output for a report that decodes), with a byte outside well-formed UTF-8 as\n"
       "U+FFFD. Raises DecodeError as decode does."},
#ifdef SKYGLEAN_FRAME
      {"_frame", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&sp::frameEntry)),
       METH_FASTCALL | METH_KEYWORDS,
       "For decode_frame: _frame(reports: list, year, month, missing) gives the blocks of\n"
       "the frame's columns, one 2-D array a type."},
      {"_frame_block",
       reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&sp::frameBlockEntry)),
       METH_FASTCALL | METH_KEYWORDS,
       "For the Dask example: _frame_block(block: bytes, year, month, missing, head) gives\n"
       "_frame's blocks for the lines of a block of an archive, read as skyglean-batch\n"
       "reads them (a row a line but for the date lines), and the index of each row's line."},
      {"_frame_columns", &sp::frameColumnsEntry, METH_NOARGS,
       "For decode_frame: the frame's columns, (name, type, index within its type's\n"
       "block, unit, meaning, list, entry), in order."},
#endif
#ifdef SKYGLEAN_JSON_LINES
      {"_json_lines",
       reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&sp::jsonLinesEntry)),
       METH_FASTCALL | METH_KEYWORDS,
       "_json_lines(block: bytes, write, file: str, first_line: int, year, month, head) -> int\n\n"
       "The JSON Lines skyglean-batch --json writes for a block of whole lines of file,\n"
       "the first being line first_line, passed to write a piece at a time; returns the\n"
       "number of lines. A line that does not decode gives {\"error\":E,\"file\":F,\"line\":N},\n"
       "a date line nothing; head is the date a date line before the block leaves (or None)."},
      {"_date_after",
       reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&sp::dateAfterEntry)),
       METH_FASTCALL,
       "_date_after(block: bytes, before) -> the date (year, month, day, hour, minute) that a\n"
       "date line at the end of the block leaves for the next report, None, or before when\n"
       "every line of the block is empty."},
#endif
      {"_text_start", &sp::textStartEntry, METH_O,
       "_text_start(head: bytes) -> the bytes at the start of a text of reports that\n"
       "skyglean-batch drops (a UTF-8 byte-order mark); ValueError for UTF-16 text."},
      {"_decode_only", sp::call<sp::decodeOnly, sp::kDecodeOnly, sp::kReports>(),
       METH_FASTCALL | METH_KEYWORDS,
       "For the benchmark: decode_many's decoding without building the dicts; returns\n"
       "the number of reports that decoded."},
      {nullptr, nullptr, 0, nullptr}};
  if (PyModule_AddFunctions(mod.ptr(), methods) != 0) throw py::error_already_set();
}
