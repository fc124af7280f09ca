// The batch decoder where the machine or the user gets in its way: threads that cannot
// start, a non-blocking standard output, output that cannot be written, and mistakes
// on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_support.h"

namespace skyglean::batchtest {
namespace {

const std::string kBatch = SKYGLEAN_BATCH_EXE;
const std::string kCases = SKYGLEAN_BATCH_CASES;

Outcome batch(std::vector<std::string> args, const RunSetup& setup = {}) {
  args.insert(args.begin(), kBatch);
  return runProgram(args, setup);
}

// Some 3,000 lines, errors among them: a few dozen chunks for the workers to share.
std::string manyReports() {
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += i % 101 == 7 ? "METAR 121756Z\n"
                         : "METAR KXYZ 1217" + std::to_string(10 + i % 50) +
                               "Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2\n";
  return text;
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// Under a cap on the address space a thread's stack may not fit: the run goes on with
// the threads that started, or on the main thread alone, and its output is the same.
TEST(BatchFaults, ThreadsThatCannotStartLeaveTheOutputAsItIs) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory does not fit under the cap";
  const std::string file = writeTempFile(manyReports());
  const std::string expected = batch({"--json", "-j", "1", file}).out;
  ASSERT_FALSE(expected.empty());

  constexpr std::size_t kMiB = 1024 * 1024;
  struct Case {
    std::vector<std::string> args;
    std::size_t stack;     // each thread's stack: 8 MiB fits a few under the cap, 256 none
    std::string saidOnce;  // on standard error, or nothing at all when empty
  };
  const Case cases[] = {
      {{"-j", "64"}, 8 * kMiB, " of the 64 worker threads asked for ("},
      {{"-j", "4"}, 256 * kMiB, "could start 0 of the 4 worker threads asked for ("},
      {{}, 256 * kMiB, ""},  // the machine's cores, not asked for: not worth a word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "default jobs" : c.args[1]);
    std::vector<std::string> args = {"--json", file};
    args.insert(args.begin(), c.args.begin(), c.args.end());
    RunSetup setup;
    setup.addressSpace = 100 * kMiB;
    setup.stackSize = c.stack;
    const Outcome o = batch(args, setup);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out == expected) << "the output differs from one thread's";
    if (c.saidOnce.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_EQ(occurrences(o.err, c.saidOnce), 1u) << o.err;
      EXPECT_EQ(occurrences(o.err, "\n"), 1u) << o.err;
    }
  }
}

// Another program may have made the pipe non-blocking: a full pipe is waited for.
TEST(BatchFaults, NonBlockingOutputIsWaitedFor) {
  const std::string file = writeTempFile(manyReports());
  const std::string expected = batch({file}).out;
  ASSERT_GT(expected.size(), 1000000u);  // many times what a pipe holds
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    RunSetup setup;
    setup.slowNonBlockingOut = true;
    const Outcome o = batch({"-j", jobs, file}, setup);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(o.out == expected) << o.out.size() << " of " << expected.size() << " bytes";
  }
}

TEST(BatchFaults, OutputThatCannotBeWrittenFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const std::string file = writeTempFile(manyReports());
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"--version"}, {"--schema"}, {file}, {"--json", "-j", "2", file}};
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[0]);
    RunSetup setup;
    setup.stdoutFile = "/dev/full";
    const Outcome o = batch(args, setup);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "skyglean-batch: cannot write standard output: No space left on device\n");
  }
}

// ---------------------------------------------------------------------------

constexpr const char* kUsageLines =
    "Usage: skyglean-batch [--json [--source]] [--year Y --month M] [-j N] [FILE ...]\n"
    "       skyglean-batch --schema | --help | --version\n";

// CLI11 names each mistake in its own words; what matters here is that the mistake is
// refused with status 2 and the usage, that the words name what was wrong, and that
// nothing is decoded.
TEST(BatchCli, EachMistakeIsRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // a piece of the message
  };
  const std::string range = "a whole number of worker threads from 1 to 1024 is needed, not ";
  const Case cases[] = {
      {{"-j", "abc"}, range + "'abc'"},
      {{"-j", "0x10"}, range + "'0x10'"},  // decimal only
      {{"-j", "0"}, range + "'0'"},
      {{"-j", "2000"}, range + "'2000'"},
      {{"-j", "-3"}, range + "'-3'"},
      {{"-j", "+4"}, range + "'+4'"},
      {{"-j", "99999999999999999999"}, range + "'99999999999999999999'"},
      {{"-j5x"}, range + "'5x'"},
      {{"--jobs="}, "--jobs"},
      {{"-j"}, "--jobs"},
      {{"--jobs"}, "--jobs"},
      {{"-j", "2", "-j", "3"}, "--jobs"},
      {{"--json=false"}, "json"},  // a flag is there or not: false does not turn it off
      {{"--source"}, "--source requires --json"},
      {{"--bogus"}, "--bogus"},
      {{"-x", "file"}, "-x"},
      {{"-hx"}, "-x"},
      {{"--bogus", "-j", "abc"}, "skyglean-batch: "},
      {{"--year", "2026"}, "--year requires --month"},  // a year is no month
      {{"--month", "12"}, "--month requires --year"},
      {{"--year", "2026", "--month", "13"}, "a month from 1 to 12 is needed, not '13'"},
      {{"--year", "0", "--month", "1"}, "a year from 1 to 9999 is needed, not '0'"},
      {{"--year", "26x", "--month", "1"}, "not '26x'"},
      // The words of a report in place of files.
      {{"METAR", "KXYZ", "121756Z", "27015KT"}, "pipe reports in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Outcome o = batch(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with("skyglean-batch: ")) << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    EXPECT_TRUE(o.err.ends_with(std::string("\n") + kUsageLines)) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 3) << o.err;
  }
}

TEST(BatchCli, JobsSpelledEveryWayAndFilesAfterTheOptionsEnd) {
  const std::string file = writeTempFile("METAR KXYZ 121756Z 27015KT\n");
  const std::string expected = batch({"--json", "-j", "1", file}).out;
  for (const std::vector<std::string>& jobs : {std::vector<std::string>{"-j", "16"},
                                               {"--jobs", "16"},
                                               {"--jobs=16"},
                                               {"-j16"},
                                               {"-j", "010"},  // decimal, not octal
                                               {"-j", "1024"}}) {
    SCOPED_TRACE(jobs[0]);
    std::vector<std::string> args = {"--json", file};
    args.insert(args.begin(), jobs.begin(), jobs.end());
    const Outcome o = batch(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, expected);
  }
  // After -- a name that looks like an option is a file.
  const Outcome o = batch({"--json", "--", "-j"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "skyglean-batch: cannot read -j: No such file or directory\n");
}

TEST(BatchCli, HelpVersionAndSchema) {
  const Outcome help = batch({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, readFile(kCases + "/help.txt"));
  EXPECT_EQ(batch({"-h"}).out, help.out);

  const Outcome version = batch({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "skyglean-batch " SKYGLEAN_VERSION "\n");
  EXPECT_EQ(batch({"--version", "--help"}).out, version.out);  // the first one asked for

  const Outcome schema = batch({"--schema"});
  EXPECT_EQ(schema.status, 0);
  EXPECT_TRUE(schema.out.starts_with("{") && schema.out.ends_with("}\n")) << schema.out;
}

}  // namespace
}  // namespace skyglean::batchtest
