// A report cut into its groups: non-owning views into the caller's line.
#pragma once

#include <string_view>
#include <vector>

namespace skyglean {

struct GroupList {
  // A report of up to 255 characters has at most 128 groups: those fit inline and
  // the split allocates nothing. Longer reports spill once into `overflow`.
  static constexpr int kInlineGroups = 128;
  // Left uninitialised: the split writes every entry it counts, and nothing reads past
  // `count`, so a decode does not pay for clearing 2 KiB it never looks at.
  union {
    std::string_view inlineItems[kInlineGroups];
  };
  std::vector<std::string_view> overflow;
  const std::string_view* items = nullptr;
  int count = 0;

  GroupList() noexcept {}
  // `items` points into the list itself (inlineItems) for a short report, so a copy or
  // a move would point into the list it came from.
  GroupList(const GroupList&) = delete;
  GroupList& operator=(const GroupList&) = delete;
};

// Cuts `line` at blanks (the space character only; a tab belongs to its group).
// Runs of blanks and blanks at either end separate nothing more, so no group is empty.
// The views point into `line`, which must outlive the list.
void splitGroups(std::string_view line, GroupList& list);

// As splitGroups for a report line, which ends at its first NUL byte as a C string
// would: the cut and the split are one pass over the line.
void splitReportLine(std::string_view line, GroupList& list);

// The groups seen from one position: g[0] is the group at the position, g[1] the
// next, g[-1] the one before. Any place outside the list reads as an empty view,
// which stands for "no group" (a real group is never empty).
struct Groups {
  const std::string_view* items = nullptr;
  int count = 0;
  int pos = 0;

  std::string_view operator[](int i) const noexcept {
    const long long j = static_cast<long long>(pos) + i;
    return (j >= 0 && j < count) ? items[j] : std::string_view{};
  }
};

inline Groups groupsAt(const GroupList& list, int index) noexcept {
  return Groups{list.items, list.count, index};
}

}  // namespace skyglean
