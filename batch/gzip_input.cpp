#include "batch/gzip_input.h"

#include <zlib.h>

#include <climits>
#include <cstring>
#include <new>

namespace skyglean::batch {

// Compressed bytes are read in blocks as big as a chunk of text: a file of reports
// inflates to some ten times its size, so one block gives several chunks.
constexpr std::size_t kCompressedBlock = 32 * 1024;

struct GzipState {
  z_stream z{};
  unsigned char in[kCompressedBlock];
  bool begun = false;       // inflateInit2 was called
  bool inMember = false;    // inside a member: its end has not come yet
  bool inputEnded = false;  // the compressed input has no more bytes
  bool failed = false;      // a fault was given: nothing more comes

  GzipState() = default;
  GzipState(const GzipState&) = delete;
  GzipState& operator=(const GzipState&) = delete;
  ~GzipState() {
    if (begun) inflateEnd(&z);
  }
};

void GzipStateDelete::operator()(GzipState* s) const noexcept { delete s; }

void startGzip(GzipInput& g) { g.state.reset(new GzipState); }

char* compressedRoom(GzipInput& g, std::size_t& room) {
  GzipState& s = *g.state;
  // What is left unread moves to the front first.
  if (s.z.avail_in > 0 && s.z.next_in != s.in) std::memmove(s.in, s.z.next_in, s.z.avail_in);
  s.z.next_in = s.in;
  room = kCompressedBlock - s.z.avail_in;
  return reinterpret_cast<char*>(s.in + s.z.avail_in);
}

void compressedAdded(GzipInput& g, std::size_t n) { g.state->z.avail_in += static_cast<uInt>(n); }

void compressedEnded(GzipInput& g) { g.state->inputEnded = true; }

bool hasPending(const GzipInput& g) {
  const GzipState& s = *g.state;
  return s.failed || s.z.avail_in > 0 || s.inputEnded;
}

GzipStatus inflateSome(GzipInput& g, char* out, std::size_t want, std::size_t& n,
                       const char*& detail) {
  GzipState& s = *g.state;
  n = 0;
  detail = "";
  if (s.failed) return GzipStatus::Text;  // the fault was said once; the input ends there
  const auto fail = [&](GzipStatus status) {
    s.failed = true;
    if (s.z.msg != nullptr) detail = s.z.msg;
    return status;
  };
  while (n == 0) {
    if (s.z.avail_in == 0) {
      if (!s.inputEnded) return GzipStatus::NeedInput;
      // The end of the input: after a whole member it is the end of the text.
      return s.inMember ? fail(GzipStatus::Truncated) : GzipStatus::Text;
    }
    if (!s.inMember) {
      // A member begins (the first, or one after another): gzip's wrapper only.
      const int rc = s.begun ? inflateReset(&s.z) : inflateInit2(&s.z, 16 + MAX_WBITS);
      if (rc == Z_MEM_ERROR) throw std::bad_alloc();
      if (rc != Z_OK) return fail(GzipStatus::Corrupt);
      s.begun = s.inMember = true;
    }
    s.z.next_out = reinterpret_cast<Bytef*>(out);
    s.z.avail_out = static_cast<uInt>(want < UINT_MAX ? want : UINT_MAX);
    const uInt before = s.z.avail_in;
    const int rc = inflate(&s.z, Z_NO_FLUSH);
    n = static_cast<std::size_t>(reinterpret_cast<char*>(s.z.next_out) - out);
    switch (rc) {
      case Z_OK: break;
      case Z_STREAM_END: s.inMember = false; break;
      case Z_BUF_ERROR: break;  // no progress possible: more input is needed (or room)
      case Z_MEM_ERROR: throw std::bad_alloc();
      default: return fail(GzipStatus::Corrupt);  // Z_DATA_ERROR, Z_NEED_DICT, ...
    }
    // Input left and nothing taken from it nor given: zlib cannot go on with it.
    if (n == 0 && s.z.avail_in > 0 && s.z.avail_in == before && rc != Z_STREAM_END)
      return fail(GzipStatus::Corrupt);
  }
  return GzipStatus::Text;
}

}  // namespace skyglean::batch
