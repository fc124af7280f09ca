// Real reports from stations around the world: every one decodes (or is refused for
// want of a station) and prints, and decoding on several threads at once gives the
// same print-outs as one by one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "skyglean/decode.h"
#include "skyglean/print.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Any status but kDecodeOk yields an empty string, so two refusals of one line compare equal in
// the thread test.
std::string decodeAndPrint(const std::string& line, int& status) {
  DecodedMetar m;
  status = DcdMETAR(line, m);
  return status == kDecodeOk ? formatDcdMETAR(m) : std::string();
}

class Corpus : public ::testing::Test {
 protected:
  void SetUp() override {
    lines_ = test::corpusLines();
    // A skip raised in SetUp keeps the test body from running, so the tests below can count on at
    // least one line.
    if (lines_.empty())
      GTEST_SKIP() << "no report corpus at " SKYGLEAN_CORPUS_DIR "/real-world.txt; skipped";
  }
  std::vector<std::string> lines_;
};

TEST_F(Corpus, EveryReportDecodesAndPrints) {
  int decodedCount = 0;
  for (const std::string& line : lines_) {
    int status = -1;
    const std::string out = decodeAndPrint(line, status);
    ASSERT_TRUE(status == kDecodeOk || status == kNoStation) << line;
    if (status != kDecodeOk) continue;
    ++decodedCount;
    ASSERT_LT(out.size(), kMaxPrintout) << line;
    ASSERT_EQ(out.find("nan"), std::string::npos) << line;
    ASSERT_EQ(out.find("inf"), std::string::npos) << line;
  }
  // Integer division rounds the bound down: for 1005 lines it is 9045 / 10 = 904, so at least 905
  // must decode.
  EXPECT_GT(decodedCount, static_cast<int>(lines_.size()) * 9 / 10);
}

TEST_F(Corpus, DecodingOnSeveralThreadsMatchesOneByOne) {
  std::vector<std::string> serial(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    int status = 0;
    serial[i] = decodeAndPrint(lines_[i], status);
  }
  constexpr unsigned kThreads = 8;
  // Sized before the threads start, so no worker makes the vector reallocate while others write to
  // it.
  std::vector<std::string> parallel(lines_.size());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // Worker t takes lines t, t + 8, t + 16 and so on; no index falls to two workers, so the
      // writes need no lock.
      for (std::size_t i = t; i < lines_.size(); i += kThreads) {
        int status = 0;
        parallel[i] = decodeAndPrint(lines_[i], status);
      }
    });
  // The results may be read only after every join.
  for (auto& w : workers) w.join();
  for (std::size_t i = 0; i < lines_.size(); ++i) ASSERT_EQ(parallel[i], serial[i]) << lines_[i];
}

}  // namespace
}  // namespace skyglean
