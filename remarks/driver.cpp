// The remarks walk: every group after "RMK" is offered to the remark decoders in one
// fixed order until one accepts. A remark kind accepted twice is discarded whole.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "remarks/decoders.h"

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
  // The first characters of the groups the decoder can act on. Any other group it
  // refuses with the index and the record untouched, so the walk need not call it.
  std::string_view firstBytes;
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

// clang-format off
constexpr RemarkDecoder kRemarkDecoders[] = {
    {"parseRmkTornadic", "FTW", onList<parseRmkTornadic>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tornadicType, m.tornadicLoc, m.tornadicDir, m.tornadicMovDir, m.tornadicDistance,
            m.tornadicBegHour, m.tornadicBegMinute, m.tornadicEndHour, m.tornadicEndMinute); }},
    {"parseRmkAutoStationType", "A", onGroup<parseRmkAutoStationType>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.autoIndicator); }},
    {"parseRmkPeakWind", "P", onList<parseRmkPeakWind>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pkWndDir, m.pkWndSpeed, m.pkWndHour, m.pkWndMinute); }},
    {"parseRmkWindShift", "W", onList<parseRmkWindShift>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.wshftHour, m.wshftMinute, m.wshftFropa); }},
    {"parseRmkTowerVsby", "T", onList<parseRmkTowerVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.towerVsby); }},
    {"parseRmkSurfaceVsby", "S", onList<parseRmkSurfaceVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.surfaceVsby); }},
    {"parseRmkVariableVsby", "V", onList<parseRmkVariableVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minVsbyVar, m.maxVsbyVar); }},
    {"parseRmkVsby2ndSite", "V", onList<parseRmkVsby2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vsby2ndSite, m.vsby2ndSiteLoc); }},
    {"parseRmkLightning", "LV", onList<parseRmkLightning>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.ocnlLtg, m.frqLtg, m.cnsLtg, m.cgLtg, m.icLtg, m.ccLtg, m.caLtg, m.dsntLtg,
            m.apLtg, m.vcyStnLtg, m.ovhdLtg, m.ltgWithin5to10, m.lightningDir); }},
    {"parseRmkTsLocation", "T", onList<parseRmkTsLocation>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsLoc, m.tsMove); }},
    {"parseRmkBeginEndWx", "+-BDFGHIMPRSTV", beginEndWx, Booking::BeginEndWx, noReset},
    {"parseRmkVariableCeiling", "C", onList<parseRmkVariableCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minCeilVar, m.maxCeilVar); }},
    {"parseRmkCig2ndSite", "C", onList<parseRmkCig2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cig2ndSiteHgt, m.cig2ndSiteLoc); }},
    {"parseRmkPresfr", "P", onGroup<parseRmkPresfr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presfr); }},
    {"parseRmkPresrr", "P", onGroup<parseRmkPresrr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presrr); }},
    {"parseRmkSeaLevelPressure", "S", onList<parseRmkSeaLevelPressure>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.slp, m.slpNo); }},
    {"parseRmkPartialObscuration", "BFS", partialObscuration, Booking::PartialObscuration, noReset},
    {"parseRmkSectorVsby", "V", onList<parseRmkSectorVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sectorVsby, m.sectorVsbyDir); }},
    {"parseRmkHail", "G", onList<parseRmkHail>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hailSize, m.hail); }},
    {"parseRmkVirga", "V", onList<parseRmkVirga>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.virga, m.virgaDir); }},
    {"parseRmkSfcObscuration", "-", onGroup<parseRmkSfcObscuration>, Booking::Counted, [](DecodedMetar& m) {
       for (auto& entry : m.sfcObscuration) miss(entry);
       miss(m.sfcObscurOktas); }},
    {"parseRmkCeiling", "C", onGroup<parseRmkCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cigNo, m.ceiling, m.estimatedCeiling); }},
    {"parseRmkVrbSkyCond", "BFOS", onList<parseRmkVrbSkyCond>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vrbSkyBelow, m.vrbSkyAbove, m.vrbSkyLayerHgt); }},
    {"parseRmkObscurAloft", "BDFGHIMPRSTV", onList<parseRmkObscurAloft>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.obscurAloftPhenom, m.obscurAloftSkyCond, m.obscurAloftHgt); }},
    {"parseRmkNoSpeci", "N", onGroup<parseRmkNoSpeci>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.noSpeci); }},
    {"parseRmkLast", "L", onGroup<parseRmkLast>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.last); }},
    {"parseRmkSynopticCloud", "8", onGroup<parseRmkSynopticCloud>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.synopticCloudGroup, m.cloudLow, m.cloudMedium, m.cloudHigh); }},
    {"parseRmkSnowIncrease", "S", onList<parseRmkSnowIncrease>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowIncr, m.snowIncrTotal); }},
    {"parseRmkSnowDepth", "4", onGroup<parseRmkSnowDepth>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowDepthGroup, m.snowDepth); }},
    {"parseRmkWaterEquivSnow", "9", onGroup<parseRmkWaterEquivSnow>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.waterEquivSnow); }},
    {"parseRmkSunshine", "9", onGroup<parseRmkSunshine>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sunshineDur, m.sunSensorOut); }},
    {"parseRmkHourlyPrecip", "P", onList<parseRmkHourlyPrecip>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hourlyPrecip); }},
    {"parseRmkPrecip3or6Hr", "6", onGroup<parseRmkPrecip3or6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip3or6Hr, m.indeterminate3or6HrPrecip); }},
    {"parseRmkPrecip24Hr", "7", onGroup<parseRmkPrecip24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip24Hr); }},
    {"parseRmkTempTenths", "T", onGroup<parseRmkTempTenths>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tempTenths, m.dewPtTenths); }},
    {"parseRmkMaxTemp6Hr", "1", onGroup<parseRmkMaxTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.maxTemp); }},
    {"parseRmkMinTemp6Hr", "2", onGroup<parseRmkMinTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minTemp); }},
    {"parseRmkMaxMinTemp24Hr", "4", onGroup<parseRmkMaxMinTemp24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.max24HrTemp, m.min24HrTemp); }},
    {"parseRmkPressureTendency", "5", onGroup<parseRmkPressureTendency>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.charPressTend, m.pressTend); }},
    {"parseRmkPwino", "P", onGroup<parseRmkPwino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pwino); }},
    {"parseRmkFzrano", "F", onGroup<parseRmkFzrano>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.fzrano); }},
    {"parseRmkTsno", "T", onGroup<parseRmkTsno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsno); }},
    {"parseRmkMaintIndicator", "$", onGroup<parseRmkMaintIndicator>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dollarSign); }},
    {"parseRmkRvrno", "R", onGroup<parseRmkRvrno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.rvrNo); }},
    {"parseRmkPno", "P", onGroup<parseRmkPno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pno); }},
    {"parseRmkVisno", "V", onList<parseRmkVisno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.visno, m.visnoLoc); }},
    {"parseRmkChino", "C", onList<parseRmkChino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.chino, m.chinoLoc); }},
    {"parseRmkDvr", "D", onGroup<parseRmkDvr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dvr.vrblVisRange, m.dvr.belowMinDvr, m.dvr.aboveMaxDvr, m.dvr.visRange,
            m.dvr.maxVisRange, m.dvr.minVisRange); }},
};
// clang-format on

constexpr std::size_t kDecoderCount = std::size(kRemarkDecoders);
static_assert(kDecoderCount == 48);

// A set of decoders, bit D for row D.
using DecoderSet = std::uint64_t;
static_assert(kDecoderCount <= 64);

// The decoders that have accepted a group before: a further acceptance resets.
using Accepted = DecoderSet;

// For each first character of a group, the decoders that can act on it.
constexpr std::array<DecoderSet, 256> kDecodersByFirstByte = [] {
  std::array<DecoderSet, 256> table{};
  for (std::size_t d = 0; d < kDecoderCount; ++d) {
    for (const char c : kRemarkDecoders[d].firstBytes) {
      table[static_cast<unsigned char>(c)] |= DecoderSet{1} << d;
    }
  }
  return table;
}();

// Every decoder refuses a missing group without touching anything.
DecoderSet candidatesAt(const GroupList& groups, int index) {
  if (index < 0 || index >= groups.count) return 0;
  const std::string_view g = groups.items[index];
  return g.empty() ? 0 : kDecodersByFirstByte[static_cast<unsigned char>(g[0])];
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

// The decoders in their order until one accepts. Only the rows whose first-character
// set holds the group's first character are visited, lowest row first, so the order is
// the table's. The index is taken afresh for each decoder: one that moved past a
// keyword and refused hands the group behind it to the rows after it, which are then
// picked by that group's first character.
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
