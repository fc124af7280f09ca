#include "remarks/decoders.h"

namespace skyglean {

bool parseRmkNoSpeci(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkLast(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkPwino(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkFzrano(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkTsno(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkMaintIndicator(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkRvrno(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkPno(std::string_view, DecodedMetar&, int&) { return false; }

bool parseRmkVisno(Groups, DecodedMetar&, int&) { return false; }

bool parseRmkChino(Groups, DecodedMetar&, int&) { return false; }

}  // namespace skyglean
