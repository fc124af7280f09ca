#include "lex/group_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyglean {
namespace {

std::vector<std::string> split(const std::string& line) {
  GroupList list;
  splitGroups(line, list);
  return std::vector<std::string>(list.items, list.items + list.count);
}

TEST(SplitGroups, CutsAtBlanksOnly) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split("A  BB   C"), (V{"A", "BB", "C"}));
  EXPECT_EQ(split(" A BB C "), (V{"A", "BB", "C"}));
  EXPECT_EQ(split("A\tB C"), (V{"A\tB", "C"}));
  EXPECT_EQ(split(""), V{});
  EXPECT_EQ(split("    "), V{});
}

TEST(SplitGroups, GrowsPastTheInlineTableForLongLines) {
  std::string line;
  for (int i = 0; i < 10000; ++i) line += std::to_string(i) + ' ';
  GroupList list;
  splitGroups(line, list);
  ASSERT_EQ(list.count, 10000);
  EXPECT_EQ(list.items[0], "0");
  EXPECT_EQ(list.items[127], "127");
  EXPECT_EQ(list.items[128], "128");
  EXPECT_EQ(list.items[9999], "9999");
}

TEST(SplitGroups, AShortLineNeedsNoOverflowStorage) {
  std::string line;
  for (int i = 0; i < 128; ++i) line += "A ";
  GroupList list;
  splitGroups(line, list);
  EXPECT_EQ(list.count, 128);
  EXPECT_EQ(list.overflow.capacity(), 0u);
  EXPECT_EQ(list.items, list.inlineItems);
}

TEST(Groups, ReadsOutsideTheListAsNoGroup) {
  const std::string line = "RMK AO2";
  GroupList list;
  splitGroups(line, list);
  const Groups g = groupsAt(list, 1);
  EXPECT_EQ(g[0], "AO2");
  EXPECT_EQ(g[-1], "RMK");
  EXPECT_TRUE(g[-2].empty());
  EXPECT_TRUE(g[1].empty());
  EXPECT_TRUE(groupsAt(list, 5)[0].empty());
  EXPECT_TRUE(g[2147483647].empty());
  EXPECT_TRUE(g[-2147483647 - 1].empty());
}

}  // namespace
}  // namespace skyglean
