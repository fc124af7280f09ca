#include "record/decoded_metar.h"

namespace skyglean {

namespace {

// The blank record is built once, by the compiler: every decode starts with one copy
// of it instead of clearing the record and setting some hundred fields one by one.
constexpr DecodedMetar blankRecord() noexcept {
  // Zero covers every text, flag and character; the numbers are set after.
  DecodedMetar m{};

  forEachIntField(m, [](int& v) { v = MAXINT; });

  forEachFloatField(m, [](float& v) { v = MISSING_FLOAT; });
  m.altInHg = MISSING_DOUBLE;

  for (auto& r : m.rvr) r.visRange = r.maxVisRange = r.minVisRange = MAXINT;
  m.dvr.visRange = m.dvr.maxVisRange = m.dvr.minVisRange = MAXINT;
  for (auto& w : m.recentWx) w.begHour = w.begMinute = w.endHour = w.endMinute = MAXINT;
  for (auto& c : m.cloudGroup) c.cloudHgtMeters = MAXINT;
  return m;
}

// Static storage: its padding is zero as well, so a copy equals a cleared record byte
// for byte.
constexpr DecodedMetar kBlankRecord = blankRecord();

}  // namespace

void initDecodedMetar(DecodedMetar& m) noexcept { std::memcpy(&m, &kBlankRecord, sizeof m); }

}  // namespace skyglean
