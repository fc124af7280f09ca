#include "lex/group_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// The groups of a line, cut one character at a time.
std::vector<std::string> reference(const std::string& line) {
  std::vector<std::string> groups;
  std::string current;
  for (const char c : line) {
    if (c != ' ') {
      current += c;
    } else if (!current.empty()) {
      groups.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) groups.push_back(current);
  return groups;
}

TEST(SplitGroups, AgreesWithACharacterWalkAcrossEveryBlockEdge) {
  // Short lines are split 16 and 64 characters at a time: lines of every length up
  // to well past the inline limit, with groups of every length, so that groups
  // begin and end on each side of every chunk and block edge.
  std::mt19937 random(7);
  const char alphabet[] = {' ', ' ', ' ', 'A', 'B', '\t', '\xA0', '\0'};
  for (std::size_t len = 0; len <= 300; ++len) {
    for (int round = 0; round < 40; ++round) {
      std::string line(len, ' ');
      // Blank-heavy lines, long-group lines and everything between.
      const unsigned blankOdds = static_cast<unsigned>(round % 8);
      for (char& c : line) {
        const unsigned pick = random() % 8;
        c = pick < blankOdds ? ' ' : alphabet[3 + random() % 5];
      }
      ASSERT_EQ(split(line), reference(line)) << len << ' ' << round;

      GroupList list;
      splitReportLine(line, list);
      const std::string cut = line.substr(0, line.find('\0'));
      ASSERT_EQ(std::vector<std::string>(list.items, list.items + list.count), reference(cut))
          << len << ' ' << round;
    }
  }
}

TEST(SplitReportLine, EndsTheLineAtItsFirstNul) {
  using V = std::vector<std::string>;
  const auto splitReport = [](const std::string& line) {
    GroupList list;
    splitReportLine(line, list);
    return V(list.items, list.items + list.count);
  };
  EXPECT_EQ(splitReport(std::string("AB CD\0EF GH", 11)), (V{"AB", "CD"}));
  EXPECT_EQ(splitReport(std::string("\0AB", 3)), V{});
  // Past the inline limit the line is cut first and then split the long way.
  std::string longLine(300, 'A');
  longLine[100] = ' ';
  longLine[200] = '\0';
  EXPECT_EQ(splitReport(longLine), (V{std::string(100, 'A'), std::string(99, 'A')}));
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
