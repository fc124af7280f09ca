// The remarks walk: every group after "RMK" is offered to the remark decoders in one
// fixed order until one accepts. A remark kind accepted twice is discarded whole.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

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

// clang-format off
constexpr RemarkDecoder kRemarkDecoders[] = {
    {"parseRmkTornadic", beginsWithAny(kTornadicKeywords) | beginsWith(kFunnelKeyword), onList<parseRmkTornadic>, Booking::Counted},
    {"parseRmkAutoStationType", beginsWithAny(kStationTypes), onGroup<parseRmkAutoStationType>, Booking::Counted},
    {"parseRmkPeakWind", beginsWith(kPeakWindKeyword), onList<parseRmkPeakWind>, Booking::Counted},
    {"parseRmkWindShift", beginsWith(kWindShiftKeyword), onList<parseRmkWindShift>, Booking::Counted},
    {"parseRmkTowerVsby", beginsWith(kTowerKeyword), onList<parseRmkTowerVsby>, Booking::Counted},
    {"parseRmkSurfaceVsby", beginsWith(kSurfaceKeyword), onList<parseRmkSurfaceVsby>, Booking::Counted},
    {"parseRmkVariableVsby", beginsWith(kVisibilityKeyword), onList<parseRmkVariableVsby>, Booking::Counted},
    {"parseRmkVsby2ndSite", beginsWith(kVisibilityKeyword), onList<parseRmkVsby2ndSite>, Booking::Counted},
    {"parseRmkLightning", beginsWith(kLightningLead) | beginsWith(kVicinityThunderstorm), onList<parseRmkLightning>, Booking::Counted},
    {"parseRmkTsLocation", beginsWith(kThunderstormKeyword), onList<parseRmkTsLocation>, Booking::Counted},
    {"parseRmkBeginEndWx", beginsWithAny(recentWxCodes), beginEndWx, Booking::BeginEndWx},
    {"parseRmkVariableCeiling", beginsWith(kCeilingKeyword), onList<parseRmkVariableCeiling>, Booking::Counted},
    {"parseRmkCig2ndSite", beginsWith(kCeilingKeyword), onList<parseRmkCig2ndSite>, Booking::Counted},
    {"parseRmkPresfr", beginsWith(kPresfrKeyword), parseRmkPresfr, Booking::Counted},
    {"parseRmkPresrr", beginsWith(kPresrrKeyword), parseRmkPresrr, Booking::Counted},
    {"parseRmkSeaLevelPressure", beginsWith(kSlpNoKeyword) | beginsWith(kSlpLead), onList<parseRmkSeaLevelPressure>, Booking::Counted},
    {"parseRmkPartialObscuration", beginsWithAny(kPartialObscurationForms), partialObscuration, Booking::PartialObscuration},
    {"parseRmkSectorVsby", beginsWith(kVisibilityKeyword), onList<parseRmkSectorVsby>, Booking::Counted},
    {"parseRmkHail", beginsWith(kHailKeyword) | beginsWith(kSmallHailKeyword), onList<parseRmkHail>, Booking::Counted},
    {"parseRmkVirga", beginsWith(kVirgaKeyword), onList<parseRmkVirga>, Booking::Counted},
    {"parseRmkSfcObscuration", beginsWith(kSfcObscurationLead), onGroup<parseRmkSfcObscuration>, Booking::Counted},
    {"parseRmkCeiling", beginsWith(kCeilingKeyword), onGroup<parseRmkCeiling>, Booking::Counted},
    {"parseRmkVrbSkyCond", beginsWithAny(kSkyCoverCodes), onList<parseRmkVrbSkyCond>, Booking::Counted},
    {"parseRmkObscurAloft", beginsWithAny(obscurationPhenomena), onList<parseRmkObscurAloft>, Booking::Counted},
    {"parseRmkNoSpeci", beginsWith(kNoSpeciKeyword), parseRmkNoSpeci, Booking::Counted},
    {"parseRmkLast", beginsWith(kLastKeyword), parseRmkLast, Booking::Counted},
    {"parseRmkSynopticCloud", beginsWith(kSynopticCloudLead), onGroup<parseRmkSynopticCloud>, Booking::Counted},
    {"parseRmkSnowIncrease", beginsWith(kSnowIncreaseKeyword), onList<parseRmkSnowIncrease>, Booking::Counted},
    {"parseRmkSnowDepth", beginsWith(kSnowDepthLead), onGroup<parseRmkSnowDepth>, Booking::Counted},
    {"parseRmkWaterEquivSnow", beginsWith(kWaterEquivSnowLead), onGroup<parseRmkWaterEquivSnow>, Booking::Counted},
    {"parseRmkSunshine", beginsWith(kSunshineLead), onGroup<parseRmkSunshine>, Booking::Counted},
    {"parseRmkHourlyPrecip", leadThen(kHourlyPrecipLead[0], kDigits), onList<parseRmkHourlyPrecip>, Booking::Counted},
    {"parseRmkPrecip3or6Hr", leadThen(kPrecip3or6HrLead, kAmountFigures), onGroup<parseRmkPrecip3or6Hr>, Booking::Counted},
    {"parseRmkPrecip24Hr", leadThen(kPrecip24HrLead, kAmountFigures), onGroup<parseRmkPrecip24Hr>, Booking::Counted},
    {"parseRmkTempTenths", leadThen(kTempTenthsLead, kSignFigures), onGroup<parseRmkTempTenths>, Booking::Counted},
    {"parseRmkMaxTemp6Hr", leadThen(kMaxTemp6HrLead, kSignOrMissing), onGroup<parseRmkMaxTemp6Hr>, Booking::Counted},
    {"parseRmkMinTemp6Hr", leadThen(kMinTemp6HrLead, kSignOrMissing), onGroup<parseRmkMinTemp6Hr>, Booking::Counted},
    {"parseRmkMaxMinTemp24Hr", leadThen(kMaxMinTemp24HrLead, kSignOrMissing), onGroup<parseRmkMaxMinTemp24Hr>, Booking::Counted},
    {"parseRmkPressureTendency", leadThen(kPressureTendencyLead, kAnyByte), onGroup<parseRmkPressureTendency>, Booking::Counted},
    {"parseRmkPwino", beginsWith(kPwinoKeyword), parseRmkPwino, Booking::Counted},
    {"parseRmkFzrano", beginsWith(kFzranoKeyword), parseRmkFzrano, Booking::Counted},
    {"parseRmkTsno", beginsWith(kTsnoKeyword), parseRmkTsno, Booking::Counted},
    {"parseRmkMaintIndicator", beginsWith(kMaintenanceKeyword), parseRmkMaintIndicator, Booking::Counted},
    {"parseRmkRvrno", beginsWith(kRvrnoKeyword), parseRmkRvrno, Booking::Counted},
    {"parseRmkPno", beginsWith(kPnoKeyword), parseRmkPno, Booking::Counted},
    {"parseRmkVisno", beginsWith(kVisnoKeyword), onList<parseRmkVisno>, Booking::Counted},
    {"parseRmkChino", beginsWith(kChinoKeyword), onList<parseRmkChino>, Booking::Counted},
    {"parseRmkDvr", beginsWith(kDvrLead), onGroup<parseRmkDvr>, Booking::Counted},
};
// clang-format on

// A counted remark accepted twice is discarded whole: the fields the field table names
// it the owner of go back to missing. So every counted row owns a field, and every
// owner the field table names is a counted row.
constexpr bool ownersAgree() {
  for (const RemarkDecoder& row : kRemarkDecoders) {
    if (row.booking == Booking::Counted && !fields::ownsAny(row.name)) return false;
  }
  bool known = true;
  const auto isCountedRow = [](std::string_view owner) {
    for (const RemarkDecoder& row : kRemarkDecoders) {
      if (row.booking == Booking::Counted && owner == row.name) return true;
    }
    return owner.empty();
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
    case Booking::BeginEndWx:
      ++walk.entryOf(Booking::BeginEndWx);
      ++walk.index;
      break;
    case Booking::PartialObscuration: ++walk.entryOf(Booking::PartialObscuration); break;
    case Booking::Counted:
      if ((accepted & (DecoderSet{1} << d)) != 0) fields::resetOwnedBy(m, decoder.name);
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
