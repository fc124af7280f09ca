// An input of the batch decoder read as chunks of whole lines, each line numbered, in
// memory that stays bounded whatever the input holds: text after the NUL that ends a
// report is not kept, and a line longer than kMaxLineBytes is skipped (and said).
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "batch/gzip_input.h"
#include "lex/archive_line.h"
#include "lex/byte_buffer.h"

namespace skyglean::batch {

// Big enough that taking a chunk costs nothing next to decoding it (some 500
// reports), small enough that a worker's input and output stay in its core's own
// cache and that a few chunks per thread keep every core busy on a modest file.
inline constexpr std::size_t kChunkBytes = 32 * 1024;

// The longest line decoded: a thousand times the longest real report, and small
// enough that a line without an end (a device, a file of zeros) cannot fill memory.
// Counted up to the first NUL, where the decoder stops reading; the newline not counted.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

struct Chunk {
  Bytes in;               // whole lines; only the last chunk of an input may end without a newline
  std::string_view file;  // the input's name, as given
  std::size_t input = 0;  // the input's place among those named
  long long firstLine = 1;  // number of the chunk's first line in its input
  std::size_t lines = 0;
  // The date of a date line before the chunk that no report has taken yet: the date
  // of the chunk's first line that is not empty.
  std::optional<ArchiveDate> headDate;
};

struct Source {
  std::string_view name;  // as given; "-" is standard input
  int fd = -1;
  bool regular = false;  // a regular file: a read never waits
  int stopFd = -1;       // when readable, reading stops at the last whole line (or -1)
  std::size_t chunkBytes = kChunkBytes;
  std::size_t maxLineBytes = kMaxLineBytes;
  std::function<void(long long line)> lineTooLong;  // told of each line skipped
  // Told once why the input is not text of reports (corrupt gzip data, UTF-16 text),
  // with zlib's words for it or nothing.
  std::function<void(std::string_view why, std::string_view detail)> notText;

  long long nextLine = 1;
  bool eof = false;
  bool stopped = false;   // stopFd became readable
  bool waiting = false;   // the last read found no more input ready
  bool dropping = false;  // the bytes up to the next newline are not kept
  bool skipping = false;  // ... and the line they end is skipped whole
  Bytes carry;            // the start of the next chunk, read with the last one

  // The start of the text, read before anything else to tell what the input is: gzip
  // data is inflated, a UTF-8 byte-order mark dropped and UTF-16 text refused.
  bool started = false;
  bool rawEnded = false;  // read gave 0: a terminal is not read again
  GzipInput gzip;
  char head[3] = {};
  std::size_t headSize = 0;
  std::size_t headAt = 0;

  std::optional<ArchiveDate> pendingDate;  // for the next chunk's headDate
};

// Fills `c` with the next whole lines of `s`. Returns false when the input has
// nothing more; sets `failed` when reading it failed (what was read is still given)
// or it is not text of reports (compressed data that is cut short or corrupt, whose
// last unfinished line is not given, or UTF-16 text): said on standard error once.
bool nextChunk(Source& s, Chunk& c, bool& failed, std::size_t& bytesRead);

// A descriptor may have been made non-blocking by whoever shares it (a terminal, or a
// pipe set up by another program): then a read or write that would block fails with
// EAGAIN, and waiting until it can go on makes it behave as a blocking one.
bool wouldBlock(int err);
void waitUntilReady(int fd, short events);

// "skyglean-batch: WHAT NAME: the error's text" on standard error.
void reportError(std::string_view what, std::string_view name, int err);

}  // namespace skyglean::batch
