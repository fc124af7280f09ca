#include "lex/group_list.h"

#include <climits>

namespace skyglean {

void splitGroups(std::string_view line, GroupList& list) {
  list.overflow.clear();
  list.items = list.inlineItems;
  list.count = 0;

  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* p = begin;
  while (p != end) {
    while (p != end && *p == ' ') ++p;
    if (p == end) break;
    const char* const start = p;
    while (p != end && *p != ' ') ++p;
    const std::string_view group(start, static_cast<std::size_t>(p - start));

    if (list.count == INT_MAX - 1) break;  // indexes stay inside int
    if (list.count < GroupList::kInlineGroups) {
      list.inlineItems[list.count] = group;
    } else {
      if (list.overflow.empty()) {
        // One allocation sized for the rest of the line: a group and its blank take
        // at least two characters.
        list.overflow.reserve(static_cast<std::size_t>(list.count) +
                              static_cast<std::size_t>(end - start) / 2 + 1);
        list.overflow.assign(list.inlineItems, list.inlineItems + list.count);
      }
      list.overflow.push_back(group);
    }
    ++list.count;
  }
  if (!list.overflow.empty()) list.items = list.overflow.data();
}

}  // namespace skyglean
