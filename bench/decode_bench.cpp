// Decode speed on one thread: the real-report corpus (decode alone, decode and print
// into memory) and the longest hostile inputs. Every case reports reports per second,
// nanoseconds per report, nanoseconds per input character and heap allocations per
// report, the last counted by the global allocator below.
//
// The corpus is read once from SKYGLEAN_CORPUS (an environment variable naming the
// file) or else from ../shared/corpus/real-world.txt beside the checkout.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace {

// Every allocation of the process passes here; the cases read the count before and
// after their decodes. Relaxed order is enough: the cases run on one thread.
std::atomic<long long> gAllocations{0};

void* countedAlloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

long long allocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return countedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return countedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return countedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using skyglean::DecodedMetar;

struct Input {
  std::vector<std::string> lines;
  std::size_t chars = 0;
};

Input readCorpus() {
  const char* path = std::getenv("SKYGLEAN_CORPUS");
  std::ifstream in(path != nullptr ? path : SKYGLEAN_CORPUS_FILE);
  Input input;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    input.chars += line.size();
    input.lines.push_back(std::move(line));
  }
  return input;
}

const Input& corpus() {
  static const Input input = readCorpus();
  return input;
}

// The long cases. Each is a plausible report grown to hostile length, so the decoders
// see real groups all the way through rather than one rejected shape.
constexpr std::size_t kLongTail = 100000;
constexpr int kManyGroups = 10000;

std::string grow(std::string line, std::string_view piece, std::size_t length) {
  while (line.size() < length) line += piece;
  line.resize(length);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Input one(std::string line) {
  Input input;
  input.chars = line.size();
  input.lines.push_back(std::move(line));
  return input;
}

// Remarks: the body of a report, then remarks repeated to `length` characters.
Input remarksTail(std::size_t length = kLongTail) {
  return one(grow("METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK",
                  " AO2 PK WND 28045/15 SLP132 P0012 60021 T01830122 10189 20172 TSB05E30 $",
                  length));
}

// Body: groups that the body decoders take, repeated to 100,000 characters.
Input bodyTail() {
  return one(grow("METAR KXYZ 121756Z", " 27015G25KT 10SM R28L/2600FT -RA BKN040 OVC100 18/12",
                  kLongTail));
}

// One group of 100,000 characters after the header.
Input oneGroupTail() { return one(grow("METAR KXYZ 121756Z ", "9", kLongTail)); }

// 10,000 groups, half of them in the remarks.
Input manyGroups() {
  std::string line = "METAR KXYZ 121756Z";
  for (int i = 3; i < kManyGroups / 2; ++i) line += (i % 2 != 0) ? " BKN040" : " -RA";
  line += " RMK";
  for (int i = kManyGroups / 2 + 1; i < kManyGroups; ++i) line += (i % 2 != 0) ? " AO2" : " SLP132";
  return one(std::move(line));
}

// A full 255-character report: the longest that must decode without allocating.
Input longestShort() {
  return one(grow("METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK",
                  " AO2 SLP132", 255));
}

// The case's own clock, read once per pass over its reports, gives plain figures per
// report and per character next to the framework's own time.
struct Tally {
  long long allocs = 0;
  double ns = 0;
};

template <class Pass>
void timedPass(Tally& t, Pass&& pass) {
  const long long before = allocations();
  const auto start = std::chrono::steady_clock::now();
  pass();
  const auto stop = std::chrono::steady_clock::now();
  t.ns += std::chrono::duration<double, std::nano>(stop - start).count();
  t.allocs += allocations() - before;
}

void setCounters(benchmark::State& state, const Input& input, const Tally& t) {
  const double passes = static_cast<double>(state.iterations());
  const double reports = passes * static_cast<double>(input.lines.size());
  const double chars = passes * static_cast<double>(input.chars);
  state.counters["reports/s"] = reports * 1e9 / t.ns;
  state.counters["ns/report"] = t.ns / reports;
  state.counters["ns/char"] = t.ns / chars;
  state.counters["allocs/report"] = static_cast<double>(t.allocs) / reports;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.chars));
}

bool haveInput(benchmark::State& state, const Input& input) {
  if (!input.lines.empty()) return true;
  state.SkipWithError("no report corpus: set SKYGLEAN_CORPUS or put ../shared/corpus beside");
  return false;
}

void decodeAll(benchmark::State& state, const Input& input) {
  if (!haveInput(state, input)) return;
  DecodedMetar m;
  Tally t;
  for (auto _ : state) {
    timedPass(t, [&] {
      for (const std::string& line : input.lines) {
        benchmark::DoNotOptimize(skyglean::DcdMETAR(std::string_view(line), m));
        benchmark::ClobberMemory();
      }
    });
  }
  setCounters(state, input, t);
}

// Decode, then the print-out through PrintDcdMETAR into a stream over memory: a pass
// writes its print-outs one after another, as a program printing an archive would, and
// the stream is rewound between passes. The memory holds one pass's whole print-out.
void decodeAndPrintAll(benchmark::State& state, const Input& input) {
  if (!haveInput(state, input)) return;
  std::size_t passBytes = 0;
  {
    DecodedMetar m;
    for (const std::string& line : input.lines)
      if (skyglean::DcdMETAR(std::string_view(line), m) == skyglean::kDecodeOk)
        passBytes += skyglean::formatDcdMETAR(m).size();
  }
  std::vector<char> sink(passBytes + 1);
  std::FILE* out = fmemopen(sink.data(), sink.size(), "w");
  if (out == nullptr) {
    state.SkipWithError("fmemopen failed");
    return;
  }
  DecodedMetar m;
  Tally t;
  for (auto _ : state) {
    std::rewind(out);
    timedPass(t, [&] {
      for (const std::string& line : input.lines) {
        if (skyglean::DcdMETAR(std::string_view(line), m) == skyglean::kDecodeOk)
          skyglean::PrintDcdMETAR(m, out);
        benchmark::ClobberMemory();
      }
      std::fflush(out);
    });
  }
  if (std::ftell(out) != static_cast<long>(passBytes))
    state.SkipWithError("the stream did not take every print-out");
  std::fclose(out);
  setCounters(state, input, t);
}

// Decode, then formatDcdMETAR into a caller's buffer.
void decodeAndFormatAll(benchmark::State& state, const Input& input) {
  if (!haveInput(state, input)) return;
  static char buf[skyglean::kMaxPrintout];
  DecodedMetar m;
  Tally t;
  for (auto _ : state) {
    timedPass(t, [&] {
      for (const std::string& line : input.lines) {
        if (skyglean::DcdMETAR(std::string_view(line), m) == skyglean::kDecodeOk)
          benchmark::DoNotOptimize(skyglean::formatDcdMETAR(m, buf, sizeof buf));
        benchmark::ClobberMemory();
      }
    });
  }
  setCounters(state, input, t);
}

void BM_CorpusDecode(benchmark::State& state) { decodeAll(state, corpus()); }
void BM_CorpusDecodePrint(benchmark::State& state) { decodeAndPrintAll(state, corpus()); }
void BM_CorpusDecodeFormat(benchmark::State& state) { decodeAndFormatAll(state, corpus()); }

void BM_Tail255Decode(benchmark::State& state) {
  static const Input input = longestShort();
  decodeAll(state, input);
}
void BM_RemarksTail100kDecode(benchmark::State& state) {
  static const Input input = remarksTail();
  decodeAll(state, input);
}
// The same remarks at a tenth of the length: equal ns/char shows the time is linear.
void BM_RemarksTail10kDecode(benchmark::State& state) {
  static const Input input = remarksTail(kLongTail / 10);
  decodeAll(state, input);
}
void BM_BodyTail100kDecode(benchmark::State& state) {
  static const Input input = bodyTail();
  decodeAll(state, input);
}
void BM_OneGroup100kDecode(benchmark::State& state) {
  static const Input input = oneGroupTail();
  decodeAll(state, input);
}
void BM_Groups10000Decode(benchmark::State& state) {
  static const Input input = manyGroups();
  decodeAll(state, input);
}
void BM_RemarksTail100kDecodePrint(benchmark::State& state) {
  static const Input input = remarksTail();
  decodeAndPrintAll(state, input);
}

}  // namespace

BENCHMARK(BM_CorpusDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusDecodePrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusDecodeFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tail255Decode);
BENCHMARK(BM_RemarksTail10kDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemarksTail100kDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyTail100kDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneGroup100kDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Groups10000Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemarksTail100kDecodePrint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
