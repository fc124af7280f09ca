#include "support/test_support.h"

#include "body/dcd_metar.h"
#include "print/print.h"

namespace skyglean::test {

GroupFixture::GroupFixture(std::string text) : line(std::move(text)) { splitGroups(line, list); }

DecodedMetar blankRecord() {
  DecodedMetar m;
  initDecodedMetar(m);
  return m;
}

std::string decodeAndFormat(std::string_view line) {
  DecodedMetar m;
  if (DcdMETAR(line, m) != kDecodeOk) return {};
  return formatDcdMETAR(m);
}

}  // namespace skyglean::test
