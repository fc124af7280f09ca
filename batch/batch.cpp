// The input is read in chunks of whole lines. Each chunk is decoded into an output
// buffer of its own, by the calling thread (one job) or by a pool of workers, and the
// buffers are written in the order the chunks were read, so the output keeps the
// input's order whatever the number of threads.
#include "batch/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "lex/archive_line.h"
#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/print.h"

namespace skyglean::batch {

namespace {

// Big enough that taking a chunk costs nothing next to decoding it (some 500
// reports), small enough that a worker's input and output stay in its core's own
// cache and that a few chunks per thread keep every core busy on a modest file.
constexpr std::size_t kChunkBytes = 32 * 1024;

// A growable byte buffer that does not clear what it gets: the decoder writes its
// output straight into the free room.
struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::size_t cap = 0;

  char* end() { return data.get() + size; }
  std::size_t room() const { return cap - size; }
  void reserveRoom(std::size_t n) {
    if (room() >= n) return;
    const std::size_t want = std::max(cap * 2, size + n);
    auto bigger = std::make_unique_for_overwrite<char[]>(want);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    cap = want;
  }
  void append(const char* p, std::size_t n) {
    reserveRoom(n);
    if (n > 0) std::memcpy(end(), p, n);
    size += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
};

struct Chunk {
  Bytes in;               // whole lines; only the last chunk of an input may end without a newline
  std::string_view file;  // the input's name, as given
  long long firstLine = 1;  // number of the chunk's first line in its input
  std::size_t lines = 0;
};

void appendDecoded(Bytes& out, const DecodedMetar& m, int rc, const JsonSource& source, bool json) {
  if (json) {
    // Room for any record; an object that holds a long report is written again once
    // its length is known.
    out.reserveRoom(kMaxJson + 1);
    const auto format = [&] {
      return rc == kDecodeOk ? formatJson(m, source, out.end(), out.room())
                             : formatJsonError(rc, source, out.end(), out.room());
    };
    std::size_t n = format();
    if (n >= out.room()) {
      out.reserveRoom(n + 1);
      n = format();
    }
    out.size += n;
    out.append("\n");
    return;
  }
  if (rc != kDecodeOk) {
    out.reserveRoom(kMaxErrorLine);
    out.size += formatErrorLine(rc, out.end(), kMaxErrorLine);
    return;
  }
  out.reserveRoom(kMaxPrintout);
  const std::size_t n = formatDcdMETAR(m, out.end(), kMaxPrintout);
  if (n < kMaxPrintout)
    out.size += n;
  else
    out.append(formatDcdMETAR(m));
}

void decodeChunk(Chunk& c, Bytes& out, const Options& options) {
  DecodedMetar m;
  out.size = 0;
  c.lines = 0;
  char* p = c.in.data.get();
  char* const end = p + c.in.size;
  while (p < end) {
    char* nl = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    char* lineEnd = nl != nullptr ? nl : end;
    const std::string_view report = archiveReport(p, static_cast<std::size_t>(lineEnd - p));
    const int rc = DcdMETAR(report, m);
    const JsonSource source{c.file, c.firstLine + static_cast<long long>(c.lines), report,
                            options.source};
    appendDecoded(out, m, rc, source, options.json);
    ++c.lines;
    p = nl != nullptr ? nl + 1 : end;
  }
}

// ---------------------------------------------------------------------------
// Inputs.

struct Source {
  std::string_view name;  // as given; "-" is standard input
  int fd = -1;
  long long nextLine = 1;
  bool eof = false;
  bool waiting = false;  // the last read found no more input ready
  Bytes carry;           // the start of a line that the last chunk could not hold whole
};

void reportError(std::string_view what, std::string_view name, int err) {
  std::fprintf(stderr, "skyglean-batch: %.*s %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(name.size()), name.data(), std::strerror(err));
}

bool isStdin(std::string_view name) { return name == "-"; }

// True when a read would not block (always, for a regular file).
bool inputReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

// A descriptor may have been made non-blocking by whoever shares it (a terminal, or a
// pipe set up by another program): then a read or write that would block fails with
// EAGAIN, and waiting here until it can go on makes it behave as a blocking one.
bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }
void waitUntilReady(int fd, short events) {
  pollfd p{fd, events, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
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

// Fills `c` with the next whole lines of `s`. Returns false when the input has
// nothing more; sets `failed` when reading it failed (what was read is still given).
bool nextChunk(Source& s, Chunk& c, bool& failed, std::size_t& bytesRead) {
  c.in.size = 0;
  c.in.append(s.carry.data.get(), s.carry.size);
  s.carry.size = 0;
  c.firstLine = s.nextLine;
  std::size_t searched = c.in.size;  // the carried start of a line holds no newline
  while (!s.eof) {
    c.in.reserveRoom(kChunkBytes);
    const std::size_t want = c.in.room();
    const ssize_t n = ::read(s.fd, c.in.end(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno)) {
        waitUntilReady(s.fd, POLLIN);
        continue;
      }
      reportError("cannot read", s.name, errno);
      failed = true;
      s.eof = true;
      break;
    }
    if (n == 0) {
      s.eof = true;
      break;
    }
    c.in.size += static_cast<std::size_t>(n);
    bytesRead += static_cast<std::size_t>(n);
    // When nothing more is waiting (a slow pipe or a terminal), the lines at hand go
    // out now rather than after the producer has written a whole chunk.
    s.waiting = static_cast<std::size_t>(n) < want && !inputReady(s.fd);
    if (c.in.size < kChunkBytes && !s.waiting) continue;
    // Keep the chunk to whole lines; a line longer than a chunk makes it grow.
    const std::string_view fresh(c.in.data.get() + searched, c.in.size - searched);
    const std::size_t lastNl = fresh.rfind('\n');
    searched = c.in.size;
    if (lastNl == std::string_view::npos) continue;
    const std::size_t cut = static_cast<std::size_t>(fresh.data() - c.in.data.get()) + lastNl + 1;
    s.carry.append(c.in.data.get() + cut, c.in.size - cut);
    c.in.size = cut;
    break;
  }
  if (c.in.size == 0) return false;
  const std::string_view text(c.in.data.get(), c.in.size);
  long long lines = countNewlines(text);
  if (text.back() != '\n') ++lines;  // the last line of the input, without its newline
  s.nextLine += lines;
  return true;
}

// ---------------------------------------------------------------------------
// Output and progress.

bool writeAll(const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(STDOUT_FILENO, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno)) {
        waitUntilReady(STDOUT_FILENO, POLLOUT);
        continue;
      }
      reportError("cannot write", "standard output", errno);
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Some files (on a network file system) report a failed write only when they are closed.
bool closeOutput() {
  if (::close(STDOUT_FILENO) == 0 || errno == EINTR) return true;
  reportError("cannot write", "standard output", errno);
  return false;
}

struct Progress {
  bool shown = false;
  std::size_t totalBytes = 0;
  std::size_t doneBytes = 0;
  unsigned long long reports = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDraw{};
};

// The bar goes to a terminal only, and only when the size of the whole input is known.
Progress makeProgress(const std::vector<std::string>& inputs) {
  Progress p;
  if (::isatty(STDERR_FILENO) == 0) return p;
  for (const std::string& name : inputs) {
    struct stat st {};
    const int rc = isStdin(name) ? ::fstat(STDIN_FILENO, &st) : ::stat(name.c_str(), &st);
    if (rc != 0 || !S_ISREG(st.st_mode)) return p;
    p.totalBytes += static_cast<std::size_t>(st.st_size);
  }
  p.shown = true;
  return p;
}

void drawProgress(Progress& p, bool last) {
  if (!p.shown) return;
  const auto now = std::chrono::steady_clock::now();
  if (!last && now - p.lastDraw < std::chrono::milliseconds(100)) return;
  p.lastDraw = now;
  const double seconds = std::chrono::duration<double>(now - p.start).count();
  const double fraction =
      p.totalBytes == 0
          ? 1.0
          : std::min(1.0, static_cast<double>(p.doneBytes) / static_cast<double>(p.totalBytes));
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(fraction * kWidth);
  char bar[kWidth + 1];
  std::memset(bar, '#', static_cast<std::size_t>(filled));
  std::memset(bar + filled, '.', static_cast<std::size_t>(kWidth - filled));
  bar[kWidth] = '\0';
  const double rate = seconds > 0 ? static_cast<double>(p.reports) / seconds : 0.0;
  std::fprintf(stderr, "\r[%s] %3d%%  %llu reports  %.0f reports/s%s", bar,
               static_cast<int>(fraction * 100), p.reports, rate, last ? "\n" : "");
  std::fflush(stderr);
}

// ---------------------------------------------------------------------------
// Running.

// A chunk's print-outs run to some nine times its input (real reports; JSON to half
// that). Room for twelve times, taken once, means the buffers are seldom grown and
// copied, and their pages are faulted in once for the whole run.
constexpr std::size_t kOutputRoom = 12 * kChunkBytes + kMaxPrintout;

struct Output {
  Bytes bytes;
  std::size_t lines = 0;           // of the chunk it holds
  std::size_t inputBytes = 0;      // of the chunk it holds
  std::atomic<bool> busy = false;  // holds output not yet written; freed under Pool::bufferMu

  Output() { bytes.reserveRoom(kOutputRoom); }
};

// One run over every input.
struct Run {
  const Options& options;
  Progress progress;    // under Pool::writeMu with several workers
  bool failed = false;  // under Pool::readMu with several workers
  std::atomic<bool> writeFailed = false;
};

bool emit(Run& run, const Output& out) {
  run.progress.doneBytes += out.inputBytes;
  run.progress.reports += out.lines;
  if (!writeAll(out.bytes.data.get(), out.bytes.size)) {
    run.writeFailed = true;
    return false;
  }
  drawProgress(run.progress, false);
  return true;
}

bool openSource(Source& s, Run& run) {
  if (isStdin(s.name)) {
    s.fd = STDIN_FILENO;
    return true;
  }
  s.fd = ::open(std::string(s.name).c_str(), O_RDONLY | O_CLOEXEC);
  if (s.fd < 0) {
    reportError("cannot read", s.name, errno);
    run.failed = true;
    return false;
  }
  return true;
}

void closeSource(Source& s) {
  if (s.fd >= 0 && s.fd != STDIN_FILENO) ::close(s.fd);
  s.fd = -1;
}

// The inputs, one after another, read as chunks of whole lines.
struct Reader {
  const std::vector<std::string>& inputs;
  std::size_t nextInput = 0;
  Source current;
  bool open = false;

  explicit Reader(const std::vector<std::string>& names) : inputs(names) {}

  // The next chunk of the run; false when every input is done.
  bool next(Run& run, Chunk& c, std::size_t& bytes) {
    while (true) {
      if (!open) {
        if (nextInput == inputs.size()) return false;
        current = Source{};
        current.name = inputs[nextInput++];
        open = openSource(current, run);
        continue;
      }
      bytes = 0;
      if (nextChunk(current, c, run.failed, bytes)) {
        c.file = current.name;
        return true;
      }
      closeSource(current);
      open = false;
    }
  }
};

// Memory that runs out in the middle of a run (a line of gigabytes under a memory
// cap) ends it with what was written so far and a word on standard error.
[[noreturn]] void outOfMemory() {
  std::fputs("skyglean-batch: out of memory; the output ends before the line that needed it\n",
             stderr);
  std::_Exit(kReadFailed);
}

void runSingle(Run& run, const std::vector<std::string>& inputs) try {
  Reader reader(inputs);
  Chunk chunk;
  Output out;
  while (!run.writeFailed && reader.next(run, chunk, out.inputBytes)) {
    decodeChunk(chunk, out.bytes, run.options);
    out.lines = chunk.lines;
    emit(run, out);
  }
  if (reader.open) closeSource(reader.current);
} catch (const std::bad_alloc&) {
  outOfMemory();
}

// Every worker reads a chunk, decodes it and writes it in turn; no thread only hands
// work out or only writes, so none waits to be woken for each chunk, and the reading
// and the writing, each under its own lock, go at the pace of the workers.
//
// Chunks are numbered as they are read and written in that order. A worker that
// finishes a chunk before the ones ahead of it leaves it to be written by the worker
// of the chunk ahead, and takes its next chunk into a second buffer of its own. The
// buffers stay with their worker, so the memory it fills stays in its core's cache.
// A worker waits for one of its buffers before it takes a chunk, never while it holds
// one, so the lowest chunk not yet written is always being decoded or written.
constexpr int kOutputsPerWorker = 2;

struct Pool {
  Pool(Run& r, const std::vector<std::string>& inputs) : run(r), reader(inputs) {}

  Run& run;
  Reader reader;
  std::mutex readMu;  // guards reader, nextToRead and run.failed
  unsigned long long nextToRead = 0;

  std::mutex writeMu;  // guards nextToWrite, waiting and run.progress
  unsigned long long nextToWrite = 0;
  std::map<unsigned long long, Output*> waiting;  // decoded, behind an unwritten chunk

  std::mutex bufferMu;  // a buffer is set free under it, so no waiter misses it
  std::condition_variable bufferFreed;
};

void setFree(Pool& pool, const std::vector<Output*>& written) {
  {
    std::lock_guard lock(pool.bufferMu);
    for (Output* o : written) o->busy = false;
  }
  pool.bufferFreed.notify_all();
}

// Writes `out` (chunk `seq`) when its turn has come, and then every chunk that was
// waiting for it; else leaves it waiting.
void deliver(Pool& pool, unsigned long long seq, Output* out) {
  std::vector<Output*> written;
  {
    std::lock_guard lock(pool.writeMu);
    if (seq != pool.nextToWrite) {
      pool.waiting.emplace(seq, out);
      return;
    }
    while (true) {
      if (!pool.run.writeFailed) emit(pool.run, *out);
      written.push_back(out);
      ++pool.nextToWrite;
      const auto ahead = pool.waiting.find(pool.nextToWrite);
      if (ahead == pool.waiting.end()) break;
      out = ahead->second;
      pool.waiting.erase(ahead);
    }
  }
  setFree(pool, written);
}

bool allFree(const Output (&outputs)[kOutputsPerWorker]) {
  return std::none_of(std::begin(outputs), std::end(outputs),
                      [](const Output& o) { return o.busy.load(); });
}

Output* freeOutput(Output (&outputs)[kOutputsPerWorker]) {
  for (Output& o : outputs)
    if (!o.busy) return &o;
  return nullptr;
}

// What a worker works in, taken before its thread starts, so that a worker that could
// not get its memory is never started rather than failing with a chunk in hand.
struct Worker {
  Chunk chunk;
  Output outputs[kOutputsPerWorker];

  Worker() { chunk.in.reserveRoom(2 * kChunkBytes); }
};

void workerLoop(Pool& pool, Worker& worker) try {
  Chunk& chunk = worker.chunk;
  Output(&outputs)[kOutputsPerWorker] = worker.outputs;
  while (true) {
    Output* out = freeOutput(outputs);
    if (out == nullptr) {
      std::unique_lock lock(pool.bufferMu);
      pool.bufferFreed.wait(lock, [&] { return (out = freeOutput(outputs)) != nullptr; });
    }
    unsigned long long seq = 0;
    {
      std::lock_guard lock(pool.readMu);
      if (pool.run.writeFailed || !pool.reader.next(pool.run, chunk, out->inputBytes)) break;
      seq = pool.nextToRead++;
    }
    out->busy = true;
    decodeChunk(chunk, out->bytes, pool.run.options);
    out->lines = chunk.lines;
    deliver(pool, seq, out);
  }
  // What this worker decoded may still wait for chunks ahead of it, to be written by
  // their workers: its buffers must outlive that.
  std::unique_lock lock(pool.bufferMu);
  pool.bufferFreed.wait(lock, [&] { return allFree(outputs); });
} catch (const std::bad_alloc&) {
  outOfMemory();
}

// A thread may not start where memory or processes are capped (a job container, a
// cluster node): the run goes on with the workers that did, or on this thread when
// none did, and gives the same output. Fewer than -j asked for is said once; fewer
// than the machine's cores, the default, is not worth a word.
void runPool(Run& run, const std::vector<std::string>& inputs, unsigned jobs) {
  Pool pool(run, inputs);
  std::vector<std::unique_ptr<Worker>> workers;
  std::vector<std::thread> threads;
  const auto fewer = [&](const std::string& why) {
    if (run.options.jobsGiven)
      std::fprintf(stderr,
                   "skyglean-batch: could start %zu of the %u worker threads asked for (%s); "
                   "decoding goes on with %zu\n",
                   threads.size(), jobs, why.c_str(), std::max<std::size_t>(threads.size(), 1));
  };
  try {
    workers.reserve(jobs);
    threads.reserve(jobs);
    while (threads.size() < jobs) {
      workers.push_back(std::make_unique<Worker>());
      threads.emplace_back(workerLoop, std::ref(pool), std::ref(*workers.back()));
    }
  } catch (const std::system_error& e) {
    fewer(e.code().message());
  } catch (const std::bad_alloc&) {
    fewer(std::strerror(ENOMEM));
  }
  if (threads.empty()) {
    if (workers.empty()) workers.push_back(std::make_unique<Worker>());
    workerLoop(pool, *workers.front());
  }
  for (std::thread& t : threads) t.join();
  if (pool.reader.open) closeSource(pool.reader.current);
}

}  // namespace

int run(const Options& options) {
  const std::vector<std::string> inputs =
      options.inputs.empty() ? std::vector<std::string>{"-"} : options.inputs;
  Run r{options, makeProgress(inputs)};
  if (options.jobs <= 1)
    runSingle(r, inputs);
  else
    runPool(r, inputs, options.jobs);
  if (!r.writeFailed) drawProgress(r.progress, true);
  if (!r.writeFailed && !closeOutput()) r.writeFailed = true;
  return r.failed || r.writeFailed ? kReadFailed : kAllRead;
}

int printAndClose(std::string_view text) {
  return writeAll(text.data(), text.size()) && closeOutput() ? kAllRead : kReadFailed;
}

}  // namespace skyglean::batch
