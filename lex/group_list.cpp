#include "lex/group_list.h"

#include <climits>

namespace skyglean {

void splitGroups(std::string_view line, GroupList& list) {
  list.overflow.clear();
  list.items = list.inlineItems;
  list.count = 0;

  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    while (i < n && line[i] == ' ') ++i;
    if (i == n) break;
    const std::size_t start = i;
    while (i < n && line[i] != ' ') ++i;
    const std::string_view group = line.substr(start, i - start);

    if (list.count == INT_MAX - 1) break;  // indexes stay inside int
    if (list.count < GroupList::kInlineGroups) {
      list.inlineItems[list.count] = group;
    } else {
      if (list.overflow.empty()) {
        // One allocation sized for the rest of the line: a group and its blank take
        // at least two characters.
        list.overflow.reserve(static_cast<std::size_t>(list.count) + (n - start) / 2 + 1);
        list.overflow.assign(list.inlineItems, list.inlineItems + list.count);
      }
      list.overflow.push_back(group);
    }
    ++list.count;
  }
  if (!list.overflow.empty()) list.items = list.overflow.data();
}

}  // namespace skyglean
