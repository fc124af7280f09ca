#include "batch/reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace skyglean::batch {

bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

void waitUntilReady(int fd, short events) {
  pollfd p{fd, events, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

void reportError(std::string_view what, std::string_view name, int err) {
  std::fprintf(stderr, "skyglean-batch: %.*s %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(name.size()), name.data(), std::strerror(err));
}

namespace {

// True when a read would not block (always, for a regular file).
bool inputReady(const Source& s) {
  if (s.headAt < s.headSize || (s.gzip.state != nullptr && hasPending(s.gzip))) return true;
  pollfd p{s.fd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

// Waits until `s` has input, or its end; false when the run is to stop first. A pipe or
// a terminal may keep a reader waiting for as long as its writer likes.
bool awaitInput(const Source& s) {
  if (s.regular || s.stopFd < 0) return true;
  pollfd p[2] = {{s.fd, POLLIN, 0}, {s.stopFd, POLLIN, 0}};
  while (true) {
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 || p[1].revents == 0;  // a failed poll leaves the read to say why
  }
}

// What a read of the text gives besides bytes: the run is to stop, or the input is not
// text of reports (said on standard error already). -1 is a failed read, with errno.
constexpr ssize_t kStopped = -2;
constexpr ssize_t kNotText = -3;

// Reads the input's own bytes, waiting for them where the input is a pipe or a
// terminal; 0 at its end, and at every call after that.
ssize_t readRaw(Source& s, char* out, std::size_t want, std::size_t& bytesRead) {
  while (!s.rawEnded) {
    if (!awaitInput(s)) return kStopped;
    const ssize_t n = ::read(s.fd, out, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno)) {
        waitUntilReady(s.fd, POLLIN);
        continue;
      }
      return n;
    }
    if (n == 0) s.rawEnded = true;
    bytesRead += static_cast<std::size_t>(n);
    return n;
  }
  return 0;
}

void sayNotText(const Source& s, const char* what, const char* detail) {
  if (s.notText) s.notText(what, detail);
}

// The text after its start: inflated from the compressed bytes, or the bytes as read.
ssize_t readBody(Source& s, char* out, std::size_t want, std::size_t& bytesRead) {
  if (s.gzip.state == nullptr) return readRaw(s, out, want, bytesRead);
  while (true) {
    std::size_t n = 0;
    const char* detail = "";
    switch (inflateSome(s.gzip, out, want, n, detail)) {
      case GzipStatus::Text: return static_cast<ssize_t>(n);
      case GzipStatus::Corrupt: sayNotText(s, "corrupt gzip data", detail); return kNotText;
      case GzipStatus::Truncated: sayNotText(s, "gzip data cut short", detail); return kNotText;
      case GzipStatus::NeedInput: break;
    }
    std::size_t room = 0;
    char* const at = compressedRoom(s.gzip, room);
    const ssize_t got = readRaw(s, at, room, bytesRead);
    if (got < 0) return got;
    if (got == 0)
      compressedEnded(s.gzip);
    else
      compressedAdded(s.gzip, static_cast<std::size_t>(got));
  }
}

// Reads into `head` until it holds its three bytes, a line end or the end of the input:
// enough to tell gzip's magic and a byte-order mark, without waiting on a terminal for
// more than a line.
template <class Read>
ssize_t fillHead(Source& s, Read read) {
  while (s.headSize < sizeof s.head && std::memchr(s.head, '\n', s.headSize) == nullptr) {
    const ssize_t n = read(s.head + s.headSize, sizeof s.head - s.headSize);
    if (n <= 0) return n;
    s.headSize += static_cast<std::size_t>(n);
  }
  return 1;
}

// The start of the input tells what it is.
ssize_t startText(Source& s, std::size_t& bytesRead) {
  s.started = true;
  ssize_t n =
      fillHead(s, [&](char* out, std::size_t want) { return readRaw(s, out, want, bytesRead); });
  if (n < 0) return n;
  const auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
    return s.headSize >= bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), s.head,
                      [](unsigned char b, char c) { return b == static_cast<unsigned char>(c); });
  };
  if (startsWith({kGzipMagic[0], kGzipMagic[1]})) {
    startGzip(s.gzip);
    std::size_t room = 0;
    std::memcpy(compressedRoom(s.gzip, room), s.head, s.headSize);
    compressedAdded(s.gzip, s.headSize);
    if (s.rawEnded) compressedEnded(s.gzip);
    s.headSize = 0;
    n = fillHead(s, [&](char* out, std::size_t want) { return readBody(s, out, want, bytesRead); });
    if (n < 0) return n;
  }
  const TextStart text = textStart(std::string_view(s.head, s.headSize));
  s.headAt = text.markBytes;
  if (text.utf16) {
    sayNotText(s, kUtf16Text, "");
    return kNotText;
  }
  return 1;
}

// Reads text into `out`: the head first, then the rest.
ssize_t readText(Source& s, char* out, std::size_t want, std::size_t& bytesRead) {
  if (!s.started) {
    const ssize_t n = startText(s, bytesRead);
    if (n < 0) return n;
  }
  if (s.headAt < s.headSize) {
    const std::size_t n = std::min(want, s.headSize - s.headAt);
    std::memcpy(out, s.head + s.headAt, n);
    s.headAt += n;
    return static_cast<ssize_t>(n);
  }
  return readBody(s, out, want, bytesRead);
}

// Chunks are read one at a time, their lines counted for the line numbers of JSON
// errors, so with many workers the reading sets the pace of the whole run. Counters
// one byte wide, emptied before they can overflow, let the compiler test 16 or 32
// bytes at a time.
long long countNewlines(std::string_view text) {
  long long total = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t block = std::min<std::size_t>(text.size() - at, 255);
    unsigned char n = 0;
    for (std::size_t k = 0; k < block; ++k)
      n = static_cast<unsigned char>(n + (text[at + k] == '\n' ? 1 : 0));
    total += n;
    at += block;
  }
  return total;
}

std::size_t keptLength(const char* line, std::size_t n) {
  const void* nul = std::memchr(line, '\0', n);
  return nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - line) : n;
}

// Bytes from `at` on were just read while the rest of a line is not kept: they are
// dropped up to its newline, which is dropped too when the line is skipped whole.
void dropUpToNewline(Source& s, Chunk& c, std::size_t at) {
  char* const fresh = c.in.data.get() + at;
  char* nl = static_cast<char*>(std::memchr(fresh, '\n', c.in.size - at));
  if (nl == nullptr) {
    c.in.size = at;
    return;
  }
  s.dropping = false;
  if (s.skipping) {
    s.skipping = false;
    ++nl;
    ++s.nextLine;
    c.firstLine = s.nextLine;  // the chunk held nothing but the skipped line
  }
  const std::size_t rest = static_cast<std::size_t>(c.in.end() - nl);
  std::memmove(fresh, nl, rest);
  c.in.size = at + rest;
}

// `c.in` holds one line whose end has not come yet: what follows a NUL in it is not
// kept, and a line longer than the limit is skipped whole.
void boundOpenLine(Source& s, Chunk& c) {
  const std::size_t kept = keptLength(c.in.data.get(), c.in.size);
  if (kept > s.maxLineBytes) {
    if (s.lineTooLong) s.lineTooLong(s.nextLine);
    c.in.size = 0;
    s.dropping = s.skipping = true;
  } else if (kept < c.in.size) {
    c.in.size = kept + 1;  // the NUL stays: the line is there, even when nothing is before it
    s.dropping = true;
  }
}

// The bytes of `c` from `cut` on start the line after the chunk: they are carried to
// the next chunk as boundOpenLine would keep them, so that the carry stays bounded too.
void carryOpenLine(Source& s, const Chunk& c, std::size_t cut) {
  const char* const tail = c.in.data.get() + cut;
  const std::size_t size = c.in.size - cut;
  const std::size_t kept = keptLength(tail, size);
  if (kept > s.maxLineBytes) {
    const long long before = countNewlines(std::string_view(c.in.data.get(), cut));
    if (s.lineTooLong) s.lineTooLong(c.firstLine + before);
    s.dropping = s.skipping = true;
    return;
  }
  s.carry.append(tail, std::min(size, kept + 1));
  s.dropping = kept < size;
}

// The lines of `c` before `end` may hold one longer than the limit that came whole
// with one read: the chunk ends before it, it is skipped, and the bytes after it start
// the next chunk. Returns whether a line was skipped.
bool cutAtLongLine(Source& s, Chunk& c, std::size_t end) {
  if (end <= s.maxLineBytes) return false;
  const char* const begin = c.in.data.get();
  long long line = c.firstLine;
  for (const char* p = begin; p < begin + end; ++line) {
    const std::size_t left = static_cast<std::size_t>(begin + end - p);
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', left));
    const std::size_t length = nl != nullptr ? static_cast<std::size_t>(nl - p) : left;
    if (keptLength(p, length) > s.maxLineBytes) {
      if (s.lineTooLong) s.lineTooLong(line);
      const char* next = nl != nullptr ? nl + 1 : p + length;
      s.carry.append(next, static_cast<std::size_t>(c.in.end() - next));
      c.in.size = static_cast<std::size_t>(p - begin);
      return true;
    }
    if (nl == nullptr) break;
    p = nl + 1;
  }
  return false;
}

// Reads whole lines into `c`, from what the last chunk left over on. Returns whether
// a line among them was skipped.
bool fillChunk(Source& s, Chunk& c, bool& failed, std::size_t& bytesRead) {
  c.in.size = 0;
  c.in.append(s.carry.data.get(), s.carry.size);
  s.carry.size = 0;
  c.firstLine = s.nextLine;
  // Ends the chunk after its last newline, at `cut`, or before a line too long.
  const auto end = [&](std::size_t cut) {
    if (cutAtLongLine(s, c, cut)) return true;
    carryOpenLine(s, c, cut);
    c.in.size = cut;
    return false;
  };
  // What was carried may be a chunk's worth already (the lines after a long one).
  if (c.in.size >= s.chunkBytes) {
    const std::size_t lastNl = std::string_view(c.in.data.get(), c.in.size).rfind('\n');
    if (lastNl != std::string_view::npos) return end(lastNl + 1);
  }
  std::size_t searched = 0;  // c.in holds no newline before this
  bool notText = false;
  while (!s.eof) {
    // A chunk's worth at a time, not all the room there is: a buffer grown once (for
    // the lines carried after a long one) would otherwise make every later chunk
    // larger, and what it carries with it, without bound.
    c.in.reserveRoom(s.chunkBytes);
    const std::size_t want = s.chunkBytes;
    const ssize_t n = readText(s, c.in.end(), want, bytesRead);
    if (n == kStopped) {
      s.stopped = s.eof = true;
      break;
    }
    if (n == kNotText) {
      failed = true;
      s.eof = notText = true;
      break;
    }
    if (n < 0) {
      reportError("cannot read", s.name, errno);
      failed = true;
      s.eof = true;
      break;
    }
    if (n == 0) {
      s.eof = true;
      break;
    }
    const std::size_t at = c.in.size;
    c.in.size += static_cast<std::size_t>(n);
    if (s.dropping) dropUpToNewline(s, c, at);
    // When nothing more is waiting (a slow pipe or a terminal), the lines at hand go
    // out now rather than after the producer has written a whole chunk.
    s.waiting = static_cast<std::size_t>(n) < want && !inputReady(s);
    if (c.in.size < s.chunkBytes && !s.waiting) continue;
    // Keep the chunk to whole lines; a line longer than a chunk makes it grow, up to
    // the limit.
    const std::string_view fresh(c.in.data.get() + searched, c.in.size - searched);
    const std::size_t lastNl = fresh.rfind('\n');
    if (lastNl == std::string_view::npos) {
      if (!s.dropping) boundOpenLine(s, c);
      searched = c.in.size;
      continue;
    }
    return end(searched + lastNl + 1);
  }
  if (s.eof) s.dropping = s.skipping = false;
  if (s.stopped || notText) {  // a line not yet ended is not decoded
    const std::size_t lastNl = std::string_view(c.in.data.get(), c.in.size).rfind('\n');
    c.in.size = lastNl == std::string_view::npos ? 0 : lastNl + 1;
  }
  return cutAtLongLine(s, c, c.in.size);
}

}  // namespace

bool nextChunk(Source& s, Chunk& c, bool& failed, std::size_t& bytesRead) {
  while (true) {
    const long long skipped = fillChunk(s, c, failed, bytesRead) ? 1 : 0;
    if (c.in.size == 0 && skipped == 0) return false;
    const std::string_view text(c.in.data.get(), c.in.size);
    long long lines = countNewlines(text);
    if (!text.empty() && text.back() != '\n') ++lines;  // the input's last line, without newline
    s.nextLine += lines + skipped;
    if (c.in.size > 0) {
      // A worker holding the reader must not need memory it did not take before it
      // started: dateAfter allocates nothing.
      c.headDate = s.pendingDate;
      s.pendingDate = dateAfter(text, s.pendingDate);
      return true;
    }
  }
}

}  // namespace skyglean::batch
