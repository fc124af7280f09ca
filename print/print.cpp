#include "print/print.h"

namespace skyglean {

std::size_t formatDcdMETAR(const DecodedMetar&, char* buf, std::size_t cap) {
  if (cap > 0) buf[0] = '\0';
  return 0;
}

std::string formatDcdMETAR(const DecodedMetar&) { return {}; }

void PrintDcdMETAR(const DecodedMetar&, std::FILE*) {}

}  // namespace skyglean
