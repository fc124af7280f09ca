#include "skyglean/decoded_metar.h"
#include "record/fields.h"

namespace skyglean {

namespace {

// The blank record is built once, by the compiler, from the field table: every decode
// starts with one copy of it instead of clearing the record and setting some hundred
// fields one by one.
constexpr DecodedMetar blankRecord() noexcept {
  DecodedMetar m{};
  fields::forEachRow(fields::kFields, [&m](const auto& row) { fields::setMissing(row, m); });
  return m;
}

// Static storage: its padding is zero as well, so a copy equals a cleared record byte
// for byte.
constexpr DecodedMetar kBlankRecord = blankRecord();

}  // namespace

void initDecodedMetar(DecodedMetar& m) noexcept { std::memcpy(&m, &kBlankRecord, sizeof m); }

}  // namespace skyglean
