// Arbitrary bytes as one report line: decoding must end with 0 or 12, never touch
// memory outside its buffers, and the print-out, whether formatted into a string,
// into a short caller buffer or written to a stream, must be the same bytes and of
// the printer's shape. A record full of garbage before the decode must make no
// difference, nor must the line's own end after a NUL byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/printout_check.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "finding: %s %s\n", what, detail.c_str());
  std::abort();
}

// The print-out written through a stream into memory. The buffer is kept between
// runs: a fresh 32 KiB allocation per input would cost more than the decode.
std::string printedToMemory(const skyglean::DecodedMetar& m) {
  static std::vector<char> buf(skyglean::kMaxPrintout + 1);
  std::FILE* f = fmemopen(buf.data(), buf.size(), "w");
  if (f == nullptr) fail("fmemopen failed");
  skyglean::PrintDcdMETAR(m, f);
  const long n = std::ftell(f);
  std::fclose(f);
  if (n < 0) fail("ftell failed");
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skyglean;
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  DecodedMetar fresh;
  const int rc = DcdMETAR(line, fresh);
  if (rc != kDecodeOk && rc != kNoStation) fail("unexpected return", std::to_string(rc));

  DecodedMetar dirty;
  std::memset(static_cast<void*>(&dirty), 0xA5, sizeof dirty);
  const std::string cstring(line.substr(0, line.find('\0')));
  if (DcdMETAR(cstring.c_str(), dirty) != rc) fail("C-string decode differs");
  if (rc != kDecodeOk) return 0;

  const std::string out = formatDcdMETAR(fresh);
  if (formatDcdMETAR(dirty) != out) fail("decode into a used record differs");
  const std::string fault = check::printoutFault(out);
  if (!fault.empty()) fail("print-out", fault);

  if (printedToMemory(fresh) != out) fail("PrintDcdMETAR differs from formatDcdMETAR");

  // A short buffer gets the beginning, terminated, and the whole length.
  char small[97];
  const std::size_t cap = 1 + size % sizeof small;
  if (formatDcdMETAR(fresh, small, cap) != out.size()) fail("length differs in a short buffer");
  if (std::string_view(small) != std::string_view(out).substr(0, cap - 1))
    fail("short buffer holds other text");
  return 0;
}
