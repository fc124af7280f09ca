// The print-out is a fixed sequence of rows. Each row tests one field against its
// missing value and, when the field holds something, writes the label and the value
// in the conversion printf would use ("%d", "%s", "%c", "%.Nf" of a float widened
// to double). The numbers go through std::to_chars, whose fixed notation gives
// exactly printf's digits and rounding, so no format string is parsed per line.
#include "print/print.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace skyglean {

namespace {

// Collects the print-out into a caller's buffer. Text past the capacity is
// counted but not written, so the final length is that of the whole print-out.
struct Sink {
  char* buf;
  std::size_t cap;  // bytes that may hold characters (the terminator not counted)
  std::size_t len;
};

void put(Sink& s, std::string_view text) {
  if (s.len < s.cap) {
    const std::size_t n = std::min(text.size(), s.cap - s.len);
    std::memcpy(s.buf + s.len, text.data(), n);
  }
  s.len += text.size();
}

void put(Sink& s, char c) { put(s, std::string_view(&c, 1)); }

// Longest fixed conversion: a sign, the 309 integer digits of the largest double,
// the point and 17 decimals.
constexpr std::size_t kFixedChars = 1 + 309 + 1 + 17;
constexpr int kMaxPrecision = 17;

// Powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The common case without the general conversion: a value below 2^40 once scaled by
// 10^precision. The scaled product is then within 2^-13 of the exact one, so unless
// it lies next to a tie (x.5), rounding it gives the digits of the exact expansion.
// Returns 0, having written nothing, when the value is not of that kind.
std::size_t shortFixedChars(double v, int precision, char* out) {
  if (precision < 0 || precision >= static_cast<int>(std::size(kPow10))) return 0;
  const double scaled = std::fabs(v) * kPow10[precision];
  if (!(scaled < 0x1p40)) return 0;  // also refuses inf and nan
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;  // exact below 2^52
  if (std::fabs(fraction - 0.5) < 0x1p-12) return 0;
  auto n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);

  // The digits backwards: at least one before the point, then the point.
  char digits[24];
  char* d = digits + sizeof digits;
  int written = 0;
  do {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
    ++written;
    if (written == precision) *--d = '.';
  } while (n != 0 || written <= precision);
  char* p = out;
  if (std::signbit(v)) *p++ = '-';  // printf keeps the sign of a value that rounds to 0
  const auto length = static_cast<std::size_t>(digits + sizeof digits - d);
  std::memcpy(p, d, length);
  return static_cast<std::size_t>(p - out) + length;
}

std::size_t fixedChars(double v, int precision, char* out) {
  if (const std::size_t n = shortFixedChars(v, precision, out)) return n;
  char* p = out;
  if (std::isnan(v) || std::isinf(v)) {
    // printf writes the sign of a nan too ("-nan"), and ignores the precision.
    if (std::signbit(v)) *p++ = '-';
    const std::string_view word = std::isnan(v) ? "nan" : "inf";
    std::memcpy(p, word.data(), word.size());
    return static_cast<std::size_t>(p - out) + word.size();
  }
  const auto r = std::to_chars(out, out + kFixedChars, v, std::chars_format::fixed,
                               std::clamp(precision, 0, kMaxPrecision));
  return static_cast<std::size_t>(r.ptr - out);
}

void putInt(Sink& s, int v) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  put(s, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void putFixed(Sink& s, double v, int precision) {
  char digits[kFixedChars];
  put(s, std::string_view(digits, fixedChars(v, precision, digits)));
}

void endLine(Sink& s) { put(s, '\n'); }

// ---------------------------------------------------------------------------
// Rows. A row is a label and the function that tests its field and prints the
// line. The row builders below take the field as a member pointer, so one table
// line names the label, the field and the kind of test.

template <class Rec>
using Emit = void (*)(Sink&, const Rec&, std::string_view label);

enum class RowKind {
  Literal,  // written as it stands, always
  Line,     // a labelled line: "LABEL<pad to 20>: value\n"
  Loop,     // a loop over one of the arrays; its labels live in its own table
};

template <class Rec>
struct Row {
  std::string_view label;
  RowKind kind;
  Emit<Rec> emit;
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
// A row's kind of test must be that of its field: a wrong row does not compile.
template <auto F, class T>
inline constexpr bool kFieldIs = std::is_same_v<typename MemberOf<decltype(F)>::Type, T>;

// "%d" of an int field that is not MAXINT.
template <auto F>
constexpr Row<RecOf<F>> intRow(std::string_view label) {
  static_assert(kFieldIs<F, int>);
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            if (isMissing(r.*F)) return;
            put(s, l);
            putInt(s, r.*F);
            endLine(s);
          }};
}

// "%.Nf" of a float field whose bit pattern is not the missing one.
template <auto F, int Precision>
constexpr Row<RecOf<F>> floatRow(std::string_view label) {
  static_assert(kFieldIs<F, float>);
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            if (isMissing(r.*F)) return;
            put(s, l);
            putFixed(s, static_cast<double>(r.*F), Precision);
            endLine(s);
          }};
}

// "%s" of a text field that is not empty; never read past the field.
template <auto F>
constexpr Row<RecOf<F>> textRow(std::string_view label) {
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            const std::string_view text = textOf(r.*F);
            if (text.empty()) return;
            put(s, l);
            put(s, text);
            endLine(s);
          }};
}

// "%s" of entry I of a text array.
template <auto F, std::size_t I>
constexpr Row<RecOf<F>> textEntryRow(std::string_view label) {
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            const std::string_view text = textOf((r.*F)[I]);
            if (text.empty()) return;
            put(s, l);
            put(s, text);
            endLine(s);
          }};
}

// A set flag prints "TRUE"; a clear one prints nothing.
template <auto F>
constexpr Row<RecOf<F>> flagRow(std::string_view label) {
  static_assert(kFieldIs<F, short>);
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            if (r.*F == 0) return;
            put(s, l);
            put(s, "TRUE\n");
          }};
}

// "%c" of a character field that is not NUL.
template <auto F>
constexpr Row<RecOf<F>> charRow(std::string_view label) {
  static_assert(kFieldIs<F, char>);
  return {label, RowKind::Line, [](Sink& s, const RecOf<F>& r, std::string_view l) {
            if (r.*F == '\0') return;
            put(s, l);
            put(s, r.*F);
            endLine(s);
          }};
}

constexpr Row<DecodedMetar> literalRow(std::string_view text) {
  return {text, RowKind::Literal,
          [](Sink& s, const DecodedMetar&, std::string_view t) { put(s, t); }};
}

constexpr Row<DecodedMetar> loopRow(Emit<DecodedMetar> emit) { return {{}, RowKind::Loop, emit}; }

// A fixed table is unrolled at compile time: every row becomes a direct call that can
// be inlined, instead of one call site whose target changes at every row.
template <const auto& Rows, std::size_t I, class Rec>
void emitRow(Sink& s, const Rec& r) {
  constexpr Emit<Rec> emit = Rows[I].emit;
  emit(s, r, Rows[I].label);
}

template <const auto& Rows, class Rec, std::size_t... I>
void emitRows(Sink& s, const Rec& r, std::index_sequence<I...>) {
  (emitRow<Rows, I>(s, r), ...);
}

template <const auto& Rows, class Rec>
void emitRows(Sink& s, const Rec& r) {
  emitRows<Rows>(s, r, std::make_index_sequence<std::size(Rows)>{});
}

// Every labelled line is a 20-character label, a colon and a blank.
template <class Rec, std::size_t N>
constexpr bool labelsWellFormed(const Row<Rec> (&rows)[N]) {
  for (const Row<Rec>& row : rows) {
    if (row.kind != RowKind::Line) continue;
    if (row.label.size() != 22 || !row.label.ends_with(": ")) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The loops.

// clang-format off
constexpr Row<RunwayVisRange> kRvrRows[] = {
    textRow<&RunwayVisRange::runwayDesignator>("RUNWAY DESIGNATOR   : "),
    intRow <&RunwayVisRange::visRange>        ("R_WAY VIS RANGE (FT): "),
    flagRow<&RunwayVisRange::vrblVisRange>    ("VRBL VISUAL RANGE   : "),
    flagRow<&RunwayVisRange::belowMinRvr>     ("BELOW MIN RVR       : "),
    flagRow<&RunwayVisRange::aboveMaxRvr>     ("ABOVE MAX RVR       : "),
    intRow <&RunwayVisRange::maxVisRange>     ("MX R_WAY VISRNG (FT): "),
    intRow <&RunwayVisRange::minVisRange>     ("MN R_WAY VISRNG (FT): "),
};

// The cover line is the loop guard, so it always prints inside the loop.
constexpr Row<CloudLayer> kCloudRows[] = {
    textRow<&CloudLayer::cloudType>     ("CLOUD COVER         : "),
    textRow<&CloudLayer::cloudHgtChar>  ("CLOUD HGT (CHARAC.) : "),
    intRow <&CloudLayer::cloudHgtMeters>("CLOUD HGT (METERS)  : "),
    textRow<&CloudLayer::otherCldPhenom>("OTHER CLOUD PHENOM  : "),
};

// The pieces of one recent-weather line, each appended only when its time is there.
struct TimePiece {
  std::string_view text;
  int RecentWx::*field;
};
constexpr TimePiece kRecentWxTimes[] = {
    {" BEG_hh = ", &RecentWx::begHour},
    {" BEG_mm = ", &RecentWx::begMinute},
    {" END_hh = ", &RecentWx::endHour},
    {" END_mm = ", &RecentWx::endMinute},
};
constexpr Row<DispatchVisRange> kDvrRows[] = {
    intRow <&DispatchVisRange::visRange>    ("DISPATCH VIS RANGE  : "),
    flagRow<&DispatchVisRange::vrblVisRange>("VRBL DISPATCH VISRNG: "),
    flagRow<&DispatchVisRange::belowMinDvr> ("BELOW MIN DVR       : "),
    flagRow<&DispatchVisRange::aboveMaxDvr> ("ABOVE MAX DVR       : "),
    intRow <&DispatchVisRange::maxVisRange> ("MX DSPAT VISRNG (FT): "),
    intRow <&DispatchVisRange::minVisRange> ("MN DSPAT VISRNG (FT): "),
};
// clang-format on

static_assert(labelsWellFormed(kRvrRows));
static_assert(labelsWellFormed(kDvrRows));
static_assert(labelsWellFormed(kCloudRows));

// An entry as the blank record holds it prints nothing; most of the 12 are such, and
// one comparison passes over all their rows.
constexpr RunwayVisRange kBlankRvr = {{}, 0, 0, 0, MAXINT, MAXINT, MAXINT};
static_assert(std::has_unique_object_representations_v<RunwayVisRange>,
              "compared bytewise: no padding");

// Every one of the 12 entries is examined: an empty designator does not end the loop.
void emitRvr(Sink& s, const DecodedMetar& m, std::string_view) {
  for (const RunwayVisRange& r : m.rvr) {
    if (std::memcmp(&r, &kBlankRvr, sizeof r) == 0) continue;
    emitRows<kRvrRows>(s, r);
  }
}

void emitDvr(Sink& s, const DecodedMetar& m, std::string_view) { emitRows<kDvrRows>(s, m.dvr); }

// The first empty entry ends the list.
void emitWx(Sink& s, const DecodedMetar& m, std::string_view) {
  for (const auto& entry : m.wxObstruct) {
    const std::string_view text = textOf(entry);
    if (text.empty()) break;
    put(s, "WX/OBSTRUCT VISION  : ");
    put(s, text);
    endLine(s);
  }
}

// The first entry without a cover ends the list, whatever its other fields hold.
void emitClouds(Sink& s, const DecodedMetar& m, std::string_view) {
  for (const CloudLayer& layer : m.cloudGroup) {
    if (textOf(layer.cloudType).empty()) break;
    emitRows<kCloudRows>(s, layer);
  }
}

void emitRecentWx(Sink& s, const DecodedMetar& m, std::string_view) {
  for (const RecentWx& wx : m.recentWx) {
    const std::string_view code = textOf(wx.recentWeather);
    if (code.empty()) break;
    put(s, "RECENT WEATHER      : ");
    put(s, code);
    for (const TimePiece& piece : kRecentWxTimes) {
      if (isMissing(wx.*piece.field)) continue;
      put(s, piece.text);
      putInt(s, wx.*piece.field);
    }
    endLine(s);
  }
}

// Empty entries are passed over; they do not end the list.
void emitSfcObscuration(Sink& s, const DecodedMetar& m, std::string_view) {
  for (const auto& entry : m.sfcObscuration) {
    const std::string_view text = textOf(entry);
    if (text.empty()) continue;
    put(s, "SfcObscuration      : ");
    put(s, text);
    endLine(s);
  }
}

// The altimeter settings are guarded by their present flags, not by their values.
void emitAltInHg(Sink& s, const DecodedMetar& m, std::string_view label) {
  if (m.altInHgPresent == 0) return;
  put(s, label);
  putFixed(s, m.altInHg, 2);
  endLine(s);
}

void emitAltMetric(Sink& s, const DecodedMetar& m, std::string_view label) {
  if (m.altMetricPresent == 0) return;
  put(s, label);
  putInt(s, m.altMetric);
  endLine(s);
}

// ---------------------------------------------------------------------------
// The print-out, in its order. The line numbers in the comments count the rows of
// the print-out, loops as the rows they stand for.

using D = DecodedMetar;

// clang-format off
constexpr Row<D> kPrintout[] = {
    /*   1 */ literalRow("\n\n\n/*******************************************/\n"),
    /*   2 */ literalRow("/*    THE DECODED METAR REPORT FOLLOWS     */\n"),
    /*   3 */ literalRow("/*******************************************/\n\n"),
    /*   4 */ textRow <&D::codeName>         ("REPORT CODE NAME    : "),
    /*   5 */ textRow <&D::stationId>        ("STATION ID          : "),
    /*   6 */ intRow  <&D::obDay>            ("OBSERVATION DAY     : "),
    /*   7 */ intRow  <&D::obHour>           ("OBSERVATION HOUR    : "),
    /*   8 */ intRow  <&D::obMinute>         ("OBSERVATION MINUTE  : "),
    /*   9 */ flagRow <&D::nilReport>        ("NIL REPORT          : "),
    /*  10 */ flagRow <&D::autoReport>       ("AUTO REPORT         : "),
    /*  11 */ flagRow <&D::corReport>        ("CORRECTED REPORT    : "),
    /*  12 */ flagRow <&D::windVrb>          ("WIND DIRECTION VRB  : "),
    /*  13 */ intRow  <&D::windDir>          ("WIND DIRECTION      : "),
    /*  14 */ intRow  <&D::windSpeed>        ("WIND SPEED          : "),
    /*  15 */ intRow  <&D::windGust>         ("WIND GUST           : "),
    /*  16 */ textRow <&D::windUnits>        ("WIND UNITS          : "),
    /*  17 */ intRow  <&D::minWindDir>       ("MIN WIND DIRECTION  : "),
    /*  18 */ intRow  <&D::maxWindDir>       ("MAX WIND DIRECTION  : "),
    /*  19 */ floatRow<&D::prevailVsbyM, 6>  ("PREVAIL VSBY (M)    : "),
    /*  20 */ floatRow<&D::prevailVsbyKM, 6> ("PREVAIL VSBY (KM)   : "),
    /*  21 */ floatRow<&D::prevailVsbySM, 3> ("PREVAIL VSBY (SM)   : "),
    /*  22 */ textRow <&D::prevailVsbyChar>  ("PREVAIL VSBY (CHAR) : "),
    /*  23 */ textRow <&D::vsbyDir>          ("VISIBILITY DIRECTION: "),
    /*  24 */ flagRow <&D::rvrNo>            ("RVRNO               : "),
    /* 25-31 */ loopRow(emitRvr),
    /* 32-37 */ loopRow(emitDvr),
    /*  38 */ loopRow(emitWx),
    /*  39 */ textEntryRow<&D::partialObscurationAmt, 0>   ("OBSCURATION AMOUNT  : "),
    /*  40 */ textEntryRow<&D::partialObscurationPhenom, 0>("OBSCURATION PHENOM  : "),
    /*  41 */ textEntryRow<&D::partialObscurationAmt, 1>   ("OBSCURATION AMOUNT  : "),
    /*  42 */ textEntryRow<&D::partialObscurationPhenom, 1>("OBSCURATION PHENOM  : "),
    /* 43-46 */ loopRow(emitClouds),
    /*  47 */ intRow  <&D::temp>             ("TEMP. (CELSIUS)     : "),
    /*  48 */ intRow  <&D::dewPtTemp>        ("D.P. TEMP. (CELSIUS): "),
    /*  49 */ {"ALTIMETER (INCHES)  : ", RowKind::Line, emitAltInHg},
    /*  50 */ {"ALTIMETER (PASCALS) : ", RowKind::Line, emitAltMetric},
    /*  51 */ textRow <&D::tornadicType>     ("TORNADIC ACTVTY TYPE: "),
    /*  52 */ intRow  <&D::tornadicBegHour>  ("TORN. ACTVTY BEGHOUR: "),
    /*  53 */ intRow  <&D::tornadicBegMinute>("TORN. ACTVTY BEGMIN : "),
    /*  54 */ intRow  <&D::tornadicEndHour>  ("TORN. ACTVTY ENDHOUR: "),
    /*  55 */ intRow  <&D::tornadicEndMinute>("TORN. ACTVTY ENDMIN : "),
    /*  56 */ intRow  <&D::tornadicDistance> ("TORN. DIST. FROM STN: "),
    /*  57 */ textRow <&D::tornadicLoc>      ("TORNADIC LOCATION   : "),
    /*  58 */ textRow <&D::tornadicDir>      ("TORNAD. DIR FROM STN: "),
    /*  59 */ textRow <&D::tornadicMovDir>   ("TORNADO DIR OF MOVM.: "),
    /*  60 */ textRow <&D::autoIndicator>    ("AUTO INDICATOR      : "),
    /*  61 */ intRow  <&D::pkWndDir>         ("PEAK WIND DIRECTION : "),
    /*  62 */ intRow  <&D::pkWndSpeed>       ("PEAK WIND SPEED     : "),
    /*  63 */ intRow  <&D::pkWndHour>        ("PEAK WIND HOUR      : "),
    /*  64 */ intRow  <&D::pkWndMinute>      ("PEAK WIND MINUTE    : "),
    /*  65 */ intRow  <&D::wshftHour>        ("HOUR OF WIND SHIFT  : "),
    /*  66 */ intRow  <&D::wshftMinute>      ("MINUTE OF WIND SHIFT: "),
    /*  67 */ flagRow <&D::wshftFropa>       ("FROPA ASSOC. W/WSHFT: "),
    /*  68 */ floatRow<&D::towerVsby, 2>     ("TOWER VISIBILITY    : "),
    /*  69 */ floatRow<&D::surfaceVsby, 2>   ("SURFACE VISIBILITY  : "),
    /*  70 */ floatRow<&D::minVsbyVar, 4>    ("MIN VRBL_VIS (SM)   : "),
    /*  71 */ floatRow<&D::maxVsbyVar, 4>    ("MAX VRBL_VIS (SM)   : "),
    /*  72 */ floatRow<&D::vsby2ndSite, 4>   ("VSBY_2ndSite (SM)   : "),
    /*  73 */ textRow <&D::vsby2ndSiteLoc>   ("VSBY_2ndSite LOC.   : "),
    /*  74 */ flagRow <&D::ocnlLtg>          ("OCCASSIONAL LTG     : "),
    /*  75 */ flagRow <&D::frqLtg>           ("FREQUENT LIGHTNING  : "),
    /*  76 */ flagRow <&D::cnsLtg>           ("CONTINUOUS LTG      : "),
    /*  77 */ flagRow <&D::cgLtg>            ("CLOUD-GROUND LTG    : "),
    /*  78 */ flagRow <&D::icLtg>            ("IN-CLOUD LIGHTNING  : "),
    /*  79 */ flagRow <&D::ccLtg>            ("CLD-CLD LIGHTNING   : "),
    /*  80 */ flagRow <&D::caLtg>            ("CLOUD-AIR LIGHTNING : "),
    /*  81 */ flagRow <&D::apLtg>            ("LIGHTNING AT AIRPORT: "),
    /*  82 */ flagRow <&D::ovhdLtg>          ("LIGHTNING OVERHEAD  : "),
    /*  83 */ flagRow <&D::dsntLtg>          ("DISTANT LIGHTNING   : "),
    /*  84 */ flagRow <&D::ltgWithin5to10>   ("L'NING W/I 5-10(ALP): "),
    /*  85 */ flagRow <&D::ltgWithin5>       ("L'NING W/I 5 (ALP)  : "),
    /*  86 */ flagRow <&D::vcyStnLtg>        ("VCY STN LIGHTNING   : "),
    /*  87 */ textRow <&D::lightningDir>     ("DIREC. OF LIGHTNING : "),
    /* 88-93 */ loopRow(emitRecentWx),
    /*  94 */ intRow  <&D::minCeilVar>       ("MIN VRBL_CIG (FT)   : "),
    /*  95 */ intRow  <&D::maxCeilVar>       ("MAX VRBL_CIG (FT))  : "),
    /*  96 */ intRow  <&D::cig2ndSiteHgt>    ("CIG2ndSite (FT)     : "),
    /*  97 */ textRow <&D::cig2ndSiteLoc>    ("CIG @ 2nd Site LOC. : "),
    /*  98 */ flagRow <&D::presfr>           ("PRESFR              : "),
    /*  99 */ flagRow <&D::presrr>           ("PRESRR              : "),
    /* 100 */ flagRow <&D::slpNo>            ("SLPNO               : "),
    /* 101 */ floatRow<&D::slp, 1>           ("SLP (hPa)           : "),
    /* 102 */ floatRow<&D::sectorVsby, 2>    ("SECTOR VSBY (MILES) : "),
    /* 103 */ textRow <&D::sectorVsbyDir>    ("SECTOR VSBY OCTANT  : "),
    /* 104 */ textRow <&D::tsLoc>            ("THUNDERSTORM LOCAT. : "),
    /* 105 */ textRow <&D::tsMove>           ("THUNDERSTORM MOVMNT.: "),
    /* 106 */ flagRow <&D::hail>             ("GR (HAILSTONES)     : "),
    /* 107 */ floatRow<&D::hailSize, 3>      ("HLSTO SIZE (INCHES) : "),
    /* 108 */ flagRow <&D::virga>            ("VIRGA               : "),
    /* 109 */ textRow <&D::virgaDir>         ("DIR OF VIRGA FRM STN: "),
    /* 110 */ loopRow(emitSfcObscuration),
    /* 111 */ intRow  <&D::sfcObscurOktas>   ("8ths of SkyObscured : "),
    /* 112 */ flagRow <&D::cigNo>            ("CIGNO               : "),
    /* 113 */ intRow  <&D::ceiling>          ("Ceiling (ft)        : "),
    /* 114 */ intRow  <&D::estimatedCeiling> ("Estimated CIG (ft)  : "),
    /* 115 */ textRow <&D::vrbSkyBelow>      ("VRB SKY COND BELOW  : "),
    /* 116 */ textRow <&D::vrbSkyAbove>      ("VRB SKY COND ABOVE  : "),
    /* 117 */ intRow  <&D::vrbSkyLayerHgt>   ("VRBSKY COND HGT (FT): "),
    /* 118 */ intRow  <&D::obscurAloftHgt>   ("Hgt Obscur Aloft(ft): "),
    /* 119 */ textRow <&D::obscurAloftPhenom>("Obscur Phenom Aloft : "),
    /* 120 */ textRow <&D::obscurAloftSkyCond>("Obscur ALOFT SKYCOND: "),
    /* 121 */ flagRow <&D::noSpeci>          ("NOSPECI             : "),
    /* 122 */ flagRow <&D::last>             ("LAST                : "),
    /* 123 */ textRow <&D::synopticCloudGroup>("SYNOPTIC CLOUD GROUP: "),
    /* 124 */ charRow <&D::cloudLow>         ("LOW CLOUD CODE      : "),
    /* 125 */ charRow <&D::cloudMedium>      ("MEDIUM CLOUD CODE   : "),
    /* 126 */ charRow <&D::cloudHigh>        ("HIGH CLOUD CODE     : "),
    /* 127 */ intRow  <&D::snowIncr>         ("SNINCR (INCHES)     : "),
    /* 128 */ intRow  <&D::snowIncrTotal>    ("SNINCR(TOT. INCHES) : "),
    /* 129 */ textRow <&D::snowDepthGroup>   ("SNOW DEPTH GROUP    : "),
    /* 130 */ intRow  <&D::snowDepth>        ("SNOW DEPTH (INCHES) : "),
    /* 131 */ floatRow<&D::waterEquivSnow, 2>("H2O EquivSno(inches): "),
    /* 132 */ intRow  <&D::sunshineDur>      ("SUNSHINE (MINUTES)  : "),
    /* 133 */ flagRow <&D::sunSensorOut>     ("SUN SENSOR OUT      : "),
    /* 134 */ floatRow<&D::hourlyPrecip, 2>  ("HRLY PRECIP (INCHES): "),
    /* 135 */ floatRow<&D::precip3or6Hr, 2>  ("3/6HR PRCIP (INCHES): "),
    /* 136 */ flagRow <&D::indeterminate3or6HrPrecip>("INDTRMN 3/6HR PRECIP: "),
    /* 137 */ floatRow<&D::precip24Hr, 2>    ("24HR PRECIP (INCHES): "),
    /* 138 */ floatRow<&D::tempTenths, 1>    ("TMP2TENTHS (CELSIUS): "),
    /* 139 */ floatRow<&D::dewPtTenths, 1>   ("DPT2TENTHS (CELSIUS): "),
    /* 140 */ floatRow<&D::maxTemp, 1>       ("MAX TEMP (CELSIUS)  : "),
    /* 141 */ floatRow<&D::minTemp, 1>       ("MIN TEMP (CELSIUS)  : "),
    /* 142 */ floatRow<&D::max24HrTemp, 1>   ("24HrMAXTMP (CELSIUS): "),
    /* 143 */ floatRow<&D::min24HrTemp, 1>   ("24HrMINTMP (CELSIUS): "),
    /* 144 */ intRow  <&D::charPressTend>    ("CHAR PRESS TENDENCY : "),
    /* 145 */ floatRow<&D::pressTend, 1>     ("PRES. TENDENCY (hPa): "),
    /* 146 */ flagRow <&D::pwino>            ("PWINO               : "),
    /* 147 */ flagRow <&D::pno>              ("PNO                 : "),
    /* 148 */ flagRow <&D::chino>            ("CHINO               : "),
    /* 149 */ textRow <&D::chinoLoc>         ("CHINO_LOC           : "),
    /* 150 */ flagRow <&D::visno>            ("VISNO               : "),
    /* 151 */ textRow <&D::visnoLoc>         ("VISNO_LOC           : "),
    /* 152 */ flagRow <&D::fzrano>           ("FZRANO              : "),
    /* 153 */ flagRow <&D::tsno>             ("TSNO                : "),
    /* 154 */ flagRow <&D::dollarSign>       ("DOLLAR $IGN INDCATR : "),
    /* 155 */ textRow <&D::horizVsby>        ("HORIZ VISIBILITY    : "),
    /* 156 */ textRow <&D::dirMinHorizVsby>  ("DIR MIN HORIZ VSBY  : "),
    /* 157 */ flagRow <&D::cavok>            ("CAVOK               : "),
    /* 158 */ intRow  <&D::vertVsby>         ("Vert. Vsby (meters) : "),
    /* 159 */ textRow <&D::vertVsbyChar>     ("Vert. Vsby (CHAR)   : "),
    /* 160 */ intRow  <&D::qfe>              ("QFE                 : "),
    /* 161 */ flagRow <&D::volcanicAsh>      ("VOLCANIC ASH        : "),
    /* 162 */ intRow  <&D::minVrblWindDir>   ("MIN VRBL WIND DIR   : "),
    /* 163 */ intRow  <&D::maxVrblWindDir>   ("MAX VRBL WIND DIR   : "),
    /* 164 */ literalRow("\n\n\n"),
};
// clang-format on

static_assert(labelsWellFormed(kPrintout));

}  // namespace

std::size_t formatDecimal(int value, char* buf, std::size_t cap) {
  Sink s{buf, cap > 0 ? cap - 1 : 0, 0};
  putInt(s, value);
  if (cap > 0) buf[std::min(s.len, cap - 1)] = '\0';
  return s.len;
}

std::size_t formatFixed(double value, int precision, char* buf, std::size_t cap) {
  Sink s{buf, cap > 0 ? cap - 1 : 0, 0};
  putFixed(s, value, precision);
  if (cap > 0) buf[std::min(s.len, cap - 1)] = '\0';
  return s.len;
}

std::size_t formatDcdMETAR(const DecodedMetar& m, char* buf, std::size_t cap) {
  Sink s{buf, cap > 0 ? cap - 1 : 0, 0};
  emitRows<kPrintout>(s, m);
  if (cap > 0) buf[std::min(s.len, cap - 1)] = '\0';
  return s.len;
}

std::string formatDcdMETAR(const DecodedMetar& m) {
  char local[kMaxPrintout];
  const std::size_t n = formatDcdMETAR(m, local, sizeof local);
  if (n < sizeof local) return std::string(local, n);
  std::string out(n, '\0');
  formatDcdMETAR(m, out.data(), n + 1);
  return out;
}

void PrintDcdMETAR(const DecodedMetar& m, std::FILE* out) {
  char local[kMaxPrintout];
  const std::size_t n = formatDcdMETAR(m, local, sizeof local);
  if (n < sizeof local) {
    std::fwrite(local, 1, n, out);
    return;
  }
  const std::string whole = formatDcdMETAR(m);
  std::fwrite(whole.data(), 1, whole.size(), out);
}

}  // namespace skyglean
