// The remarks walk: every group after "RMK" is offered to the remark decoders in one
// fixed order until one accepts. A remark kind accepted twice is discarded whole.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

struct RemarkWalk {
  int index = 0;
  int recentWxCount = 0;
  int obscurationCount = 0;
};

using Decode = bool (*)(Groups, DecodedMetar&, RemarkWalk&);
using Reset = void (*)(DecodedMetar&);

// How an acceptance is booked.
enum class Booking {
  Counted,             // counted per decoder; a second acceptance resets its fields
  BeginEndWx,          // fills the next recentWx entry; the driver moves the index
  PartialObscuration,  // fills the next partial-obscuration phenomenon
};

struct RemarkDecoder {
  const char* name;
  // The first characters of the groups the decoder can act on, and the second
  // characters of those that have two or more. Any other group it refuses with the
  // index and the record untouched, so the walk need not call it.
  std::string_view firstBytes;
  std::string_view secondBytes;
  Decode decode;
  Booking booking;
  Reset reset;
};

template <bool (*F)(Groups, DecodedMetar&, int&)>
bool onList(Groups g, DecodedMetar& m, RemarkWalk& w) {
  return F(g, m, w.index);
}

template <bool (*F)(std::string_view, DecodedMetar&, int&)>
bool onGroup(Groups g, DecodedMetar& m, RemarkWalk& w) {
  return F(g[0], m, w.index);
}

bool beginEndWx(Groups g, DecodedMetar& m, RemarkWalk& w) {
  return parseRmkBeginEndWx(g, m, w.recentWxCount);
}

bool partialObscuration(Groups g, DecodedMetar& m, RemarkWalk& w) {
  return parseRmkPartialObscuration(g, m, w.obscurationCount, w.index);
}

// Back to the missing values of the record.
void miss(int& v) { v = MAXINT; }
void miss(float& v) { v = MISSING_FLOAT; }
void miss(short& v) { v = 0; }
void miss(char& v) { v = 0; }
template <std::size_t N>
void miss(char (&v)[N]) {
  clearText(v);
}
template <typename... Fields>
void miss(Fields&... fields) {
  (miss(fields), ...);
}

void noReset(DecodedMetar&) {}

// Second-character columns that are more than a few letters.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDigitsOrSlash = "0123456789/";
constexpr std::array<char, 256> kEveryByte = [] {
  std::array<char, 256> bytes{};
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>(b);
  return bytes;
}();
constexpr std::string_view kAnyByte{kEveryByte.data(), kEveryByte.size()};

// The second characters of the codes of a table, for the decoders that act only on a
// group that begins with one of its codes.
template <const auto& Table>
constexpr std::array<char, std::size(Table)> kSecondCharsArray = [] {
  std::array<char, std::size(Table)> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = Table[i].at(1);
  return chars;
}();
template <const auto& Table>
constexpr std::string_view kSecondCharsOf{kSecondCharsArray<Table>.data(), std::size(Table)};

// clang-format off
constexpr RemarkDecoder kRemarkDecoders[] = {
    {"parseRmkTornadic", "FTW", "AOU", onList<parseRmkTornadic>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tornadicType, m.tornadicLoc, m.tornadicDir, m.tornadicMovDir, m.tornadicDistance,
            m.tornadicBegHour, m.tornadicBegMinute, m.tornadicEndHour, m.tornadicEndMinute); }},
    {"parseRmkAutoStationType", "A", "0O", onGroup<parseRmkAutoStationType>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.autoIndicator); }},
    {"parseRmkPeakWind", "P", "K", onList<parseRmkPeakWind>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pkWndDir, m.pkWndSpeed, m.pkWndHour, m.pkWndMinute); }},
    {"parseRmkWindShift", "W", "S", onList<parseRmkWindShift>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.wshftHour, m.wshftMinute, m.wshftFropa); }},
    {"parseRmkTowerVsby", "T", "W", onList<parseRmkTowerVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.towerVsby); }},
    {"parseRmkSurfaceVsby", "S", "F", onList<parseRmkSurfaceVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.surfaceVsby); }},
    {"parseRmkVariableVsby", "V", "I", onList<parseRmkVariableVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minVsbyVar, m.maxVsbyVar); }},
    {"parseRmkVsby2ndSite", "V", "I", onList<parseRmkVsby2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vsby2ndSite, m.vsby2ndSiteLoc); }},
    {"parseRmkLightning", "LV", "CT", onList<parseRmkLightning>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.ocnlLtg, m.frqLtg, m.cnsLtg, m.cgLtg, m.icLtg, m.ccLtg, m.caLtg, m.dsntLtg,
            m.apLtg, m.vcyStnLtg, m.ovhdLtg, m.ltgWithin5to10, m.lightningDir); }},
    {"parseRmkTsLocation", "T", "S", onList<parseRmkTsLocation>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsLoc, m.tsMove); }},
    {"parseRmkBeginEndWx", "+-BDFGHIMPRSTV", kSecondCharsOf<recentWxCodes>, beginEndWx, Booking::BeginEndWx, noReset},
    {"parseRmkVariableCeiling", "C", "I", onList<parseRmkVariableCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minCeilVar, m.maxCeilVar); }},
    {"parseRmkCig2ndSite", "C", "I", onList<parseRmkCig2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cig2ndSiteHgt, m.cig2ndSiteLoc); }},
    {"parseRmkPresfr", "P", "R", onGroup<parseRmkPresfr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presfr); }},
    {"parseRmkPresrr", "P", "R", onGroup<parseRmkPresrr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presrr); }},
    {"parseRmkSeaLevelPressure", "S", "L", onList<parseRmkSeaLevelPressure>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.slp, m.slpNo); }},
    {"parseRmkPartialObscuration", "BFS", "CEK", partialObscuration, Booking::PartialObscuration, noReset},
    {"parseRmkSectorVsby", "V", "I", onList<parseRmkSectorVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sectorVsby, m.sectorVsbyDir); }},
    {"parseRmkHail", "G", "RS", onList<parseRmkHail>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hailSize, m.hail); }},
    {"parseRmkVirga", "V", "I", onList<parseRmkVirga>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.virga, m.virgaDir); }},
    {"parseRmkSfcObscuration", "-", "X", onGroup<parseRmkSfcObscuration>, Booking::Counted, [](DecodedMetar& m) {
       for (auto& entry : m.sfcObscuration) miss(entry);
       miss(m.sfcObscurOktas); }},
    {"parseRmkCeiling", "C", "I", onGroup<parseRmkCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cigNo, m.ceiling, m.estimatedCeiling); }},
    {"parseRmkVrbSkyCond", "BFOS", "CEKV", onList<parseRmkVrbSkyCond>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vrbSkyBelow, m.vrbSkyAbove, m.vrbSkyLayerHgt); }},
    {"parseRmkObscurAloft", "BDFGHIMPRSTV", kSecondCharsOf<obscurationPhenomena>, onList<parseRmkObscurAloft>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.obscurAloftPhenom, m.obscurAloftSkyCond, m.obscurAloftHgt); }},
    {"parseRmkNoSpeci", "N", "O", onGroup<parseRmkNoSpeci>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.noSpeci); }},
    {"parseRmkLast", "L", "A", onGroup<parseRmkLast>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.last); }},
    {"parseRmkSynopticCloud", "8", "/", onGroup<parseRmkSynopticCloud>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.synopticCloudGroup, m.cloudLow, m.cloudMedium, m.cloudHigh); }},
    {"parseRmkSnowIncrease", "S", "N", onList<parseRmkSnowIncrease>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowIncr, m.snowIncrTotal); }},
    {"parseRmkSnowDepth", "4", "/", onGroup<parseRmkSnowDepth>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowDepthGroup, m.snowDepth); }},
    {"parseRmkWaterEquivSnow", "9", "3", onGroup<parseRmkWaterEquivSnow>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.waterEquivSnow); }},
    {"parseRmkSunshine", "9", "8", onGroup<parseRmkSunshine>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sunshineDur, m.sunSensorOut); }},
    {"parseRmkHourlyPrecip", "P", kDigits, onList<parseRmkHourlyPrecip>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hourlyPrecip); }},
    {"parseRmkPrecip3or6Hr", "6", kDigitsOrSlash, onGroup<parseRmkPrecip3or6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip3or6Hr, m.indeterminate3or6HrPrecip); }},
    {"parseRmkPrecip24Hr", "7", kDigitsOrSlash, onGroup<parseRmkPrecip24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip24Hr); }},
    {"parseRmkTempTenths", "T", "01", onGroup<parseRmkTempTenths>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tempTenths, m.dewPtTenths); }},
    {"parseRmkMaxTemp6Hr", "1", "01/", onGroup<parseRmkMaxTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.maxTemp); }},
    {"parseRmkMinTemp6Hr", "2", "01/", onGroup<parseRmkMinTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minTemp); }},
    {"parseRmkMaxMinTemp24Hr", "4", "01/", onGroup<parseRmkMaxMinTemp24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.max24HrTemp, m.min24HrTemp); }},
    {"parseRmkPressureTendency", "5", kAnyByte, onGroup<parseRmkPressureTendency>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.charPressTend, m.pressTend); }},
    {"parseRmkPwino", "P", "W", onGroup<parseRmkPwino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pwino); }},
    {"parseRmkFzrano", "F", "Z", onGroup<parseRmkFzrano>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.fzrano); }},
    {"parseRmkTsno", "T", "S", onGroup<parseRmkTsno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsno); }},
    {"parseRmkMaintIndicator", "$", "", onGroup<parseRmkMaintIndicator>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dollarSign); }},
    {"parseRmkRvrno", "R", "V", onGroup<parseRmkRvrno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.rvrNo); }},
    {"parseRmkPno", "P", "N", onGroup<parseRmkPno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pno); }},
    {"parseRmkVisno", "V", "I", onList<parseRmkVisno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.visno, m.visnoLoc); }},
    {"parseRmkChino", "C", "H", onList<parseRmkChino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.chino, m.chinoLoc); }},
    {"parseRmkDvr", "D", "V", onGroup<parseRmkDvr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dvr.vrblVisRange, m.dvr.belowMinDvr, m.dvr.aboveMaxDvr, m.dvr.visRange,
            m.dvr.maxVisRange, m.dvr.minVisRange); }},
};
// clang-format on

constexpr std::size_t kDecoderCount = std::size(kRemarkDecoders);
static_assert(kDecoderCount == 48);

// The row of the decoder named `name`.
constexpr std::size_t rowNamed(std::string_view name) {
  for (std::size_t d = 0; d < kDecoderCount; ++d) {
    if (kRemarkDecoders[d].name == name) return d;
  }
  throw "no decoder of that name";
}

// A row that acts only on groups beginning with a code of Table must let through the
// first two characters of every code.
template <const auto& Table>
constexpr bool letsThroughEveryCode(std::string_view name) {
  const RemarkDecoder& row = kRemarkDecoders[rowNamed(name)];
  const auto holds = [](std::string_view bytes, char c) {
    for (const char b : bytes) {
      if (b == c) return true;
    }
    return false;
  };
  for (const std::string_view code : Table) {
    if (!holds(row.firstBytes, code[0]) || !holds(row.secondBytes, code[1])) return false;
  }
  return true;
}
static_assert(letsThroughEveryCode<recentWxCodes>("parseRmkBeginEndWx"));
static_assert(letsThroughEveryCode<obscurationPhenomena>("parseRmkObscurAloft"));

// A set of decoders, bit D for row D.
using DecoderSet = std::uint64_t;
static_assert(kDecoderCount <= 64);

// The decoders that have accepted a group before: a further acceptance resets.
using Accepted = DecoderSet;

// For each character, the decoders that can act on a group with it in first place,
// or in second place.
template <std::string_view RemarkDecoder::*Column>
constexpr std::array<DecoderSet, 256> kDecodersByByte = [] {
  std::array<DecoderSet, 256> table{};
  for (std::size_t d = 0; d < kDecoderCount; ++d) {
    for (const char c : kRemarkDecoders[d].*Column) {
      table[static_cast<unsigned char>(c)] |= DecoderSet{1} << d;
    }
  }
  return table;
}();

// The decoders that can act on the group at `index`, by its first two characters (a
// one-character group by its only one). Every decoder refuses a missing group without
// touching anything.
DecoderSet candidatesAt(const GroupList& groups, int index) {
  if (index < 0 || index >= groups.count) return 0;
  const std::string_view g = groups.items[index];
  if (g.empty()) return 0;
  DecoderSet set = kDecodersByByte<&RemarkDecoder::firstBytes>[static_cast<unsigned char>(g[0])];
  if (g.size() > 1) {
    set &= kDecodersByByte<&RemarkDecoder::secondBytes>[static_cast<unsigned char>(g[1])];
  }
  return set;
}

// The rows after row D.
constexpr DecoderSet rowsAfter(std::size_t d) { return ~((DecoderSet{2} << d) - 1); }

// Books an acceptance by row D.
void book(const RemarkDecoder& decoder, std::size_t d, DecodedMetar& m, RemarkWalk& walk,
          Accepted& accepted) {
  switch (decoder.booking) {
    case Booking::BeginEndWx:
      ++walk.recentWxCount;
      ++walk.index;
      break;
    case Booking::PartialObscuration: ++walk.obscurationCount; break;
    case Booking::Counted:
      if ((accepted & (DecoderSet{1} << d)) != 0) decoder.reset(m);
      accepted |= DecoderSet{1} << d;
      break;
  }
}

// The decoders in their order until one accepts. Only the rows whose columns hold the
// group's first two characters are visited, lowest row first, so the order is the
// table's. The index is taken afresh for each decoder: one that moved past a keyword
// and refused hands the group behind it to the rows after it, which are then picked by
// that group's characters.
bool offerInOrder(const GroupList& groups, DecodedMetar& m, RemarkWalk& walk, Accepted& accepted) {
  int at = walk.index;
  DecoderSet rows = candidatesAt(groups, at);
  while (rows != 0) {
    const auto d = static_cast<std::size_t>(std::countr_zero(rows));
    const RemarkDecoder& decoder = kRemarkDecoders[d];
    if (decoder.decode(groupsAt(groups, walk.index), m, walk)) {
      book(decoder, d, m, walk, accepted);
      return true;
    }
    rows &= rows - 1;
    if (walk.index != at) {
      at = walk.index;
      rows = candidatesAt(groups, at) & rowsAfter(d);
    }
  }
  return false;
}

}  // namespace

void DcdRemarks(const GroupList& groups, DecodedMetar& m) {
  int rmk = 0;
  while (rmk < groups.count && groups.items[rmk] != "RMK") ++rmk;
  if (rmk == groups.count) return;

  RemarkWalk walk;
  walk.index = rmk + 1;
  Accepted accepted = 0;

  while (walk.index < groups.count) {
    const int passStart = walk.index;
    const bool decoded = offerInOrder(groups, m, walk, accepted);
    // An unrecognised group is skipped; and every pass moves on, whatever a decoder did.
    if (!decoded || walk.index <= passStart) ++walk.index;
  }
}

}  // namespace skyglean
