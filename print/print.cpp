// The print-out is a fixed sequence of rows. Each row tests one field against its
// missing value and, when the field holds something, writes the label and the value
// in the conversion printf would use ("%d", "%s", "%c", "%.Nf" of a float widened
// to double). No format string is parsed per line: the numbers have conversions of
// their own that give exactly printf's digits and rounding.
//
// Every row has a bound on what it can write, so the print-out is written without
// capacity checks into a buffer known to hold the longest one; a caller's buffer of
// any size gets a copy of it.
#include "print/print.h"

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
// Rows. A row is a label, the function that tests its field and prints the line, and
// the most that line can write. The row builders below take the field as a member
// pointer, so one table line names the label, the field and the kind of test.

template <class Rec>
using Emit = char* (*)(char* p, const Rec&, std::string_view label);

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
  std::size_t most;  // bytes the row writes at most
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
using FieldOf = typename MemberOf<decltype(F)>::Type;
// A row's kind of test must be that of its field: a wrong row does not compile.
template <auto F, class T>
inline constexpr bool kFieldIs = std::is_same_v<FieldOf<F>, T>;
template <auto F>
inline constexpr bool kFieldIsText =
    std::is_same_v<std::remove_extent_t<FieldOf<F>>, char>&& std::rank_v<FieldOf<F>> == 1;

constexpr std::size_t kLineEnd = 1;

// Most fields of a report are blank, so each row marks its blank case as the likely
// one: the tests are laid out as one straight run that falls through, and the writing
// of a line is moved aside.

// "%d" of an int field that is not MAXINT.
template <auto F>
constexpr Row<RecOf<F>> intRow(std::string_view label) {
  static_assert(kFieldIs<F, int>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if (isMissing(r.*F)) [[likely]]
              return p;
            return endLine(putInt(putLabel(p, l), r.*F));
          },
          kLabelSize + kIntChars + kLineEnd};
}

// "%.Nf" of a float field whose bit pattern is not the missing one.
template <auto F, int Precision>
constexpr Row<RecOf<F>> floatRow(std::string_view label) {
  static_assert(kFieldIs<F, float>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if (isMissing(r.*F)) [[likely]]
              return p;
            return endLine(putFixed(putLabel(p, l), static_cast<double>(r.*F), Precision));
          },
          kLabelSize + kFixedChars + kLineEnd};
}

// "%s" of a text field whose first byte is not NUL; never read past the field.
template <auto F>
constexpr Row<RecOf<F>> textRow(std::string_view label) {
  static_assert(kFieldIsText<F>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if ((r.*F)[0] == '\0') [[likely]]
              return p;
            return endLine(putText(putLabel(p, l), r.*F));
          },
          kLabelSize + sizeof(FieldOf<F>) + kLineEnd};
}

// "%s" of entry I of a text array.
template <auto F, std::size_t I>
constexpr Row<RecOf<F>> textEntryRow(std::string_view label) {
  static_assert(std::rank_v<FieldOf<F>> == 2 && I < std::extent_v<FieldOf<F>>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if ((r.*F)[I][0] == '\0') [[likely]]
              return p;
            return endLine(putText(putLabel(p, l), (r.*F)[I]));
          },
          kLabelSize + sizeof((std::declval<FieldOf<F>>())[0]) + kLineEnd};
}

// A set flag prints "TRUE"; a clear one prints nothing.
constexpr std::string_view kTrue = "TRUE\n";

template <auto F>
constexpr Row<RecOf<F>> flagRow(std::string_view label) {
  static_assert(kFieldIs<F, short>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if (r.*F == 0) [[likely]]
              return p;
            return putBytes(putLabel(p, l), kTrue);
          },
          kLabelSize + kTrue.size()};
}

// "%c" of a character field that is not NUL.
template <auto F>
constexpr Row<RecOf<F>> charRow(std::string_view label) {
  static_assert(kFieldIs<F, char>);
  return {label, RowKind::Line,
          [](char* p, const RecOf<F>& r, std::string_view l) {
            if (r.*F == '\0') [[likely]]
              return p;
            p = putLabel(p, l);
            *p++ = r.*F;
            return endLine(p);
          },
          kLabelSize + 1 + kLineEnd};
}

constexpr Row<DecodedMetar> literalRow(std::string_view text) {
  return {text, RowKind::Literal,
          [](char* p, const DecodedMetar&, std::string_view t) { return putBytes(p, t); },
          text.size()};
}

constexpr Row<DecodedMetar> loopRow(Emit<DecodedMetar> emit, std::size_t most) {
  return {{}, RowKind::Loop, emit, most};
}

// A fixed table is unrolled at compile time: every row becomes a direct call that can
// be inlined, instead of one call site whose target changes at every row.
template <const auto& Rows, std::size_t I, class Rec>
char* emitRow(char* p, const Rec& r) {
  constexpr Emit<Rec> emit = Rows[I].emit;
  return emit(p, r, Rows[I].label);
}

template <const auto& Rows, class Rec, std::size_t... I>
char* emitRows(char* p, const Rec& r, std::index_sequence<I...>) {
  ((p = emitRow<Rows, I>(p, r)), ...);
  return p;
}

template <const auto& Rows, class Rec>
char* emitRows(char* p, const Rec& r) {
  return emitRows<Rows>(p, r, std::make_index_sequence<std::size(Rows)>{});
}

// Every labelled line is a 20-character label, a colon and a blank.
template <class Rec, std::size_t N>
constexpr bool labelsWellFormed(const Row<Rec> (&rows)[N]) {
  for (const Row<Rec>& row : rows) {
    if (row.kind != RowKind::Line) continue;
    if (row.label.size() != kLabelSize || !row.label.ends_with(": ")) return false;
  }
  return true;
}

// The most a table's rows write together.
template <class Rec, std::size_t N>
constexpr std::size_t mostOf(const Row<Rec> (&rows)[N]) {
  std::size_t most = 0;
  for (const Row<Rec>& row : rows) most += row.most;
  return most;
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

constexpr std::size_t kRvrEntries = std::extent_v<decltype(DecodedMetar::rvr)>;
struct RvrEntries {
  RunwayVisRange entry[kRvrEntries];
};
constexpr RvrEntries kBlankRvrs = [] {
  RvrEntries blank{};
  for (RunwayVisRange& r : blank.entry) r = kBlankRvr;
  return blank;
}();

// Every one of the 12 entries is examined: an empty designator does not end the loop.
// Nearly every report has no runway visual range at all, which one comparison of the
// whole array tells.
char* emitRvr(char* p, const DecodedMetar& m, std::string_view) {
  if (std::memcmp(m.rvr, kBlankRvrs.entry, sizeof m.rvr) == 0) return p;
  for (const RunwayVisRange& r : m.rvr) {
    if (std::memcmp(&r, &kBlankRvr, sizeof r) == 0) continue;
    p = emitRows<kRvrRows>(p, r);
  }
  return p;
}

char* emitDvr(char* p, const DecodedMetar& m, std::string_view) {
  return emitRows<kDvrRows>(p, m.dvr);
}

constexpr std::string_view kWxLabel = "WX/OBSTRUCT VISION  : ";
constexpr std::size_t kWxEntries = std::extent_v<decltype(DecodedMetar::wxObstruct)>;
constexpr std::size_t kWxMost =
    kWxEntries * (kLabelSize + sizeof DecodedMetar::wxObstruct[0] + kLineEnd);

// The first empty entry ends the list.
char* emitWx(char* p, const DecodedMetar& m, std::string_view) {
  for (const auto& entry : m.wxObstruct) {
    if (entry[0] == '\0') break;
    p = endLine(putText(putLabel(p, kWxLabel), entry));
  }
  return p;
}

constexpr std::size_t kCloudEntries = std::extent_v<decltype(DecodedMetar::cloudGroup)>;

// The first entry without a cover ends the list, whatever its other fields hold.
char* emitClouds(char* p, const DecodedMetar& m, std::string_view) {
  for (const CloudLayer& layer : m.cloudGroup) {
    if (layer.cloudType[0] == '\0') break;
    p = emitRows<kCloudRows>(p, layer);
  }
  return p;
}

constexpr std::string_view kRecentWxLabel = "RECENT WEATHER      : ";
constexpr std::size_t kRecentWxEntries = std::extent_v<decltype(DecodedMetar::recentWx)>;
constexpr std::size_t kRecentWxMost = [] {
  std::size_t line = kLabelSize + sizeof RecentWx::recentWeather + kLineEnd;
  for (const TimePiece& piece : kRecentWxTimes) line += piece.text.size() + kIntChars;
  return kRecentWxEntries * line;
}();

char* emitRecentWx(char* p, const DecodedMetar& m, std::string_view) {
  for (const RecentWx& wx : m.recentWx) {
    if (wx.recentWeather[0] == '\0') break;
    p = putText(putLabel(p, kRecentWxLabel), wx.recentWeather);
    for (const TimePiece& piece : kRecentWxTimes) {
      if (isMissing(wx.*piece.field)) continue;
      p = putInt(putBytes(p, piece.text), wx.*piece.field);
    }
    p = endLine(p);
  }
  return p;
}

constexpr std::string_view kSfcObscurationLabel = "SfcObscuration      : ";
constexpr std::size_t kSfcObscurationEntries =
    std::extent_v<decltype(DecodedMetar::sfcObscuration)>;
constexpr std::size_t kSfcObscurationMost =
    kSfcObscurationEntries * (kLabelSize + sizeof DecodedMetar::sfcObscuration[0] + kLineEnd);

// Empty entries are passed over; they do not end the list.
char* emitSfcObscuration(char* p, const DecodedMetar& m, std::string_view) {
  for (const auto& entry : m.sfcObscuration) {
    if (entry[0] == '\0') continue;
    p = endLine(putText(putLabel(p, kSfcObscurationLabel), entry));
  }
  return p;
}

static_assert(kWxLabel.size() == kLabelSize && kRecentWxLabel.size() == kLabelSize &&
              kSfcObscurationLabel.size() == kLabelSize);

// The altimeter settings are guarded by their present flags, not by their values.
char* emitAltInHg(char* p, const DecodedMetar& m, std::string_view label) {
  if (m.altInHgPresent == 0) return p;
  return endLine(putFixed(putLabel(p, label), m.altInHg, 2));
}

char* emitAltMetric(char* p, const DecodedMetar& m, std::string_view label) {
  if (m.altMetricPresent == 0) return p;
  return endLine(putInt(putLabel(p, label), m.altMetric));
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
    /* 25-31 */ loopRow(emitRvr, kRvrEntries * mostOf(kRvrRows)),
    /* 32-37 */ loopRow(emitDvr, mostOf(kDvrRows)),
    /*  38 */ loopRow(emitWx, kWxMost),
    /*  39 */ textEntryRow<&D::partialObscurationAmt, 0>   ("OBSCURATION AMOUNT  : "),
    /*  40 */ textEntryRow<&D::partialObscurationPhenom, 0>("OBSCURATION PHENOM  : "),
    /*  41 */ textEntryRow<&D::partialObscurationAmt, 1>   ("OBSCURATION AMOUNT  : "),
    /*  42 */ textEntryRow<&D::partialObscurationPhenom, 1>("OBSCURATION PHENOM  : "),
    /* 43-46 */ loopRow(emitClouds, kCloudEntries * mostOf(kCloudRows)),
    /*  47 */ intRow  <&D::temp>             ("TEMP. (CELSIUS)     : "),
    /*  48 */ intRow  <&D::dewPtTemp>        ("D.P. TEMP. (CELSIUS): "),
    /*  49 */ {"ALTIMETER (INCHES)  : ", RowKind::Line, emitAltInHg, kLabelSize + kFixedChars + kLineEnd},
    /*  50 */ {"ALTIMETER (PASCALS) : ", RowKind::Line, emitAltMetric, kLabelSize + kIntChars + kLineEnd},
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
    /* 88-93 */ loopRow(emitRecentWx, kRecentWxMost),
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
    /* 110 */ loopRow(emitSfcObscuration, kSfcObscurationMost),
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
// The print-out is written unchecked into buffers of kMaxPrintout bytes.
static_assert(mostOf(kPrintout) + kOverwrite < kMaxPrintout);

// snprintf's contract on a caller's buffer: the first cap-1 bytes of what was written
// at `text`, then a terminator.
void copyCut(const char* text, std::size_t length, char* buf, std::size_t cap) {
  if (cap == 0) return;
  const std::size_t n = std::min(length, cap - 1);
  std::memcpy(buf, text, n);
  buf[n] = '\0';
}

// Writes the print-out at p, which has room for kMaxPrintout bytes; returns its length.
std::size_t writePrintout(const DecodedMetar& m, char* p) {
  return static_cast<std::size_t>(emitRows<kPrintout>(p, m) - p);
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
