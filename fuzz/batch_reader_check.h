// The batch decoder's reader held against what it must give for any bytes: every line
// of the input, in order and with its number, in chunks of whole lines; each line
// longer than the limit (counted up to its first NUL) left out and named instead;
// memory that stays bounded by the chunk size and the limit, however long a line runs;
// each chunk headed by the date of a date line before it that no report took. The
// input is read as it is, or compressed with gzip first (in one member or two, or cut
// short): a UTF-8 byte-order mark is not a line's, UTF-16 text gives no line, and
// compressed data cut short gives the whole lines before the cut and a failure.
// Shared by the fuzz target (any bytes, chunk sizes and limits) and the reader's test.
#pragma once

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/reader.h"
#include "lex/archive_line.h"

namespace skyglean::check {

// How the input reaches the reader.
enum class Form {
  Plain,       // the bytes as they are (which may be gzip data of their own)
  Gzip,        // compressed, one member
  TwoMembers,  // compressed in two members, split at `cut` of the text
  CutShort,    // compressed and cut at `cut` of the compressed bytes
};

struct ReaderRun {
  std::size_t chunkBytes = 8;
  std::size_t maxLineBytes = 16;
  bool regular = true;  // read as a regular file, or as a pipe would be
  Form form = Form::Plain;
  unsigned cut = 0;  // in 32nds
};

// The smallest window and memory zlib allows: each fuzz run compresses afresh, and a
// reader must inflate any window the header names.
inline std::string gzipMember(std::string_view text) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + 9, 1, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The date a line gives the next report, when it is a date line.
inline std::optional<ArchiveDate> dateLineOf(std::string_view line) {
  std::string copy(line);
  const ArchiveLine a = readArchiveLine(archiveReport(copy.data(), copy.size()));
  if (a.kind == ArchiveLineKind::DateLine) return a.date;
  return std::nullopt;
}

inline bool sameDate(const std::optional<ArchiveDate>& a, const std::optional<ArchiveDate>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->year == b->year && a->month == b->month && a->day == b->day &&
                a->hour == b->hour && a->minute == b->minute);
}

// The text of a line up to its first NUL: what the decoder sees of it.
inline std::string_view keptText(std::string_view line) { return line.substr(0, line.find('\0')); }

// "" when the reader gives `input` as it must, else what went wrong.
inline std::string readerFault(std::string_view input, const ReaderRun& run) {
  // The bytes of the file, and the text its lines must be.
  std::string file(input);
  std::string_view text = input;
  bool known = true;      // the lines are known: else only their shape is checked
  bool cutShort = false;  // the lines given are the first of those known, and reading fails
  const auto fraction = [&](std::size_t size) { return size * (run.cut % 33) / 32; };
  if (run.form == Form::Gzip) file = gzipMember(input);
  if (run.form == Form::TwoMembers) {
    const std::size_t split = fraction(input.size());
    file = gzipMember(input.substr(0, split)) + gzipMember(input.substr(split));
  }
  if (run.form == Form::CutShort) {
    const std::string whole = gzipMember(input);
    file = whole.substr(0, fraction(whole.size()));
    cutShort = file.size() < whole.size();
    if (file.size() < 2) text = file, cutShort = false;  // too short to be told gzip
  }
  const auto startsWith = [](std::string_view bytes, std::string_view lead) {
    return bytes.substr(0, lead.size()) == lead;
  };
  if (run.form == Form::Plain && startsWith(file, "\x1f\x8b")) known = false;
  // Both marks stand at the very start of the text, and only one of them.
  const bool utf16 = startsWith(text, "\xff\xfe") || startsWith(text, "\xfe\xff");
  if (utf16) text = {};
  if (startsWith(text, "\xef\xbb\xbf")) text.remove_prefix(3);

  // The lines it must give, and those it must name as too long.
  std::vector<std::pair<long long, std::string_view>> lines;
  std::vector<long long> tooLong;
  long long number = 1;
  for (std::string_view rest = text; !rest.empty(); ++number) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    if (keptText(line).size() > run.maxLineBytes)
      tooLong.push_back(number);
    else
      lines.emplace_back(number, keptText(line));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }

  // The date each given line is headed by: that of the last date line before it with no
  // line that is not empty between.
  std::vector<std::optional<ArchiveDate>> headed;
  std::optional<ArchiveDate> pending;
  for (const auto& [n, line] : lines) {
    headed.push_back(pending);
    std::string copy(line);
    if (const auto date = dateLineOf(line))
      pending = date;
    else if (!archiveReport(copy.data(), copy.size()).empty())
      pending.reset();
  }

  const int fd = ::memfd_create("skyglean_reader_input", 0);
  if (fd < 0) return "";  // no memfd here: nothing to check with
  if (!file.empty() && ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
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
    const std::string_view chunkText(c.in.data.get(), c.in.size);
    if (chunkText.back() != '\n' && !s.eof) fault = "a chunk that is not whole lines";
    // Memory: a chunk grows past its size only for one line, which the limit bounds.
    if (c.in.cap > 4 * (run.maxLineBytes + 2 * run.chunkBytes) + 64)
      fault = "a chunk of " + std::to_string(c.in.cap) + " bytes";
    if (known && next < lines.size() && !sameDate(c.headDate, headed[next]))
      fault = "chunk at line " + std::to_string(c.firstLine) + " is not headed by its date";
    long long line = c.firstLine;
    for (std::string_view rest = chunkText; fault.empty() && !rest.empty(); ++line) {
      const std::size_t nl = rest.find('\n');
      const std::string_view got = keptText(rest.substr(0, nl));
      if (known && (next == lines.size() || lines[next].first != line || lines[next].second != got))
        fault = "line " + std::to_string(line) + " is not the input's";
      if (cutShort && nl == std::string_view::npos) fault = "a line cut short was given";
      ++next;
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
  }
  ::close(fd);
  if (!fault.empty()) return fault;
  // Reading stops at what is not text of reports.
  if (failed ? bytes > file.size() : bytes != file.size())
    return "bytes read are not the file's size";
  if (!known) return "";
  if (failed != (cutShort || utf16)) return failed ? "reading failed" : "reading did not fail";
  if (cutShort) {  // the lines before the cut, and of the long ones those before it
    if (named.size() > tooLong.size() || !std::equal(named.begin(), named.end(), tooLong.begin()))
      return "the lines named as too long are not the long ones";
    return "";
  }
  if (next != lines.size()) return "lines missing after line " + std::to_string(next);
  if (named != tooLong) return "the lines named as too long are not the long ones";
  return "";
}

}  // namespace skyglean::check
