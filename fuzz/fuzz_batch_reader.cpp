// The batch decoder's reader across its chunk edges: the first two bytes choose the
// chunk size (1 to 64) and the line limit (0 to 79), the third how the input is read
// (its lowest bit: as a regular file or as a pipe; the next two: as it is, compressed
// with gzip in one member or two, or compressed and cut short; the five above: where
// the members are split or the data cut, in 32nds), and the rest is the input. Every
// line must come whole, in order, with its number and the date of a date line before
// it, a line past the limit named and left out, and the memory held bounded
// (fuzz/batch_reader_check.h). Input that is gzip data of its own is inflated as it
// stands, so the mutations reach corrupt compressed data too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/batch_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const skyglean::check::ReaderRun run{1u + data[0] % 64u, data[1] % 80u, (data[2] & 1) == 0,
                                       static_cast<skyglean::check::Form>((data[2] >> 1) & 3),
                                       static_cast<unsigned>(data[2] >> 3)};
  const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::string fault = skyglean::check::readerFault(input, run);
  if (!fault.empty()) {
    std::fprintf(stderr, "finding: %s (chunk %zu, limit %zu)\n", fault.c_str(), run.chunkBytes,
                 run.maxLineBytes);
    std::abort();
  }
  return 0;
}
