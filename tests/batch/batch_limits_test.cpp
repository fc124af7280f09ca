// The batch decoder at the edges an operator meets: a run stopped by a signal, a cap on
// its memory, lines without an end, and an input pipe that another program made
// non-blocking.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "batch_support.h"

namespace skyglean::batchtest {
namespace {

using nlohmann::json;
using namespace std::string_literals;

const std::string kBatch = SKYGLEAN_BATCH_EXE;
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
constexpr std::size_t kMaxLine = 1024 * 1024;  // the longest line decoded

Outcome batch(std::vector<std::string> args, const RunSetup& setup = {}) {
  args.insert(args.begin(), kBatch);
  return runProgram(args, setup);
}

// `count` lines, errors among them.
std::string reports(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += i % 101 == 7 ? "METAR 121756Z\n"
                         : "METAR KXYZ 1217" + std::to_string(10 + i % 50) +
                               "Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2\n";
  return text;
}

// Writes all of `text` to a pipe; false when its reader has gone.
bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Waits until the reader of `fd` has gone (at most 20 s).
void waitForReaderToGo(int fd) {
  pollfd p{fd, 0, 0};  // POLLERR comes unasked
  ::poll(&p, 1, 20000);
}

// Writes `bytes` copies of `c`, in pieces of a mebibyte.
bool writeMany(int fd, char c, std::size_t bytes) {
  const std::string piece(kMiB, c);
  for (std::size_t done = 0; done < bytes; done += piece.size())
    if (!writeAll(fd, std::string_view(piece).substr(0, std::min(piece.size(), bytes - done))))
      return false;
  return true;
}

// A signal in the middle of a run, while the program waits to write, or to read: the
// output is the run's output up to a line end, and the program ends by that signal.
TEST(BatchSignals, OutputEndsAtALineEndAndTheSignalEndsTheProgram) {
  const std::string file = writeTempFile(reports(20000));
  const std::string whole = batch({"--json", "-j", "1", file}).out;
  ASSERT_GT(whole.size(), 1000000u);  // many times what a pipe holds
  for (const int sig : {SIGTERM, SIGINT}) {
    for (const char* jobs : {"1", "4"}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + ", -j " + jobs);
      RunSetup setup;
      setup.stopSignal = sig;
      setup.signalAfterBytes = 100000;
      const Outcome o = batch({"--json", "-j", jobs, file}, setup);
      EXPECT_FALSE(o.timedOut);
      EXPECT_EQ(o.signal, sig) << o.err;
      EXPECT_EQ(o.err, "");
      ASSERT_FALSE(o.out.empty());
      EXPECT_EQ(o.out.back(), '\n') << "a torn last line";
      EXPECT_LT(o.out.size(), whole.size());
      EXPECT_TRUE(whole.starts_with(o.out)) << "not the run's output up to a line";
    }
  }
  // Waiting on an input that does not end: the signal ends the wait.
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("waiting for input, -j ") + jobs);
    RunSetup setup;
    setup.feedIn = [](int fd) {
      writeAll(fd, reports(100) + "METAR KXYZ 121756Z 27015KT");  // the last line not ended
      waitForReaderToGo(fd);
    };
    setup.stopSignal = SIGTERM;
    setup.signalAfterBytes = 1;
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = batch({"--json", "-j", jobs}, setup);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_FALSE(o.timedOut);
    EXPECT_EQ(o.signal, SIGTERM);
    EXPECT_EQ(splitLines(o.out).size(), 100u) << "the line not ended is not decoded";
  }
}

// Under a cap on the address space, as many workers start as leave room to work, and
// the output is whole whatever the cap. Each thread's stack is 2 MiB, so the caps,
// 64 KiB apart, fall everywhere between one thread and the next.
TEST(BatchLimits, AddressSpaceCapsNeverCutTheOutput) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a cap";
  const std::string file = writeTempFile(reports(20000));
  const std::string whole = batch({"--json", "-j", "1", file}).out;
  for (std::size_t cap = 40 * kMiB; cap <= 44 * kMiB; cap += 64 * kKiB) {
    SCOPED_TRACE(std::to_string(cap / kKiB) + " KiB");
    RunSetup setup;
    setup.addressSpace = cap;
    setup.stackSize = 2 * kMiB;
    const Outcome o = batch({"--json", "-j", "15", file}, setup);
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_TRUE(o.out == whole) << splitLines(o.out).size() << " of 20000 lines";
  }
}

// A cap too tight for the buffers: a word and status 1, never an abort.
TEST(BatchLimits, CapTooTightForTheBuffersSaysOutOfMemory) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a cap";
  const std::string file = writeTempFile(reports(3000));
  const std::string whole = batch({"--json", "-j", "1", file}).out;
  int ran = 0;
  for (const char* jobs : {"1", "2"}) {
    for (std::size_t cap = 4 * kMiB; cap <= 10 * kMiB; cap += 128 * kKiB) {
      SCOPED_TRACE(std::to_string(cap / kKiB) + " KiB, -j " + jobs);
      RunSetup setup;
      setup.addressSpace = cap;
      const Outcome o = batch({"--json", "-j", jobs, file}, setup);
      // Too tight for the program to be loaded at all: the dynamic loader says so, about
      // the shared libraries or, a step further, the first thread's TLS, before main.
      if (o.status == 127 &&
          (o.err.find("error while loading shared libraries") != std::string::npos ||
           o.err.find("cannot allocate TLS data structures") != std::string::npos))
        continue;
      ++ran;
      EXPECT_EQ(o.signal, 0) << o.err;
      if (o.status == 0) {
        EXPECT_TRUE(o.out == whole);
      } else {
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find("skyglean-batch: out of memory"), std::string::npos) << o.err;
        EXPECT_TRUE(whole.starts_with(o.out));
      }
    }
  }
  EXPECT_GT(ran, 0) << "no cap let the program start";
}

// A line longer than the limit is named and skipped, the lines around it decoded with
// their own numbers; exactly the limit is decoded. What follows a NUL is not kept, so
// a line of a NUL and many zeros does not count as long.
TEST(BatchLimits, LongLinesAreSkippedAndTextAfterANulIsNotKept) {
  const std::string before = "METAR KXYZ 121756Z 27015KT\n";
  const std::string after = "METAR KABC 121756Z 18/12\n";
  const std::string atLimit = "METAR KDEF 121756Z" + std::string(kMaxLine - 18, ' ');
  const std::string nulLine = "METAR KGHI 121756Z\0"s + std::string(3 * kMiB, '\0');
  const std::string text = before + std::string(3 * kMiB, 'x') + "\n" + atLimit + "\n" + nulLine +
                           "\n" + std::string(kMaxLine + 1, 'y') + "\n" + after;
  const std::string file = writeTempFile(text);
  struct Expect {
    long long line;
    std::string station;
  };
  const Expect kept[] = {{1, "KXYZ"}, {3, "KDEF"}, {4, "KGHI"}, {6, "KABC"}};
  for (const bool pipe : {false, true}) {
    for (const char* jobs : {"1", "3"}) {
      SCOPED_TRACE(std::string(pipe ? "pipe" : "file") + ", -j " + jobs);
      RunSetup setup;
      if (pipe)
        setup.feedIn = [&text](int fd) {
          for (std::size_t at = 0; at < text.size(); at += 100000)  // a line across many reads
            if (!writeAll(fd, std::string_view(text).substr(at, 100000))) return;
        };
      const std::string name = pipe ? "-" : file;
      const Outcome o = batch({"--json", "--source", "-j", jobs, name}, setup);
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.err, "skyglean-batch: line 2 of " + name +
                           " is longer than 1048576 bytes: skipped\nskyglean-batch: line 5 of " +
                           name + " is longer than 1048576 bytes: skipped\n");
      const std::vector<std::string> lines = splitLines(o.out);
      ASSERT_EQ(lines.size(), std::size(kept)) << o.out.substr(0, 300);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const json object = json::parse(lines[i]);
        EXPECT_EQ(object["line"], kept[i].line);
        EXPECT_EQ(object["stationId"], kept[i].station);
      }
    }
  }
}

// A line without an end (a device of zeros, a file of one endless line) is held in
// bounded memory: under a cap far below its length, the lines after it still come.
TEST(BatchLimits, LineWithoutAnEndStaysInBoundedMemory) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a cap";
  struct Case {
    const char* name;
    char fill;
    std::string said;
  };
  const Case cases[] = {
      {"zeros", '\0', ""},
      {"one long line", 'x', "skyglean-batch: line 1 of - is longer than 1048576 bytes: skipped\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    setup.addressSpace = 128 * kMiB;
    setup.feedIn = [&c](int fd) {
      if (writeMany(fd, c.fill, 512 * kMiB)) writeAll(fd, "\nMETAR KABC 121756Z 18/12\n");
    };
    const Outcome o = batch({"--json", "-j", "1"}, setup);
    EXPECT_EQ(o.err, c.said);
    const std::vector<std::string> lines = splitLines(o.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(json::parse(lines.back())["stationId"], "KABC");
  }
}

// Another program may have made the input pipe non-blocking, and its writer be slow:
// a read that finds nothing ready waits.
TEST(BatchInput, NonBlockingInputIsWaitedFor) {
  const std::string text = reports(3000);
  RunSetup fromFile;
  fromFile.stdinFile = writeTempFile(text);
  const std::string whole = batch({"--json", "-j", "1"}, fromFile).out;
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    RunSetup setup;
    setup.nonBlockingIn = true;
    setup.feedIn = [&text](int fd) {
      for (std::size_t at = 0; at < text.size(); at += 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!writeAll(fd, std::string_view(text).substr(at, 5000))) return;
      }
    };
    const Outcome o = batch({"--json", "-j", jobs}, setup);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(o.out == whole) << o.out.size() << " of " << whole.size() << " bytes";
  }
}

}  // namespace
}  // namespace skyglean::batchtest
