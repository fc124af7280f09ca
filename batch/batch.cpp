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
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "body/dcd_metar.h"
#include "print/json.h"
#include "print/print.h"

namespace skyglean::batch {

namespace {

// Big enough that handing a chunk to a worker costs nothing next to decoding it,
// small enough that a few per thread keep every core busy on a modest file.
constexpr std::size_t kChunkBytes = 128 * 1024;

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
  Bytes in;  // whole lines; only the last chunk of an input may end without a newline
  Bytes out;
  long long firstLine = 1;  // number of the chunk's first line in its input
  std::size_t lines = 0;
};

void appendDecoded(Bytes& out, const DecodedMetar& m, int rc, long long line, bool json) {
  if (json) {
    out.reserveRoom(kMaxJson + 1);
    const std::size_t n = rc == kDecodeOk ? formatJson(m, out.end(), kMaxJson)
                                          : formatJsonError(rc, line, out.end(), kMaxJson);
    if (n < kMaxJson) {
      out.size += n;
    } else {
      // Cannot happen (kMaxJson bounds every record); stay correct if it ever did.
      out.append(formatJson(m));
    }
    out.append("\n");
    return;
  }
  if (rc != kDecodeOk) {
    char digits[16];
    const std::size_t n = formatDecimal(rc, digits, sizeof digits);
    out.append("DcdMETAR:  Error Return Number: ");
    out.append(digits, n);
    out.append("\n");
    return;
  }
  out.reserveRoom(kMaxPrintout);
  const std::size_t n = formatDcdMETAR(m, out.end(), kMaxPrintout);
  if (n < kMaxPrintout)
    out.size += n;
  else
    out.append(formatDcdMETAR(m));
}

void decodeChunk(Chunk& c, bool json) {
  DecodedMetar m;
  c.out.size = 0;
  c.lines = 0;
  const char* p = c.in.data.get();
  const char* const end = p + c.in.size;
  while (p < end) {
    const char* nl =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* lineEnd = nl != nullptr ? nl : end;
    const std::string_view report =
        reportOf(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
    const int rc = DcdMETAR(report, m);
    appendDecoded(c.out, m, rc, c.firstLine + static_cast<long long>(c.lines), json);
    ++c.lines;
    p = nl != nullptr ? nl + 1 : end;
  }
}

// ---------------------------------------------------------------------------
// Inputs.

struct Source {
  std::string name;  // as given; "-" is standard input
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

bool isStdin(const std::string& name) { return name == "-"; }

// True when a read would not block (always, for a regular file).
bool inputReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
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
  long long lines = std::count(text.begin(), text.end(), '\n');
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
      reportError("cannot write", "standard output", errno);
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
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
// The worker pool.

struct Job {
  Chunk chunk;
  std::size_t inputBytes = 0;
  bool done = false;  // guarded by Pool::mu
};

struct Pool {
  std::mutex mu;
  std::condition_variable work;
  std::condition_variable finished;
  std::deque<Job*> queue;
  bool stop = false;
  bool json = false;
  std::vector<std::thread> threads;
};

void workerLoop(Pool& pool) {
  while (true) {
    Job* job = nullptr;
    {
      std::unique_lock lock(pool.mu);
      pool.work.wait(lock, [&pool] { return pool.stop || !pool.queue.empty(); });
      if (pool.queue.empty()) return;
      job = pool.queue.front();
      pool.queue.pop_front();
    }
    decodeChunk(job->chunk, pool.json);
    {
      std::lock_guard lock(pool.mu);
      job->done = true;
    }
    pool.finished.notify_all();
  }
}

// One run over every input.
struct Run {
  const Options& options;
  Progress progress;    // the writing thread's
  bool failed = false;  // the reading thread's
  std::atomic<bool> writeFailed = false;
};

bool emit(Run& run, Job& job) {
  run.progress.doneBytes += job.inputBytes;
  run.progress.reports += job.chunk.lines;
  if (!writeAll(job.chunk.out.data.get(), job.chunk.out.size)) {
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
  s.fd = ::open(s.name.c_str(), O_RDONLY | O_CLOEXEC);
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

void runSingle(Run& run, const std::vector<std::string>& inputs) {
  Job job;
  for (const std::string& name : inputs) {
    Source s;
    s.name = name;
    if (!openSource(s, run)) continue;
    while (true) {
      job.inputBytes = 0;
      if (!nextChunk(s, job.chunk, run.failed, job.inputBytes)) break;
      decodeChunk(job.chunk, run.options.json);
      if (!emit(run, job)) break;
    }
    closeSource(s);
    if (run.writeFailed) return;
  }
}

// Three kinds of thread: this one reads and hands chunks out, the workers decode
// them, and a writer writes them in the order they were read. A read that blocks
// (a slow pipe) holds up neither the decoding nor the output of what came before.
void runPool(Run& run, const std::vector<std::string>& inputs, unsigned jobs) {
  Pool pool;
  pool.json = run.options.json;
  for (unsigned i = 0; i < jobs; ++i) pool.threads.emplace_back(workerLoop, std::ref(pool));

  // Guarded by pool.mu.
  std::deque<std::unique_ptr<Job>> inFlight;
  std::vector<std::unique_ptr<Job>> spare;  // buffers are kept: no page faults per chunk
  bool allRead = false;
  std::condition_variable freed;
  const std::size_t window = 2 * static_cast<std::size_t>(jobs) + 2;

  std::thread writer([&] {
    while (true) {
      std::unique_ptr<Job> job;
      {
        std::unique_lock lock(pool.mu);
        pool.finished.wait(lock, [&] {
          return (!inFlight.empty() && inFlight.front()->done) || (allRead && inFlight.empty());
        });
        if (inFlight.empty()) return;
        job = std::move(inFlight.front());
        inFlight.pop_front();
      }
      if (!run.writeFailed) emit(run, *job);
      {
        std::lock_guard lock(pool.mu);
        spare.push_back(std::move(job));
      }
      freed.notify_one();
    }
  });

  for (const std::string& name : inputs) {
    Source s;
    s.name = name;
    if (!openSource(s, run)) continue;
    while (true) {
      std::unique_ptr<Job> job;
      {
        std::unique_lock lock(pool.mu);
        freed.wait(lock, [&] { return inFlight.size() < window; });
        if (run.writeFailed) break;
        if (!spare.empty()) {
          job = std::move(spare.back());
          spare.pop_back();
        }
      }
      if (!job) job = std::make_unique<Job>();
      job->inputBytes = 0;
      job->done = false;
      if (!nextChunk(s, job->chunk, run.failed, job->inputBytes)) {
        std::lock_guard lock(pool.mu);
        spare.push_back(std::move(job));
        break;
      }
      {
        std::lock_guard lock(pool.mu);
        pool.queue.push_back(job.get());
        inFlight.push_back(std::move(job));
      }
      pool.work.notify_one();
    }
    closeSource(s);
    if (run.writeFailed) break;
  }

  {
    std::lock_guard lock(pool.mu);
    allRead = true;
    pool.stop = true;
  }
  pool.work.notify_all();
  pool.finished.notify_all();
  writer.join();
  for (std::thread& t : pool.threads) t.join();
}

}  // namespace

std::string_view reportOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t start = line.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

int run(const Options& options) {
  const std::vector<std::string> inputs =
      options.inputs.empty() ? std::vector<std::string>{"-"} : options.inputs;
  Run r{options, makeProgress(inputs)};
  if (options.jobs <= 1)
    runSingle(r, inputs);
  else
    runPool(r, inputs, options.jobs);
  if (!r.writeFailed) drawProgress(r.progress, true);
  return r.failed || r.writeFailed ? kReadFailed : kAllRead;
}

}  // namespace skyglean::batch
