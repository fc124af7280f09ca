#include <gtest/gtest.h>

TEST(EndToEnd, RunnerPending) {}
