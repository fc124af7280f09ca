// The remarks walk: every group after "RMK" is offered to the remark decoders in one
// fixed order until one accepts. A remark kind accepted twice is discarded whole.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "body/decoders.h"
#include "lex/group_filter.h"
#include "lex/numeric.h"
#include "record/fields.h"
#include "remarks/decoders.h"
#include "remarks/remark_table.h"
#include "remarks/weather_codes.h"

namespace skyglean {

namespace {

// The remark decoders' own signatures, called as the walk calls a decoder.
template <bool (*F)(Groups, DecodedMetar&, int&)>
bool onList(Groups g, DecodedMetar& m, int& index, int& /*entry*/) {
  return F(g, m, index);
}

template <bool (*F)(std::string_view, DecodedMetar&, int&)>
bool onGroup(Groups g, DecodedMetar& m, int& index, int& /*entry*/) {
  return F(g[0], m, index);
}

bool beginEndWx(Groups g, DecodedMetar& m, int& /*index*/, int& entry) {
  return parseRmkBeginEndWx(g, m, entry);
}

bool partialObscuration(Groups g, DecodedMetar& m, int& index, int& entry) {
  return parseRmkPartialObscuration(g, m, entry, index);
}

// The character classes of the filters.
constexpr ByteSet kDigits = bytesWhere(isDigit);
constexpr ByteSet kSignFigures = bytesWhere(isSignFigure);
constexpr ByteSet kSignOrMissing = bytesWhere(isSignOrMissing);
// 6RRRR and 7RRRR: figures, or the indeterminate amount.
constexpr ByteSet kAmountFigures = kDigits | byteSet(kIndeterminateAmount[0]);

// A layer of eighths, cloud type and height (1CU010, 1TCU020).
constexpr GroupFilter kOktasLayer{
    bytesWhere([](char c) { return c >= kFewestLayerOktas && c <= kMostLayerOktas; }),
    beginsWithAny(kCloudTypes).first, kMinOktasLayerLength, kMaxOktasLayerLength};

// clang-format off
constexpr RemarkDecoder kRemarkDecoders[] = {
    {Remark::Tornadic, beginsWithAny(kTornadicKeywords) | beginsWith(kFunnelKeyword), onList<parseRmkTornadic>},
    {Remark::AutoStationType, beginsWithAny(kStationTypes), onGroup<parseRmkAutoStationType>},
    {Remark::PeakWind, beginsWith(kPeakWindKeyword), onList<parseRmkPeakWind>},
    {Remark::WindShift, beginsWith(kWindShiftKeyword), onList<parseRmkWindShift>},
    {Remark::TowerVsby, beginsWith(kTowerKeyword), onList<parseRmkTowerVsby>},
    {Remark::SurfaceVsby, beginsWith(kSurfaceKeyword), onList<parseRmkSurfaceVsby>},
    {Remark::VariableVsby, beginsWith(kVisibilityKeyword), onList<parseRmkVariableVsby>},
    {Remark::Vsby2ndSite, beginsWith(kVisibilityKeyword), onList<parseRmkVsby2ndSite>},
    {Remark::Lightning, beginsWith(kLightningLead) | beginsWith(kVicinityThunderstorm), onList<parseRmkLightning>},
    {Remark::TsLocation, beginsWith(kThunderstormKeyword), onList<parseRmkTsLocation>},
    {Remark::None, beginsWithAny(recentWxCodes), beginEndWx, Booking::BeginEndWx},
    {Remark::VariableCeiling, beginsWith(kCeilingKeyword), onList<parseRmkVariableCeiling>},
    {Remark::Cig2ndSite, beginsWith(kCeilingKeyword), onList<parseRmkCig2ndSite>},
    {Remark::Presfr, beginsWith(kPresfrKeyword), parseRmkPresfr},
    {Remark::Presrr, beginsWith(kPresrrKeyword), parseRmkPresrr},
    {Remark::SeaLevelPressure, beginsWith(kSlpNoKeyword) | beginsWith(kSlpLead), onList<parseRmkSeaLevelPressure>},
    {Remark::None, beginsWithAny(kPartialObscurationForms), partialObscuration, Booking::PartialObscuration},
    {Remark::SectorVsby, beginsWith(kVisibilityKeyword), onList<parseRmkSectorVsby>},
    {Remark::Hail, beginsWith(kHailKeyword) | beginsWith(kSmallHailKeyword), onList<parseRmkHail>},
    {Remark::Virga, beginsWith(kVirgaKeyword), onList<parseRmkVirga>},
    {Remark::SfcObscuration, beginsWith(kSfcObscurationLead), onGroup<parseRmkSfcObscuration>},
    {Remark::Ceiling, beginsWith(kCeilingKeyword), onGroup<parseRmkCeiling>},
    {Remark::VrbSkyCond, beginsWithAny(kSkyCoverCodes), onList<parseRmkVrbSkyCond>},
    {Remark::ObscurAloft, beginsWithAny(obscurationPhenomena), onList<parseRmkObscurAloft>},
    {Remark::NoSpeci, beginsWith(kNoSpeciKeyword), parseRmkNoSpeci},
    {Remark::Last, beginsWith(kLastKeyword), parseRmkLast},
    {Remark::SynopticCloud, beginsWith(kSynopticCloudLead), onGroup<parseRmkSynopticCloud>},
    {Remark::SnowIncrease, beginsWith(kSnowIncreaseKeyword), onList<parseRmkSnowIncrease>},
    {Remark::SnowDepth, beginsWith(kSnowDepthLead), onGroup<parseRmkSnowDepth>},
    {Remark::WaterEquivSnow, beginsWith(kWaterEquivSnowLead), onGroup<parseRmkWaterEquivSnow>},
    {Remark::Sunshine, beginsWith(kSunshineLead), onGroup<parseRmkSunshine>},
    {Remark::HourlyPrecip, leadThen(kHourlyPrecipLead[0], kDigits), onList<parseRmkHourlyPrecip>},
    {Remark::Precip3or6Hr, leadThen(kPrecip3or6HrLead, kAmountFigures), onGroup<parseRmkPrecip3or6Hr>},
    {Remark::Precip24Hr, leadThen(kPrecip24HrLead, kAmountFigures), onGroup<parseRmkPrecip24Hr>},
    {Remark::TempTenths, leadThen(kTempTenthsLead, kSignFigures), onGroup<parseRmkTempTenths>},
    {Remark::MaxTemp6Hr, leadThen(kMaxTemp6HrLead, kSignOrMissing), onGroup<parseRmkMaxTemp6Hr>},
    {Remark::MinTemp6Hr, leadThen(kMinTemp6HrLead, kSignOrMissing), onGroup<parseRmkMinTemp6Hr>},
    {Remark::MaxMinTemp24Hr, leadThen(kMaxMinTemp24HrLead, kSignOrMissing), onGroup<parseRmkMaxMinTemp24Hr>},
    {Remark::PressureTendency, leadThen(kPressureTendencyLead, kAnyByte), onGroup<parseRmkPressureTendency>},
    {Remark::Pwino, beginsWith(kPwinoKeyword), parseRmkPwino},
    {Remark::Fzrano, beginsWith(kFzranoKeyword), parseRmkFzrano},
    {Remark::Tsno, beginsWith(kTsnoKeyword), parseRmkTsno},
    {Remark::MaintIndicator, beginsWith(kMaintenanceKeyword), parseRmkMaintIndicator},
    {Remark::Rvrno, beginsWith(kRvrnoKeyword), parseRmkRvrno},
    {Remark::Pno, beginsWith(kPnoKeyword), parseRmkPno},
    {Remark::Visno, beginsWith(kVisnoKeyword), onList<parseRmkVisno>},
    {Remark::Chino, beginsWith(kChinoKeyword), onList<parseRmkChino>},
    // Remarks the print-out does not show.
    {Remark::None, beginsWithAny(kCloudTypes) | beginsWithAny(recentWxCodes), parseRmkCloudOktas, Booking::CloudOktas},
    {Remark::None, kOktasLayer, parseRmkCloudLayerOktas, Booking::CloudOktas},
    {Remark::Qfe, beginsWith(kQfeLead), onGroup<parseRmkQfe>},
    {Remark::RmkAltInHg, leadThen(kInchesLead, kDigits), onGroup<parseRmkAltInHg>},
    {Remark::RmkAltHpa, leadThen(kHectopascalsLead, kDigits), onGroup<parseRmkAltHpa>},
    {Remark::IceAccretion1Hr, beginsWith(kIceAccretion1HrLead), onGroup<parseRmkIceAccretion1Hr>},
    {Remark::IceAccretion3Hr, beginsWith(kIceAccretion3HrLead), onGroup<parseRmkIceAccretion3Hr>},
    {Remark::IceAccretion6Hr, beginsWith(kIceAccretion6HrLead), onGroup<parseRmkIceAccretion6Hr>},
    {Remark::PrecipSinceLast, beginsWith(kPrecipSinceLastLead), onGroup<parseRmkPrecipSinceLast>},
    {Remark::Rainfall, leadOf(kRainfallLead, kRainfallLength, kRainfallLength), parseRainfall},
    {Remark::None, oneOf(kVicinityCloudTypes) | oneOf(recentWxCodes), parseRmkVicinity, Booking::Vicinity},
    {Remark::Dvr, beginsWith(kDvrLead), onGroup<parseRmkDvr>},
};
// clang-format on

// A counted remark accepted twice is discarded whole: the fields the field table names
// its Remark the owner of go back to missing. So every counted row owns a field, and
// no other row; no two rows share an owner; and every owner the field table names is
// a counted row's.
constexpr bool ownersAgree() {
  for (std::size_t d = 0; d < std::size(kRemarkDecoders); ++d) {
    const RemarkDecoder& row = kRemarkDecoders[d];
    if ((row.booking == Booking::Counted) != (row.owner != Remark::None)) return false;
    if (row.owner != Remark::None && !fields::ownsAny(row.owner)) return false;
    for (std::size_t e = 0; e < d; ++e) {
      if (row.owner != Remark::None && kRemarkDecoders[e].owner == row.owner) return false;
    }
  }
  bool known = true;
  const auto isCountedRow = [](Remark owner) {
    for (const RemarkDecoder& row : kRemarkDecoders) {
      if (owner == row.owner) return true;
    }
    return owner == Remark::None;
  };
  fields::forEachRow(fields::kFields,
                     [&](const auto& row) { known = known && isCountedRow(fields::ownerOf(row)); });
  return known;
}
static_assert(ownersAgree());

// The decoders that have accepted a group before: a further acceptance resets.
using Accepted = DecoderSet;

constexpr FilterIndex kRemarkIndex = filterIndex(kRemarkDecoders);

// The rows that can act on `g`, by its first two characters (a one-character group by
// its only one) and its length. Every decoder refuses a missing group without touching
// anything.
DecoderSet candidatesOf(std::string_view g) { return kRemarkIndex.rowsFor(g); }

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
    case Booking::BeginEndWx: ++walk.index; break;
    case Booking::PartialObscuration: ++walk.entryOf(Booking::PartialObscuration); break;
    case Booking::CloudOktas:
    case Booking::Vicinity: break;
    case Booking::Counted:
      if ((accepted & (DecoderSet{1} << d)) != 0) fields::resetOwnedBy(m, decoder.owner);
      accepted |= DecoderSet{1} << d;
      break;
  }
}

// The decoders in their order until one accepts. Only the rows whose filters let the
// group through are visited, lowest row first, so the order is the
// table's. The index is taken afresh for each decoder: one that moved past a keyword
// and refused hands the group behind it to the rows after it, which are then picked by
// that group's characters.
bool offerInOrder(const GroupList& groups, DecodedMetar& m, RemarkWalk& walk, Accepted& accepted) {
  int at = walk.index;
  DecoderSet rows = candidatesAt(groups, at);
  while (rows != 0) {
    const auto d = static_cast<std::size_t>(std::countr_zero(rows));
    const RemarkDecoder& decoder = kRemarkDecoders[d];
    if (decoder.decode(groupsAt(groups, walk.index), m, walk.index,
                       walk.entryOf(decoder.booking))) {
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

void DcdRemarks(const GroupList& groups, int first, DecodedMetar& m) {
  RemarkWalk walk;
  walk.index = first;
  Accepted accepted = 0;

  while (walk.index < groups.count) {
    const int passStart = walk.index;
    const bool decoded = offerInOrder(groups, m, walk, accepted);
    // An unrecognised group is skipped; and every pass moves on, whatever a decoder did.
    if (!decoded || walk.index <= passStart) ++walk.index;
  }
}

}  // namespace skyglean
