// Built only where skyglean-batch or its tests cannot be: the test run then reports a
// skipped test naming the Debian packages to install, beside the tests that did run.
#include <gtest/gtest.h>

TEST(BatchDecoder, NotBuilt) {
  GTEST_SKIP() << "skyglean-batch and its tests are not built: install " SKYGLEAN_BATCH_MISSING
                  " and configure again";
}
