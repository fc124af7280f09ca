// gzip-compressed input, inflated as it is read: archives are kept compressed, and a
// file of reports shrinks to a tenth. Members written one after another (as `cat a.gz
// b.gz` makes them) are read as one text, as gzip itself reads them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace skyglean::batch {

// The two bytes every gzip member begins with.
inline constexpr unsigned char kGzipMagic[2] = {0x1f, 0x8b};

struct GzipState;  // zlib's stream and the compressed bytes read for it
struct GzipStateDelete {
  void operator()(GzipState* s) const noexcept;
};

// Empty (no state) for an input that is not compressed.
struct GzipInput {
  std::unique_ptr<GzipState, GzipStateDelete> state;
};

// Makes `g` ready for the first member.
void startGzip(GzipInput& g);

// What a call gave besides the text.
enum class GzipStatus {
  Text,       // text, or the end of the input (0 bytes)
  NeedInput,  // every compressed byte read so far is used: feed more
  Corrupt,    // the data is not gzip, or its check failed
  Truncated,  // the input ended inside a member
};

// Compressed bytes to inflate next: room for them, then how many were put there.
char* compressedRoom(GzipInput& g, std::size_t& room);
void compressedAdded(GzipInput& g, std::size_t n);
// The compressed input has ended (read returned 0).
void compressedEnded(GzipInput& g);
// True when bytes already read may still give text without reading more.
bool hasPending(const GzipInput& g);

// Inflates into `out`, at most `want` bytes; `n` is how many came. A fault is said in
// `detail` (zlib's own words, or empty).
GzipStatus inflateSome(GzipInput& g, char* out, std::size_t want, std::size_t& n,
                       const char*& detail);

}  // namespace skyglean::batch
