// The corpus digest guard: every real report must print, and write its JSON, exactly
// as recorded in real-world.digest (format in corpus/digest.h). The other corpus tests
// only check that each report decodes; this one notices when a change moves the output
// of real reports, such as a visibility step no longer accepted or a runway range
// refused for its length.
//
// A change that alters the output on purpose rewrites the digest in the same commit
// (tests/corpus/rewrite-digest.sh) and says in the commit message why the output
// changed. The test skips, saying so, where the corpus is not beside the checkout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "corpus/digest.h"

namespace skyglean::corpusdigest {
namespace {

constexpr const char* kCorpus = SKYGLEAN_CORPUS_DIR "/real-world.txt";
constexpr const char* kDigest = SKYGLEAN_CORPUS_DIGEST;
constexpr int kShown = 8;

// Anyone may recompute a line with another tool: the hash is plain FNV-1a.
TEST(CorpusDigest, HashIsFnv1a64) {
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325u);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8u);
  EXPECT_EQ(formatDigestLine({0x0123456789abcdefu, 0xau}), "0123456789abcdef 000000000000000a");
}

TEST(CorpusDigest, EveryReportPrintsAndWritesJsonAsRecorded) {
  std::vector<std::string> reports;
  if (!readLines(kCorpus, reports))
    GTEST_SKIP() << "no report corpus at " << kCorpus << "; skipped";
  std::vector<std::string> digest;
  ASSERT_TRUE(readLines(kDigest, digest))
      << "no digest at " << kDigest << "; write it with tests/corpus/rewrite-digest.sh";
  ASSERT_EQ(reports.size(), digest.size())
      << "the corpus has " << reports.size() << " lines and the digest " << digest.size()
      << ": the corpus changed; rewrite the digest with tests/corpus/rewrite-digest.sh";

  std::ostringstream shown;
  int differing = 0;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const long long line = static_cast<long long>(i) + 1;
    ReportDigest recorded;
    ASSERT_TRUE(parseDigestLine(digest[i], recorded))
        << kDigest << ":" << line << " is not two 16-digit hex hashes: " << digest[i];
    const ReportDigest now = digestReport(reports[i], line);
    if (now == recorded) continue;
    if (++differing > kShown) continue;
    shown << "  line " << line << " ("
          << (now.printout != recorded.printout
                  ? (now.json != recorded.json ? "print-out and JSON" : "print-out")
                  : "JSON")
          << "): " << reports[i] << "\n";
  }
  EXPECT_EQ(differing, 0)
      << differing << " of " << reports.size()
      << " corpus reports no longer give the output recorded in " << kDigest << "; the first:\n"
      << shown.str()
      << "If the change is meant, run tests/corpus/rewrite-digest.sh and commit "
         "the digest with it, saying why the output changed.";
}

}  // namespace
}  // namespace skyglean::corpusdigest
