// skyglean._skyglean: the decoder for Python. A decoded report becomes a dict walked
// from the field table (record/fields.h) the way the JSON writer walks it: the same
// keys in the same order, the same test of holding a value, the same float digits, so
// decode(line) equals json.loads of skyglean-batch --json's line for it.
//
// The hot paths use the C API under pybind11: every key is an interned str made once
// at import, so a member costs a pointer copy and a dict insertion.
#include <pthread.h>
#include <pybind11/pybind11.h>

#include <cxxabi.h>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/utf8.h"
#include "lex/archive_line.h"
#include "print/numbers.h"
#include "record/fields.h"
#include "skyglean/decode.h"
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

PyObject* newText(std::string_view text) {
  if (isAscii(text)) [[likely]]
    return PyUnicode_DecodeASCII(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr);
  std::string clean;
  forEachUtf8Piece(text, [&clean](std::string_view piece) { clean.append(piece); });
  return PyUnicode_DecodeUTF8(clean.data(), static_cast<Py_ssize_t>(clean.size()), nullptr);
}

// The float the JSON's digits stand for: the print-out's "%.Nf" digits, read back.
// (A value that is not finite is not data: f::holdsData leaves it out.)
PyObject* newFixed(double v, int precision) {
  char digits[400];
  const std::size_t n =
      std::min(formatFixed(v, precision, digits, sizeof digits), sizeof digits - 1);
  double read = 0;
  std::from_chars(digits, digits + n, read);
  return PyFloat_FromDouble(read);
}

PyObject* newInt(long long v) { return PyLong_FromLongLong(v); }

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

// Decodes with the GIL released when the report is long enough for that to pay.
int decodeOne(const py::object& report, DecodedMetar& m) {
  const py::object held = immutableReport(report.ptr());
  std::string buffer;
  const std::string_view text = reportOf(reportBytes(held.ptr(), "report"), buffer);
  constexpr std::size_t kReleaseAbove = 4096;
  if (text.size() <= kReleaseAbove) return DcdMETAR(text, m);
  py::gil_scoped_release unlocked;
  return DcdMETAR(text, m);
}

py::object decode(const py::object& report) {
  DecodedMetar m;
  const int rc = decodeOne(report, m);
  if (rc != kDecodeOk) raiseDecodeError(rc);
  return py::reinterpret_steal<py::object>(newRecord(m));
}

py::object printout(const py::object& report) {
  DecodedMetar m;
  const int rc = decodeOne(report, m);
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
void decodeChunks(const py::object& reports, Each each) {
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
      for (std::size_t i = 0; i < texts.size(); ++i) rcs[i] = DcdMETAR(texts[i], records[i]);
    }
    {
      const CollectorPaused paused;
      for (std::size_t i = 0; i < texts.size(); ++i) each(rcs[i], records[i]);
    }
    // A list is read without running Python code, which would see a Ctrl-C.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
}

py::object decodeMany(const py::object& reports) {
  py::list out;
  decodeChunks(reports, [&out](int rc, const DecodedMetar& m) {
    const py::object item =
        py::reinterpret_steal<py::object>(rc == kDecodeOk ? newRecord(m) : newError(rc));
    if (PyList_Append(out.ptr(), item.ptr()) != 0) throw py::error_already_set();
  });
  return out;
}

// For the benchmark: decode_many's work without building the dicts.
py::object decodeOnly(const py::object& reports) {
  std::size_t decoded = 0;
  decodeChunks(reports, [&decoded](int rc, const DecodedMetar&) { decoded += rc == kDecodeOk; });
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

// The one argument of a function, by position or by `name`.
PyObject* oneArgument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                      const char* function, const char* name) {
  const Py_ssize_t keywords = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
  if (nargs + keywords == 1 &&
      (nargs == 1 || PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(kwnames, 0), name) == 0))
    return args[0];
  PyErr_Format(PyExc_TypeError, "%s() takes one argument, %s", function, name);
  return nullptr;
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

template <py::object (*Body)(const py::object&), const char* Function, const char* Name>
PyObject* entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* arg = oneArgument(args, nargs, kwnames, Function, Name);
  if (arg == nullptr || !exceptionStateReady()) return nullptr;
  try {
    return Body(py::reinterpret_borrow<py::object>(arg)).release().ptr();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (const py::builtin_exception& e) {
    e.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  }
  return nullptr;
}

// entry as the method table holds it (a METH_FASTCALL | METH_KEYWORDS function).
template <py::object (*Body)(const py::object&), const char* Function, const char* Name>
PyCFunction call() {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&entry<Body, Function, Name>));
}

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
       "decode(report: str | bytes) -> dict\n\n"
       "Decodes one report. The dict has the keys and values of the JSON object that\n"
       "skyglean-batch --json writes for the same line, in the same order: the fields\n"
       "that hold a value under the record's field names; ints as int, floats as the\n"
       "float of the print-out's digits, flags as True, texts as str (a byte outside\n"
       "well-formed UTF-8 becomes U+FFFD), arrays as lists with None for an empty\n"
       "entry before a later one. A str is decoded as UTF-8. As in skyglean-batch, a\n"
       "line end and leading blanks and tabs are removed, and the decoder stops at\n"
       "the first NUL character.\n\n"
       "Raises DecodeError (code 12) for a report without a station identifier,\n"
       "TypeError for anything but str or bytes (a bytearray or memoryview is taken\n"
       "as bytes), and MemoryError when memory runs out."},
      {"decode_many", sp::call<sp::decodeMany, sp::kDecodeMany, sp::kReports>(),
       METH_FASTCALL | METH_KEYWORDS,
       "decode_many(reports: Iterable[str | bytes]) -> list[dict]\n\n"
       "Decodes every report of an iterable, in order, into a list of the dicts that\n"
       "decode gives; a report that does not decode gives {'error': 12} in its place.\n"
       "The iterable is read in chunks, each decoded with the GIL released, so other\n"
       "Python threads run meanwhile. Raises TypeError, naming the report's index,\n"
       "for an item that is not str or bytes (a bytearray or memoryview is taken as\n"
       "bytes), and for one report given in place of the iterable; what the iterable\n"
       "itself raises is raised as it is."},
      {"printout", sp::call<sp::printout, sp::kPrintout, sp::kReport>(),
       METH_FASTCALL | METH_KEYWORDS,
       "printout(report: str | bytes) -> str\n\n"
       "The labelled print-out of the skyglean program for one report (its standard\n"
       "output for a report that decodes), with a byte outside well-formed UTF-8 as\n"
       "U+FFFD. Raises DecodeError as decode does."},
      {"_decode_only", sp::call<sp::decodeOnly, sp::kDecodeOnly, sp::kReports>(),
       METH_FASTCALL | METH_KEYWORDS,
       "For the benchmark: decode_many's decoding without building the dicts; returns\n"
       "the number of reports that decoded."},
      {nullptr, nullptr, 0, nullptr}};
  if (PyModule_AddFunctions(mod.ptr(), methods) != 0) throw py::error_already_set();
}
