// The JSON object of a record. One table per record type names each field, the
// member it reads and its kind of test, in the record's order; the kinds and the float
// precisions are those of the print-out's rows, so the object shows what the print-out
// shows. RapidJSON's writer quotes and escapes the texts, which reach it as
// well-formed UTF-8 (see cleanUtf8); numbers, names and punctuation need no escaping
// and are written here.
#include "print/json.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "print/print.h"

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

// Returns `text` unchanged when it is well-formed UTF-8 (the usual case: reports are
// ASCII). Otherwise writes a copy into `scratch` in which every byte that does not
// belong to a well-formed sequence is replaced by U+FFFD, and returns that.
std::string_view cleanUtf8(std::string_view text, char (&scratch)[kTextScratch]) {
  const auto byte = [&text](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return b >= lo && b <= hi;
  };
  // Length of the well-formed sequence that starts at i, 0 when there is none.
  const auto sequence = [&](std::size_t i) -> std::size_t {
    const unsigned b = byte(i);
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return cont(byte(i + 1)) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
      const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
      const unsigned hi = b == 0xED ? 0x9F : 0xBF;  // no surrogates
      return cont(byte(i + 1), lo, hi) && cont(byte(i + 2)) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
      const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
      return cont(byte(i + 1), lo, hi) && cont(byte(i + 2)) && cont(byte(i + 3)) ? 4 : 0;
    }
    return 0;
  };

  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return text;
  std::size_t out = 0;
  const auto emit = [&](std::string_view piece) {
    const std::size_t n = std::min(piece.size(), kTextScratch - out);
    std::copy_n(piece.data(), n, scratch + out);
    out += n;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequence(i);
    if (n == 0) {
      emit("\xEF\xBF\xBD");
      ++i;
    } else {
      emit(text.substr(i, n));
      i += n;
    }
  }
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
  const std::string_view clean = cleanUtf8(text, scratch);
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

// The print-out's "%.Nf" digits, written as they stand. The record never holds an
// infinite or NaN value; should one appear, null keeps the line valid JSON.
void writeFixed(Out& out, double v, int precision) {
  if (!std::isfinite(v)) {
    out.put("null");
    return;
  }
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
// Fields. A field knows whether it holds a value and how to write it.

template <class Rec>
struct Field {
  using Record = Rec;
  std::string_view name;  // an identifier: written as it stands, within quotes
  bool (*holds)(const Rec&);
  void (*write)(Out&, const Rec&);
};

template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
template <auto F>
using RecOf = typename MemberOf<decltype(F)>::Class;
template <auto F>
using TypeOf = typename MemberOf<decltype(F)>::Type;

constexpr bool isIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

template <class Rec, std::size_t N>
constexpr bool namesAreIdentifiers(const Field<Rec> (&fields)[N]) {
  for (const Field<Rec>& f : fields)
    if (!isIdentifier(f.name)) return false;
  return true;
}

// The walks over a table are unrolled at compile time: each field's test and writer
// is then a direct call the compiler can inline, not a call through a pointer.
template <const auto& Fields>
using RecOfTable = typename std::remove_cvref_t<decltype(Fields[0])>::Record;

template <const auto& Fields, std::size_t... I>
bool holdsAnyOf(const RecOfTable<Fields>& r, std::index_sequence<I...>) {
  return (Fields[I].holds(r) || ...);
}

template <const auto& Fields>
bool holdsAny(const RecOfTable<Fields>& r) {
  return holdsAnyOf<Fields>(r, std::make_index_sequence<std::size(Fields)>{});
}

template <const auto& Fields, std::size_t I>
void writeIfHeld(Out& out, const RecOfTable<Fields>& r, bool& first) {
  constexpr auto& f = Fields[I];
  if (!f.holds(r)) return;
  out.Put(first ? '{' : ',');
  out.Put('"');
  out.put(std::string_view(f.name.data(), std::integral_constant<std::size_t, f.name.size()>{}));
  out.Put('"');
  out.Put(':');
  f.write(out, r);
  first = false;
}

template <const auto& Fields, std::size_t... I>
void writeObjectOf(Out& out, const RecOfTable<Fields>& r, std::index_sequence<I...>) {
  bool first = true;
  (writeIfHeld<Fields, I>(out, r, first), ...);
  out.put(first ? "{}" : "}");
}

template <const auto& Fields>
void writeObject(Out& out, const RecOfTable<Fields>& r) {
  writeObjectOf<Fields>(out, r, std::make_index_sequence<std::size(Fields)>{});
}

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

template <auto F>
constexpr Field<RecOf<F>> intField(std::string_view name) {
  static_assert(std::is_same_v<TypeOf<F>, int>);
  return {name, [](const RecOf<F>& r) { return !isMissing(r.*F); },
          [](Out& out, const RecOf<F>& r) { writeInt(out, r.*F); }};
}

template <auto F, int Precision>
constexpr Field<RecOf<F>> floatField(std::string_view name) {
  static_assert(std::is_same_v<TypeOf<F>, float>);
  return {
      name, [](const RecOf<F>& r) { return !isMissing(r.*F); },
      [](Out& out, const RecOf<F>& r) { writeFixed(out, static_cast<double>(r.*F), Precision); }};
}

template <auto F>
constexpr Field<RecOf<F>> flagField(std::string_view name) {
  static_assert(std::is_same_v<TypeOf<F>, short>);
  return {name, [](const RecOf<F>& r) { return r.*F != 0; },
          [](Out& out, const RecOf<F>&) { out.put("true"); }};
}

template <auto F>
constexpr Field<RecOf<F>> charField(std::string_view name) {
  static_assert(std::is_same_v<TypeOf<F>, char>);
  return {name, [](const RecOf<F>& r) { return r.*F != '\0'; },
          [](Out& out, const RecOf<F>& r) { writeText(out, std::string_view(&(r.*F), 1)); }};
}

// A text holds a value when its first byte is not NUL.
template <auto F>
constexpr Field<RecOf<F>> textField(std::string_view name) {
  return {name, [](const RecOf<F>& r) { return (r.*F)[0] != '\0'; },
          [](Out& out, const RecOf<F>& r) { writeText(out, textOf(r.*F)); }};
}

// A text array read up to its first empty entry.
template <auto F>
constexpr Field<RecOf<F>> textListField(std::string_view name) {
  return {name, [](const RecOf<F>& r) { return (r.*F)[0][0] != '\0'; },
          [](Out& out, const RecOf<F>& r) {
            ArrayOut a{out};
            for (const auto& entry : r.*F) {
              if (entry[0] == '\0') break;
              a.next();
              writeText(out, textOf(entry));
            }
            a.end();
          }};
}

// A text array whose every entry counts: written up to its last non-empty entry,
// with null for the empty ones before it, so each entry keeps its index.
template <auto F>
constexpr Field<RecOf<F>> textSparseField(std::string_view name) {
  return {name,
          [](const RecOf<F>& r) {
            return std::any_of(std::begin(r.*F), std::end(r.*F),
                               [](const auto& e) { return e[0] != '\0'; });
          },
          [](Out& out, const RecOf<F>& r) {
            const auto& entries = r.*F;
            std::size_t end = std::size(entries);
            while (end > 0 && entries[end - 1][0] == '\0') --end;
            ArrayOut a{out};
            for (std::size_t i = 0; i < end; ++i) {
              a.next();
              if (entries[i][0] == '\0')
                out.put("null");
              else
                writeText(out, textOf(entries[i]));
            }
            a.end();
          }};
}

// A sub-record written as an object of its fields that hold a value.
template <auto F, const auto& Fields>
constexpr Field<RecOf<F>> recordField(std::string_view name) {
  return {name, [](const RecOf<F>& r) { return holdsAny<Fields>(r.*F); },
          [](Out& out, const RecOf<F>& r) { writeObject<Fields>(out, r.*F); }};
}

// An array of sub-records read up to the first entry whose first field is empty.
template <auto F, const auto& Fields>
constexpr Field<RecOf<F>> recordListField(std::string_view name) {
  return {name, [](const RecOf<F>& r) { return Fields[0].holds((r.*F)[0]); },
          [](Out& out, const RecOf<F>& r) {
            ArrayOut a{out};
            for (const auto& entry : r.*F) {
              if (!Fields[0].holds(entry)) break;
              a.next();
              writeObject<Fields>(out, entry);
            }
            a.end();
          }};
}

// An array of sub-records whose every entry counts (see textSparseField).
template <auto F, const auto& Fields>
constexpr Field<RecOf<F>> recordSparseField(std::string_view name) {
  return {name,
          [](const RecOf<F>& r) {
            return std::any_of(std::begin(r.*F), std::end(r.*F),
                               [](const auto& e) { return holdsAny<Fields>(e); });
          },
          [](Out& out, const RecOf<F>& r) {
            const auto& entries = r.*F;
            std::size_t end = std::size(entries);
            while (end > 0 && !holdsAny<Fields>(entries[end - 1])) --end;
            ArrayOut a{out};
            for (std::size_t i = 0; i < end; ++i) {
              a.next();
              if (holdsAny<Fields>(entries[i]))
                writeObject<Fields>(out, entries[i]);
              else
                out.put("null");
            }
            a.end();
          }};
}

// The altimeter settings hold a value when their present flags say so.
constexpr Field<DecodedMetar> kAltInHg{
    "altInHg", [](const DecodedMetar& m) { return m.altInHgPresent != 0; },
    [](Out& out, const DecodedMetar& m) { writeFixed(out, m.altInHg, 2); }};
constexpr Field<DecodedMetar> kAltMetric{
    "altMetric", [](const DecodedMetar& m) { return m.altMetricPresent != 0; },
    [](Out& out, const DecodedMetar& m) { writeInt(out, m.altMetric); }};

// ---------------------------------------------------------------------------
// The tables, in the order of each record.

using R = RunwayVisRange;
using V = DispatchVisRange;
using X = RecentWx;
using C = CloudLayer;
using D = DecodedMetar;

// clang-format off
constexpr Field<R> kRvrFields[] = {
    textField<&R::runwayDesignator>("runwayDesignator"),
    flagField<&R::vrblVisRange>    ("vrblVisRange"),
    flagField<&R::belowMinRvr>     ("belowMinRvr"),
    flagField<&R::aboveMaxRvr>     ("aboveMaxRvr"),
    intField <&R::visRange>        ("visRange"),
    intField <&R::maxVisRange>     ("maxVisRange"),
    intField <&R::minVisRange>     ("minVisRange"),
};

constexpr Field<V> kDvrFields[] = {
    flagField<&V::vrblVisRange>("vrblVisRange"),
    flagField<&V::belowMinDvr> ("belowMinDvr"),
    flagField<&V::aboveMaxDvr> ("aboveMaxDvr"),
    intField <&V::visRange>    ("visRange"),
    intField <&V::maxVisRange> ("maxVisRange"),
    intField <&V::minVisRange> ("minVisRange"),
};

// The first field of a list entry is its guard: an entry without it ends the list.
constexpr Field<X> kRecentWxFields[] = {
    textField<&X::recentWeather>("recentWeather"),
    intField <&X::begHour>      ("begHour"),
    intField <&X::begMinute>    ("begMinute"),
    intField <&X::endHour>      ("endHour"),
    intField <&X::endMinute>    ("endMinute"),
};

constexpr Field<C> kCloudFields[] = {
    textField<&C::cloudType>     ("cloudType"),
    textField<&C::cloudHgtChar>  ("cloudHgtChar"),
    textField<&C::otherCldPhenom>("otherCldPhenom"),
    intField <&C::cloudHgtMeters>("cloudHgtMeters"),
};

constexpr Field<D> kFields[] = {
    textField      <&D::synopticCloudGroup>      ("synopticCloudGroup"),
    textField      <&D::snowDepthGroup>          ("snowDepthGroup"),
    textField      <&D::codeName>                ("codeName"),
    textField      <&D::stationId>               ("stationId"),
    textField      <&D::horizVsby>               ("horizVsby"),
    textField      <&D::dirMinHorizVsby>         ("dirMinHorizVsby"),
    textField      <&D::vsbyDir>                 ("vsbyDir"),
    textListField  <&D::wxObstruct>              ("wxObstruct"),
    textField      <&D::autoIndicator>           ("autoIndicator"),
    textField      <&D::vsby2ndSiteLoc>          ("vsby2ndSiteLoc"),
    textField      <&D::sectorVsbyDir>           ("sectorVsbyDir"),
    textField      <&D::obscurAloftPhenom>       ("obscurAloftPhenom"),
    textField      <&D::obscurAloftSkyCond>      ("obscurAloftSkyCond"),
    textField      <&D::vrbSkyBelow>             ("vrbSkyBelow"),
    textField      <&D::vrbSkyAbove>             ("vrbSkyAbove"),
    textField      <&D::lightningDir>            ("lightningDir"),
    charField      <&D::cloudLow>                ("cloudLow"),
    charField      <&D::cloudMedium>             ("cloudMedium"),
    charField      <&D::cloudHigh>               ("cloudHigh"),
    textField      <&D::cig2ndSiteLoc>           ("cig2ndSiteLoc"),
    textField      <&D::virgaDir>                ("virgaDir"),
    textField      <&D::tornadicType>            ("tornadicType"),
    textField      <&D::tornadicLoc>             ("tornadicLoc"),
    textField      <&D::tornadicDir>             ("tornadicDir"),
    textField      <&D::tornadicMovDir>          ("tornadicMovDir"),
    textField      <&D::chinoLoc>                ("chinoLoc"),
    textField      <&D::visnoLoc>                ("visnoLoc"),
    textSparseField<&D::partialObscurationAmt>   ("partialObscurationAmt"),
    textSparseField<&D::partialObscurationPhenom>("partialObscurationPhenom"),
    textSparseField<&D::sfcObscuration>          ("sfcObscuration"),
    textField      <&D::prevailVsbyChar>         ("prevailVsbyChar"),
    textField      <&D::vertVsbyChar>            ("vertVsbyChar"),
    textField      <&D::tsLoc>                   ("tsLoc"),
    textField      <&D::tsMove>                  ("tsMove"),

    flagField<&D::indeterminate3or6HrPrecip>("indeterminate3or6HrPrecip"),
    flagField<&D::cigNo>         ("cigNo"),
    flagField<&D::slpNo>         ("slpNo"),
    flagField<&D::noSpeci>       ("noSpeci"),
    flagField<&D::last>          ("last"),
    flagField<&D::sunSensorOut>  ("sunSensorOut"),
    flagField<&D::autoReport>    ("autoReport"),
    flagField<&D::corReport>     ("corReport"),
    flagField<&D::nilReport>     ("nilReport"),
    flagField<&D::cavok>         ("cavok"),
    flagField<&D::rvrNo>         ("rvrNo"),
    // altInHgPresent and altMetricPresent only guard altInHg and altMetric.
    flagField<&D::virga>         ("virga"),
    flagField<&D::volcanicAsh>   ("volcanicAsh"),
    flagField<&D::hail>          ("hail"),
    flagField<&D::chino>         ("chino"),
    flagField<&D::visno>         ("visno"),
    flagField<&D::pno>           ("pno"),
    flagField<&D::pwino>         ("pwino"),
    flagField<&D::fzrano>        ("fzrano"),
    flagField<&D::tsno>          ("tsno"),
    flagField<&D::dollarSign>    ("dollarSign"),
    flagField<&D::presrr>        ("presrr"),
    flagField<&D::presfr>        ("presfr"),
    flagField<&D::wshftFropa>    ("wshftFropa"),
    flagField<&D::ocnlLtg>       ("ocnlLtg"),
    flagField<&D::frqLtg>        ("frqLtg"),
    flagField<&D::cnsLtg>        ("cnsLtg"),
    flagField<&D::cgLtg>         ("cgLtg"),
    flagField<&D::icLtg>         ("icLtg"),
    flagField<&D::ccLtg>         ("ccLtg"),
    flagField<&D::caLtg>         ("caLtg"),
    flagField<&D::dsntLtg>       ("dsntLtg"),
    flagField<&D::apLtg>         ("apLtg"),
    flagField<&D::vcyStnLtg>     ("vcyStnLtg"),
    flagField<&D::ovhdLtg>       ("ovhdLtg"),
    flagField<&D::ltgWithin5to10>("ltgWithin5to10"),
    flagField<&D::ltgWithin5>    ("ltgWithin5"),

    intField<&D::tornadicDistance> ("tornadicDistance"),
    intField<&D::obHour>           ("obHour"),
    intField<&D::obMinute>         ("obMinute"),
    intField<&D::obDay>            ("obDay"),
    intField<&D::minWindDir>       ("minWindDir"),
    intField<&D::maxWindDir>       ("maxWindDir"),
    intField<&D::vertVsby>         ("vertVsby"),
    intField<&D::temp>             ("temp"),
    intField<&D::dewPtTemp>        ("dewPtTemp"),
    intField<&D::qfe>              ("qfe"),
    kAltMetric,
    intField<&D::charPressTend>    ("charPressTend"),
    intField<&D::minCeilVar>       ("minCeilVar"),
    intField<&D::maxCeilVar>       ("maxCeilVar"),
    intField<&D::wshftHour>        ("wshftHour"),
    intField<&D::wshftMinute>      ("wshftMinute"),
    intField<&D::minVrblWindDir>   ("minVrblWindDir"),
    intField<&D::maxVrblWindDir>   ("maxVrblWindDir"),
    intField<&D::pkWndDir>         ("pkWndDir"),
    intField<&D::pkWndSpeed>       ("pkWndSpeed"),
    intField<&D::pkWndHour>        ("pkWndHour"),
    intField<&D::pkWndMinute>      ("pkWndMinute"),
    intField<&D::ceiling>          ("ceiling"),
    intField<&D::estimatedCeiling> ("estimatedCeiling"),
    intField<&D::snowIncr>         ("snowIncr"),
    intField<&D::snowIncrTotal>    ("snowIncrTotal"),
    intField<&D::sunshineDur>      ("sunshineDur"),
    intField<&D::obscurAloftHgt>   ("obscurAloftHgt"),
    intField<&D::vrbSkyLayerHgt>   ("vrbSkyLayerHgt"),
    intField<&D::sfcObscurOktas>   ("sfcObscurOktas"),
    intField<&D::cig2ndSiteHgt>    ("cig2ndSiteHgt"),
    intField<&D::snowDepth>        ("snowDepth"),
    intField<&D::tornadicBegHour>  ("tornadicBegHour"),
    intField<&D::tornadicBegMinute>("tornadicBegMinute"),
    intField<&D::tornadicEndHour>  ("tornadicEndHour"),
    intField<&D::tornadicEndMinute>("tornadicEndMinute"),

    // Precisions as on the print-out lines.
    floatField<&D::sectorVsby, 2>    ("sectorVsby"),
    floatField<&D::waterEquivSnow, 2>("waterEquivSnow"),
    floatField<&D::vsby2ndSite, 4>   ("vsby2ndSite"),
    floatField<&D::prevailVsbySM, 3> ("prevailVsbySM"),
    floatField<&D::prevailVsbyM, 6>  ("prevailVsbyM"),
    floatField<&D::prevailVsbyKM, 6> ("prevailVsbyKM"),
    floatField<&D::pressTend, 1>     ("pressTend"),
    floatField<&D::precip3or6Hr, 2>  ("precip3or6Hr"),
    floatField<&D::precip24Hr, 2>    ("precip24Hr"),
    floatField<&D::maxTemp, 1>       ("maxTemp"),
    floatField<&D::minTemp, 1>       ("minTemp"),
    floatField<&D::max24HrTemp, 1>   ("max24HrTemp"),
    floatField<&D::min24HrTemp, 1>   ("min24HrTemp"),
    floatField<&D::minVsbyVar, 4>    ("minVsbyVar"),
    floatField<&D::maxVsbyVar, 4>    ("maxVsbyVar"),
    floatField<&D::hourlyPrecip, 2>  ("hourlyPrecip"),
    floatField<&D::towerVsby, 2>     ("towerVsby"),
    floatField<&D::surfaceVsby, 2>   ("surfaceVsby"),
    floatField<&D::tempTenths, 1>    ("tempTenths"),
    floatField<&D::dewPtTenths, 1>   ("dewPtTenths"),
    floatField<&D::slp, 1>           ("slp"),
    floatField<&D::hailSize, 3>      ("hailSize"),
    kAltInHg,

    recordSparseField<&D::rvr, kRvrFields>           ("rvr"),
    recordField      <&D::dvr, kDvrFields>           ("dvr"),
    recordListField  <&D::recentWx, kRecentWxFields> ("recentWx"),

    textField<&D::windUnits>("windUnits"),
    flagField<&D::windVrb>  ("windVrb"),
    intField <&D::windDir>  ("windDir"),
    intField <&D::windSpeed>("windSpeed"),
    intField <&D::windGust> ("windGust"),

    recordListField<&D::cloudGroup, kCloudFields>("cloudGroup"),
};
// clang-format on

static_assert(namesAreIdentifiers(kRvrFields) && namesAreIdentifiers(kDvrFields) &&
              namesAreIdentifiers(kRecentWxFields) && namesAreIdentifiers(kCloudFields) &&
              namesAreIdentifiers(kFields));

template <class Body>
std::size_t writeJson(char* buf, std::size_t cap, Body body) {
  Out out{buf, cap > 0 ? cap - 1 : 0, 0};
  body(out);
  if (cap > 0) buf[std::min(out.len, cap - 1)] = '\0';
  return out.len;
}

}  // namespace

std::size_t formatJson(const DecodedMetar& m, char* buf, std::size_t cap) {
  return writeJson(buf, cap, [&m](Out& out) { writeObject<kFields>(out, m); });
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

}  // namespace skyglean
