#include "body/decoders.h"

namespace skyglean {

bool parseReportType(std::string_view, DecodedMetar&, int&) { return false; }

bool parseStationId(std::string_view, DecodedMetar&, int&) { return false; }

bool parseNil(std::string_view, DecodedMetar&, int&) { return false; }

bool parseAuto(std::string_view, DecodedMetar&, int&) { return false; }

bool parseCor(std::string_view, DecodedMetar&, int&) { return false; }

bool parseObsTime(std::string_view, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
