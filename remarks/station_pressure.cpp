// The pressure at the aerodrome (QFE753, QFE693/0924, QFE1008) and an altimeter
// setting repeated in the remarks (A2991, Q1022).
#include <string_view>

#include "body/decoders.h"
#include "lex/numeric.h"
#include "remarks/decoders.h"

namespace skyglean {

namespace {

// Three figures of QFE are millimetres of mercury where the report code uses them,
// but some stations give hectopascals in the same three figures (QFE989). 800 mm of
// mercury (1067 hPa) is more than any aerodrome reads, so from 800 on the figures are
// hectopascals.
constexpr int kLeastHpaInThreeFigures = 800;
constexpr std::size_t kMmHgFigures = 3;
constexpr std::size_t kHpaFigures = 4;

}  // namespace

bool parseRmkQfe(std::string_view group, DecodedMetar& m, int& index) {
  if (!group.starts_with(kQfeLead)) return false;
  std::string_view value = group.substr(kQfeLead.size());
  // The hectopascals after the slash, if any.
  std::string_view hpa;
  if (const std::size_t slash = findChar(value, '/'); slash != std::string_view::npos) {
    hpa = value.substr(slash + 1);
    value = value.substr(0, slash);
    if (!isFigures(hpa, kHpaFigures)) return false;
  }
  const bool threeWhole = isFigures(value, kMmHgFigures);
  if (hpa.empty() && (isFigures(value, kHpaFigures) ||
                      (threeWhole && threeFigures(value) >= kLeastHpaInThreeFigures))) {
    m.qfeHpa = decimalValue(value);
    ++index;
    return true;
  }
  const int tenths = threeWhole ? threeFigures(value) * 10 : tenthsOf(value, kMmHgFigures);
  if (tenths < 0 || tenths >= kLeastHpaInThreeFigures * 10) return false;
  m.qfeMmHg = static_cast<float>(tenths / 10.0);
  if (!hpa.empty()) m.qfeHpa = decimalValue(hpa);
  ++index;
  return true;
}

namespace {

// The letter and exactly four figures.
bool settingOf(std::string_view group, char lead, int& value) {
  if (group.empty() || group[0] != lead || !isFigures(group.substr(1), 4)) return false;
  value = decimalValue(group.substr(1));
  return true;
}

}  // namespace

bool parseRmkAltInHg(std::string_view group, DecodedMetar& m, int& index) {
  int hundredths = 0;
  if (!settingOf(group, kInchesLead, hundredths)) return false;
  m.rmkAltInHg = static_cast<float>(hundredths / 100.0);
  ++index;
  return true;
}

bool parseRmkAltHpa(std::string_view group, DecodedMetar& m, int& index) {
  int hpa = 0;
  if (!settingOf(group, kHectopascalsLead, hpa)) return false;
  m.rmkAltHpa = hpa;
  ++index;
  return true;
}

}  // namespace skyglean
