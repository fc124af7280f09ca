// The remarks walk: every group after "RMK" is offered to the remark decoders in one
// fixed order until one accepts. A remark kind accepted twice is discarded whole.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "lex/numeric.h"
#include "remarks/decoders.h"
#include "remarks/remark_filter.h"
#include "remarks/remark_table.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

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

// The character classes of the filters.
constexpr ByteSet kDigits = bytesWhere(isDigit);
constexpr ByteSet kSignFigures = bytesWhere(isSignFigure);
constexpr ByteSet kSignOrMissing = bytesWhere(isSignOrMissing);
// 6RRRR and 7RRRR: figures, or the indeterminate amount.
constexpr ByteSet kAmountFigures = kDigits | byteSet(kIndeterminateAmount[0]);

// clang-format off
constexpr RemarkDecoder kRemarkDecoders[] = {
    {"parseRmkTornadic", beginsWithAny(kTornadicKeywords) | beginsWith(kFunnelKeyword), onList<parseRmkTornadic>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tornadicType, m.tornadicLoc, m.tornadicDir, m.tornadicMovDir, m.tornadicDistance,
            m.tornadicBegHour, m.tornadicBegMinute, m.tornadicEndHour, m.tornadicEndMinute); }},
    {"parseRmkAutoStationType", beginsWithAny(kStationTypes), onGroup<parseRmkAutoStationType>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.autoIndicator); }},
    {"parseRmkPeakWind", beginsWith(kPeakWindKeyword), onList<parseRmkPeakWind>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pkWndDir, m.pkWndSpeed, m.pkWndHour, m.pkWndMinute); }},
    {"parseRmkWindShift", beginsWith(kWindShiftKeyword), onList<parseRmkWindShift>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.wshftHour, m.wshftMinute, m.wshftFropa); }},
    {"parseRmkTowerVsby", beginsWith(kTowerKeyword), onList<parseRmkTowerVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.towerVsby); }},
    {"parseRmkSurfaceVsby", beginsWith(kSurfaceKeyword), onList<parseRmkSurfaceVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.surfaceVsby); }},
    {"parseRmkVariableVsby", beginsWith(kVisibilityKeyword), onList<parseRmkVariableVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minVsbyVar, m.maxVsbyVar); }},
    {"parseRmkVsby2ndSite", beginsWith(kVisibilityKeyword), onList<parseRmkVsby2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vsby2ndSite, m.vsby2ndSiteLoc); }},
    {"parseRmkLightning", beginsWith(kLightningLead) | beginsWith(kVicinityThunderstorm), onList<parseRmkLightning>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.ocnlLtg, m.frqLtg, m.cnsLtg, m.cgLtg, m.icLtg, m.ccLtg, m.caLtg, m.dsntLtg,
            m.apLtg, m.vcyStnLtg, m.ovhdLtg, m.ltgWithin5to10, m.lightningDir); }},
    {"parseRmkTsLocation", beginsWith(kThunderstormKeyword), onList<parseRmkTsLocation>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsLoc, m.tsMove); }},
    {"parseRmkBeginEndWx", beginsWithAny(recentWxCodes), beginEndWx, Booking::BeginEndWx, noReset},
    {"parseRmkVariableCeiling", beginsWith(kCeilingKeyword), onList<parseRmkVariableCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minCeilVar, m.maxCeilVar); }},
    {"parseRmkCig2ndSite", beginsWith(kCeilingKeyword), onList<parseRmkCig2ndSite>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cig2ndSiteHgt, m.cig2ndSiteLoc); }},
    {"parseRmkPresfr", beginsWith(kPresfrKeyword), onGroup<parseRmkPresfr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presfr); }},
    {"parseRmkPresrr", beginsWith(kPresrrKeyword), onGroup<parseRmkPresrr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.presrr); }},
    {"parseRmkSeaLevelPressure", beginsWith(kSlpNoKeyword) | beginsWith(kSlpLead), onList<parseRmkSeaLevelPressure>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.slp, m.slpNo); }},
    {"parseRmkPartialObscuration", beginsWithAny(kPartialObscurationForms), partialObscuration, Booking::PartialObscuration, noReset},
    {"parseRmkSectorVsby", beginsWith(kVisibilityKeyword), onList<parseRmkSectorVsby>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sectorVsby, m.sectorVsbyDir); }},
    {"parseRmkHail", beginsWith(kHailKeyword) | beginsWith(kSmallHailKeyword), onList<parseRmkHail>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hailSize, m.hail); }},
    {"parseRmkVirga", beginsWith(kVirgaKeyword), onList<parseRmkVirga>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.virga, m.virgaDir); }},
    {"parseRmkSfcObscuration", beginsWith(kSfcObscurationLead), onGroup<parseRmkSfcObscuration>, Booking::Counted, [](DecodedMetar& m) {
       for (auto& entry : m.sfcObscuration) miss(entry);
       miss(m.sfcObscurOktas); }},
    {"parseRmkCeiling", beginsWith(kCeilingKeyword), onGroup<parseRmkCeiling>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.cigNo, m.ceiling, m.estimatedCeiling); }},
    {"parseRmkVrbSkyCond", beginsWithAny(kSkyCoverCodes), onList<parseRmkVrbSkyCond>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.vrbSkyBelow, m.vrbSkyAbove, m.vrbSkyLayerHgt); }},
    {"parseRmkObscurAloft", beginsWithAny(obscurationPhenomena), onList<parseRmkObscurAloft>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.obscurAloftPhenom, m.obscurAloftSkyCond, m.obscurAloftHgt); }},
    {"parseRmkNoSpeci", beginsWith(kNoSpeciKeyword), onGroup<parseRmkNoSpeci>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.noSpeci); }},
    {"parseRmkLast", beginsWith(kLastKeyword), onGroup<parseRmkLast>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.last); }},
    {"parseRmkSynopticCloud", beginsWith(kSynopticCloudLead), onGroup<parseRmkSynopticCloud>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.synopticCloudGroup, m.cloudLow, m.cloudMedium, m.cloudHigh); }},
    {"parseRmkSnowIncrease", beginsWith(kSnowIncreaseKeyword), onList<parseRmkSnowIncrease>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowIncr, m.snowIncrTotal); }},
    {"parseRmkSnowDepth", beginsWith(kSnowDepthLead), onGroup<parseRmkSnowDepth>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.snowDepthGroup, m.snowDepth); }},
    {"parseRmkWaterEquivSnow", beginsWith(kWaterEquivSnowLead), onGroup<parseRmkWaterEquivSnow>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.waterEquivSnow); }},
    {"parseRmkSunshine", beginsWith(kSunshineLead), onGroup<parseRmkSunshine>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.sunshineDur, m.sunSensorOut); }},
    {"parseRmkHourlyPrecip", leadThen(kHourlyPrecipLead[0], kDigits), onList<parseRmkHourlyPrecip>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.hourlyPrecip); }},
    {"parseRmkPrecip3or6Hr", leadThen(kPrecip3or6HrLead, kAmountFigures), onGroup<parseRmkPrecip3or6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip3or6Hr, m.indeterminate3or6HrPrecip); }},
    {"parseRmkPrecip24Hr", leadThen(kPrecip24HrLead, kAmountFigures), onGroup<parseRmkPrecip24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.precip24Hr); }},
    {"parseRmkTempTenths", leadThen(kTempTenthsLead, kSignFigures), onGroup<parseRmkTempTenths>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tempTenths, m.dewPtTenths); }},
    {"parseRmkMaxTemp6Hr", leadThen(kMaxTemp6HrLead, kSignOrMissing), onGroup<parseRmkMaxTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.maxTemp); }},
    {"parseRmkMinTemp6Hr", leadThen(kMinTemp6HrLead, kSignOrMissing), onGroup<parseRmkMinTemp6Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.minTemp); }},
    {"parseRmkMaxMinTemp24Hr", leadThen(kMaxMinTemp24HrLead, kSignOrMissing), onGroup<parseRmkMaxMinTemp24Hr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.max24HrTemp, m.min24HrTemp); }},
    {"parseRmkPressureTendency", leadThen(kPressureTendencyLead, kAnyByte), onGroup<parseRmkPressureTendency>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.charPressTend, m.pressTend); }},
    {"parseRmkPwino", beginsWith(kPwinoKeyword), onGroup<parseRmkPwino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pwino); }},
    {"parseRmkFzrano", beginsWith(kFzranoKeyword), onGroup<parseRmkFzrano>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.fzrano); }},
    {"parseRmkTsno", beginsWith(kTsnoKeyword), onGroup<parseRmkTsno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.tsno); }},
    {"parseRmkMaintIndicator", beginsWith(kMaintenanceKeyword), onGroup<parseRmkMaintIndicator>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dollarSign); }},
    {"parseRmkRvrno", beginsWith(kRvrnoKeyword), onGroup<parseRmkRvrno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.rvrNo); }},
    {"parseRmkPno", beginsWith(kPnoKeyword), onGroup<parseRmkPno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.pno); }},
    {"parseRmkVisno", beginsWith(kVisnoKeyword), onList<parseRmkVisno>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.visno, m.visnoLoc); }},
    {"parseRmkChino", beginsWith(kChinoKeyword), onList<parseRmkChino>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.chino, m.chinoLoc); }},
    {"parseRmkDvr", beginsWith(kDvrLead), onGroup<parseRmkDvr>, Booking::Counted, [](DecodedMetar& m) {
       miss(m.dvr.vrblVisRange, m.dvr.belowMinDvr, m.dvr.aboveMaxDvr, m.dvr.visRange,
            m.dvr.maxVisRange, m.dvr.minVisRange); }},
};
// clang-format on

constexpr std::size_t kDecoderCount = std::size(kRemarkDecoders);
static_assert(kDecoderCount == 48);
static_assert(kDecoderCount <= 64, "a row is one bit of a DecoderSet");

// The decoders that have accepted a group before: a further acceptance resets.
using Accepted = DecoderSet;

// For each character, the rows whose filters let it through in first place, or in
// second place.
template <ByteSet RemarkFilter::*Place>
constexpr std::array<DecoderSet, 256> kDecodersByByte = [] {
  std::array<DecoderSet, 256> table{};
  for (std::size_t d = 0; d < kDecoderCount; ++d) {
    for (int b = 0; b < 256; ++b) {
      if ((kRemarkDecoders[d].filter.*Place).has(static_cast<char>(b))) {
        table[static_cast<std::size_t>(b)] |= DecoderSet{1} << d;
      }
    }
  }
  return table;
}();

// The rows that can act on `g`, by its first two characters (a one-character group by
// its only one). Every decoder refuses a missing group without touching anything.
DecoderSet candidatesOf(std::string_view g) {
  if (g.empty()) return 0;
  DecoderSet set = kDecodersByByte<&RemarkFilter::first>[static_cast<unsigned char>(g[0])];
  if (g.size() > 1) set &= kDecodersByByte<&RemarkFilter::second>[static_cast<unsigned char>(g[1])];
  return set;
}

DecoderSet candidatesAt(const GroupList& groups, int index) {
  if (index < 0 || index >= groups.count) return 0;
  return candidatesOf(groups.items[index]);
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

// The decoders in their order until one accepts. Only the rows whose filters let the
// group's first two characters through are visited, lowest row first, so the order is the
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

std::span<const RemarkDecoder> remarkDecoders() noexcept { return kRemarkDecoders; }

DecoderSet remarkCandidates(std::string_view group) noexcept { return candidatesOf(group); }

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
