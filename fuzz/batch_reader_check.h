// The batch decoder's reader held against what it must give for any bytes: every line
// of the input, in order and with its number, in chunks of whole lines; each line
// longer than the limit (counted up to its first NUL) left out and named instead; and
// memory that stays bounded by the chunk size and the limit, however long a line runs.
// Shared by the fuzz target (any bytes, chunk sizes and limits) and the reader's test.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/reader.h"

namespace skyglean::check {

struct ReaderRun {
  std::size_t chunkBytes = 8;
  std::size_t maxLineBytes = 16;
  bool regular = true;  // read as a regular file, or as a pipe would be
};

// The text of a line up to its first NUL: what the decoder sees of it.
inline std::string_view keptText(std::string_view line) { return line.substr(0, line.find('\0')); }

// "" when the reader gives `input` as it must, else what went wrong.
inline std::string readerFault(std::string_view input, const ReaderRun& run) {
  // The lines it must give, and those it must name as too long.
  std::vector<std::pair<long long, std::string_view>> lines;
  std::vector<long long> tooLong;
  long long number = 1;
  for (std::string_view rest = input; !rest.empty(); ++number) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    if (keptText(line).size() > run.maxLineBytes)
      tooLong.push_back(number);
    else
      lines.emplace_back(number, keptText(line));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }

  const int fd = ::memfd_create("skyglean_reader_input", 0);
  if (fd < 0) return "";  // no memfd here: nothing to check with
  if (!input.empty() &&
      ::write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    ::close(fd);
    return "";
  }
  ::lseek(fd, 0, SEEK_SET);

  batch::Source s;
  s.name = "input";
  s.fd = fd;
  s.regular = run.regular;
  s.chunkBytes = run.chunkBytes;
  s.maxLineBytes = run.maxLineBytes;
  std::vector<long long> named;
  s.lineTooLong = [&named](long long line) { named.push_back(line); };

  std::string fault;
  std::size_t next = 0;  // the next of `lines` to come
  std::size_t bytes = 0;
  bool failed = false;
  batch::Chunk c;
  while (fault.empty() && batch::nextChunk(s, c, failed, bytes)) {
    const std::string_view text(c.in.data.get(), c.in.size);
    if (text.back() != '\n' && !s.eof) fault = "a chunk that is not whole lines";
    // Memory: a chunk grows past its size only for one line, which the limit bounds.
    if (c.in.cap > 4 * (run.maxLineBytes + 2 * run.chunkBytes) + 64)
      fault = "a chunk of " + std::to_string(c.in.cap) + " bytes";
    long long line = c.firstLine;
    for (std::string_view rest = text; fault.empty() && !rest.empty(); ++line) {
      const std::size_t nl = rest.find('\n');
      const std::string_view got = keptText(rest.substr(0, nl));
      if (next == lines.size() || lines[next].first != line || lines[next].second != got)
        fault = "line " + std::to_string(line) + " is not the input's";
      ++next;
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
  }
  ::close(fd);
  if (!fault.empty()) return fault;
  if (failed) return "reading failed";
  if (next != lines.size()) return "lines missing after line " + std::to_string(next);
  if (named != tooLong) return "the lines named as too long are not the long ones";
  if (bytes != input.size()) return "bytes read are not the input's size";
  return "";
}

}  // namespace skyglean::check
