// The input is read in chunks of whole lines. Each chunk is decoded into an output
// buffer of its own, by the calling thread (one job) or by a pool of workers, and the
// buffers are written in the order the chunks were read, so the output keeps the
// input's order whatever the number of threads.
#include "batch/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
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
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "batch/reader.h"
#include "json/archive_lines.h"
#include "lex/archive_line.h"
#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/observation_time.h"
#include "skyglean/print.h"

namespace skyglean::batch {

namespace {

using Tally = LinesTally;

void decodeChunk(Chunk& c, Bytes& out, Tally& tally, const Options& options) {
  out.size = 0;
  tally = Tally{};
  c.lines = decodeLines(c.in.data.get(), c.in.size, {c.file, c.firstLine, c.headDate},
                        {options.json, options.source, options.year, options.month}, out, tally);
}

// ---------------------------------------------------------------------------
// Stopping on a signal.

// SIGINT and SIGTERM end a run at a line end: reading stops, what was read is decoded
// and written whole, and the signal is raised again so that the exit status is still
// the signal's. A handler can reach only globals: the signal it took, and a pipe whose
// read end wakes a worker that waits for input.
std::atomic<int> gStopSignal{0};
int gStopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int sig) {
  const int saved = errno;
  gStopSignal = sig;
  const char byte = 0;
  [[maybe_unused]] const ssize_t w = ::write(gStopPipe[1], &byte, 1);
  errno = saved;
}

bool stopRequested() { return gStopSignal.load(std::memory_order_relaxed) != 0; }

// Takes SIGINT and SIGTERM for the run, but where the caller ignores one (a job started
// with nohup) it stays ignored. SA_RESETHAND leaves a second signal to end the run at
// once, as the first would have without this handler.
void catchStopSignals() {
  if (::pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  for (const int sig : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    ::sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sa.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}

// After the output is closed: ends the process by the signal that stopped the run.
void raiseStopSignal() {
  const int sig = gStopSignal.load();
  if (sig == 0) return;
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
}

bool isStdin(std::string_view name) { return name == "-"; }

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

// A chunk's print-outs run to some nine times its input (real reports), its JSON with
// the derived values to some six times; a chunk is up to twice kChunkBytes (a read
// fills the room of its buffer). Room for sixteen kChunkBytes, taken once, holds the
// JSON of any chunk of real reports with room for the longest object, so that those
// buffers are never grown and copied while the run goes on (under a cap on memory,
// the room was counted when the workers were started), and their pages are faulted in
// once for the whole run.
constexpr std::size_t kOutputRoom = 16 * kChunkBytes + kMaxPrintout;

struct Output {
  Bytes bytes;
  std::size_t lines = 0;       // of the chunk it holds
  std::size_t inputBytes = 0;  // of the chunk it holds
  std::string_view file;       // ... its input's name and place
  std::size_t input = 0;
  Tally tally;                     // ... its lines
  std::atomic<bool> busy = false;  // holds output not yet written; freed under Pool::bufferMu

  Output() { bytes.reserveRoom(kOutputRoom); }
};

// The tallies of the input whose chunks are being written.
struct InputTally {
  bool any = false;
  std::size_t input = 0;
  std::string_view file;
  Tally sum;
};

// One run over every input.
struct Run {
  const Options& options;
  Progress progress;    // under Pool::writeMu with several workers
  bool failed = false;  // under Pool::readMu with several workers
  std::atomic<bool> writeFailed = false;
  InputTally written;  // under Pool::writeMu with several workers
};

// Said once an input's last chunk is written, so once per input however many chunks
// and threads it took. Neither changes the exit status: the lines were read.
void sayTally(Run& run) {
  InputTally& t = run.written;
  if (!t.any) return;
  t.any = false;
  const int n = static_cast<int>(t.file.size());
  if (t.sum.noMonth > 0)
    std::fprintf(stderr,
                 "skyglean-batch: %.*s: %lld reports have a day that their month does not have "
                 "(the first at line %lld, day %d): they have no year and month\n",
                 n, t.file.data(), t.sum.noMonth, t.sum.firstNoMonth, t.sum.noMonthDay);
  // Most lines not decoding is seldom an archive's own fault: the file is something else.
  if (t.sum.undecoded * 2 > t.sum.reports)
    std::fprintf(stderr,
                 "skyglean-batch: %.*s: %lld of its %lld lines that are not empty do not decode: "
                 "probably not a file of reports\n",
                 n, t.file.data(), t.sum.undecoded, t.sum.reports);
}

void addTally(Run& run, const Output& out) {
  InputTally& t = run.written;
  if (t.any && t.input != out.input) sayTally(run);
  if (!t.any) t = InputTally{true, out.input, out.file, Tally{}};
  if (t.sum.noMonth == 0) {
    t.sum.firstNoMonth = out.tally.firstNoMonth;
    t.sum.noMonthDay = out.tally.noMonthDay;
  }
  t.sum.reports += out.tally.reports;
  t.sum.undecoded += out.tally.undecoded;
  t.sum.noMonth += out.tally.noMonth;
}

bool emit(Run& run, const Output& out) {
  run.progress.doneBytes += out.inputBytes;
  run.progress.reports += out.lines;
  addTally(run, out);
  if (!writeAll(out.bytes.data.get(), out.bytes.size)) {
    run.writeFailed = true;
    return false;
  }
  drawProgress(run.progress, false);
  return true;
}

bool openSource(Source& s, Run& run) {
  s.fd = isStdin(s.name) ? STDIN_FILENO : ::open(std::string(s.name).c_str(), O_RDONLY | O_CLOEXEC);
  if (s.fd < 0) {
    reportError("cannot read", s.name, errno);
    run.failed = true;
    return false;
  }
  struct stat st {};
  s.regular = ::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
  s.stopFd = gStopPipe[0];
  // A line too long to decode is named, and the run's status says that not every line
  // was decoded; the other lines are.
  s.lineTooLong = [&s, &run](long long line) {
    std::fprintf(stderr, "skyglean-batch: line %lld of %.*s is longer than %zu bytes: skipped\n",
                 line, static_cast<int>(s.name.size()), s.name.data(), kMaxLineBytes);
    run.failed = true;
  };
  s.notText = [&s](std::string_view why, std::string_view detail) {
    std::fprintf(stderr, "skyglean-batch: cannot read %.*s: %.*s%s%.*s\n",
                 static_cast<int>(s.name.size()), s.name.data(), static_cast<int>(why.size()),
                 why.data(), detail.empty() ? "" : ": ", static_cast<int>(detail.size()),
                 detail.data());
  };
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

  // The next chunk of the run; false when every input is done, or a signal asked the
  // run to stop.
  bool next(Run& run, Chunk& c, std::size_t& bytes) {
    while (!stopRequested()) {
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
        c.input = nextInput - 1;
        return true;
      }
      closeSource(current);
      open = false;
    }
    return false;
  }
};

void runSingle(Run& run, const std::vector<std::string>& inputs) try {
  Reader reader(inputs);
  Chunk chunk;
  Output out;
  while (!run.writeFailed && reader.next(run, chunk, out.inputBytes)) {
    decodeChunk(chunk, out.bytes, out.tally, run.options);
    out.lines = chunk.lines;
    out.file = chunk.file;
    out.input = chunk.input;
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
//
// Every buffer is taken before the workers start, so that in the usual case nothing
// they do allocates: a run under a cap on memory does not fail halfway because its
// threads took what it needed later.
constexpr int kOutputsPerWorker = 2;

struct Pool {
  Pool(Run& r, const std::vector<std::string>& inputs, unsigned jobs)
      : run(r), reader(inputs), waiting(std::size_t{jobs} * kOutputsPerWorker) {}

  Run& run;
  Reader reader;
  std::mutex readMu;  // guards reader, nextToRead and run.failed
  unsigned long long nextToRead = 0;

  std::mutex writeMu;  // guards nextToWrite, waiting and run.progress
  unsigned long long nextToWrite = 0;
  // Decoded, behind an unwritten chunk, at its number modulo the size: fewer chunks
  // are read and not yet written than the workers have buffers.
  std::vector<Output*> waiting;

  std::mutex bufferMu;  // a buffer is set free under it, so no waiter misses it
  std::condition_variable bufferFreed;
};

void setFree(Pool& pool, Output* written) {
  {
    std::lock_guard lock(pool.bufferMu);
    written->busy = false;
  }
  pool.bufferFreed.notify_all();
}

// Writes `out` (chunk `seq`) when its turn has come, and then every chunk that was
// waiting for it; else leaves it waiting.
void deliver(Pool& pool, unsigned long long seq, Output* out) {
  std::lock_guard lock(pool.writeMu);
  const std::size_t slots = pool.waiting.size();
  if (seq != pool.nextToWrite) {
    pool.waiting[seq % slots] = out;
    return;
  }
  while (out != nullptr) {
    if (!pool.run.writeFailed) emit(pool.run, *out);
    setFree(pool, out);
    ++pool.nextToWrite;
    out = std::exchange(pool.waiting[pool.nextToWrite % slots], nullptr);
  }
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
    decodeChunk(chunk, out->bytes, out->tally, pool.run.options);
    out->lines = chunk.lines;
    out->file = chunk.file;
    out->input = chunk.input;
    deliver(pool, seq, out);
  }
  // What this worker decoded may still wait for chunks ahead of it, to be written by
  // their workers: its buffers must outlive that.
  std::unique_lock lock(pool.bufferMu);
  pool.bufferFreed.wait(lock, [&] { return allFree(outputs); });
} catch (const std::bad_alloc&) {
  outOfMemory();
}

// Address space kept free while the workers are started and given back once they
// run, for what a run allocates after that (a line that grows a chunk, the C library's
// own): under a cap on memory, only as many workers start as leave room to work.
constexpr std::size_t kHeadroom = 16 * 1024 * 1024;

struct Headroom {
  void* p =
      ::mmap(nullptr, kHeadroom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  Headroom() {
    if (p == MAP_FAILED) throw std::bad_alloc();
  }
  Headroom(const Headroom&) = delete;
  Headroom& operator=(const Headroom&) = delete;
  ~Headroom() { ::munmap(p, kHeadroom); }
};

// A thread may not start where memory or processes are capped (a job container, a
// cluster node): the run goes on with the workers that did, or on this thread when
// none did, and gives the same output. Fewer than -j asked for is said once; fewer
// than the machine's cores, the default, is not worth a word.
void runPool(Run& run, const std::vector<std::string>& inputs, unsigned jobs) {
  Pool pool(run, inputs, jobs);
  std::vector<std::unique_ptr<Worker>> workers;
  std::vector<std::thread> threads;
  workers.reserve(jobs);
  threads.reserve(jobs);
  const auto fewer = [&](const char* why) {
    if (run.options.jobsGiven)
      std::fprintf(stderr,
                   "skyglean-batch: could start %zu of the %u worker threads asked for (%s); "
                   "decoding goes on with %zu\n",
                   threads.size(), jobs, why, std::max<std::size_t>(threads.size(), 1));
  };
  try {
    // The workers wait for the reader until every one has started and the headroom is
    // given back: a worker's first read opens the input, which allocates, and under a
    // cap an allocation made while the headroom is still held could fail the run.
    const std::lock_guard starting(pool.readMu);
    const Headroom headroom;
    while (threads.size() < jobs) {
      workers.push_back(std::make_unique<Worker>());
      threads.emplace_back(workerLoop, std::ref(pool), std::ref(*workers.back()));
    }
  } catch (const std::system_error& e) {
    fewer(e.code().message().c_str());
  } catch (const std::bad_alloc&) {
    fewer(std::strerror(ENOMEM));
  }
  if (threads.empty()) {  // one worker's buffers are more than one thread needs
    workers.clear();
    runSingle(run, inputs);
    return;
  }
  for (std::thread& t : threads) t.join();
  if (pool.reader.open) closeSource(pool.reader.current);
}

}  // namespace

int run(const Options& options) try {
  const std::vector<std::string> inputs =
      options.inputs.empty() ? std::vector<std::string>{"-"} : options.inputs;
  Run r{options, makeProgress(inputs), false, false, InputTally{}};
  catchStopSignals();
  if (options.jobs <= 1)
    runSingle(r, inputs);
  else
    runPool(r, inputs, options.jobs);
  if (!r.writeFailed) drawProgress(r.progress, true);
  sayTally(r);
  if (!r.writeFailed && !closeOutput()) r.writeFailed = true;
  raiseStopSignal();
  return r.failed || r.writeFailed ? kReadFailed : kAllRead;
} catch (const std::bad_alloc&) {
  outOfMemory();
}

void outOfMemory() {
  std::fputs("skyglean-batch: out of memory; the output ends before the line that needed it\n",
             stderr);
  std::_Exit(kReadFailed);
}

int printAndClose(std::string_view text) {
  return writeAll(text.data(), text.size()) && closeOutput() ? kAllRead : kReadFailed;
}

}  // namespace skyglean::batch
