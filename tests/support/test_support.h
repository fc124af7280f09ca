// Small fixtures shared by the unit tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lex/group_decoder.h"
#include "lex/group_list.h"
#include "record/text_fields.h"

namespace skyglean::test {

// A line cut into groups, kept alive together with its views.
struct GroupFixture {
  std::string line;
  GroupList list;

  explicit GroupFixture(std::string text);
  GroupFixture(const GroupFixture&) = delete;
  GroupFixture& operator=(const GroupFixture&) = delete;

  Groups at(int index) const { return groupsAt(list, index); }
  std::string_view group(int index) const { return at(index)[0]; }
};

// Offers a decoder the groups, or one group alone, as a walk does: with the given next
// free entry, or with a first entry that is then dropped.
inline bool offer(GroupDecoder d, Groups groups, DecodedMetar& m, int& index, int& entry) {
  return d(groups, m, index, entry);
}
inline bool offer(GroupDecoder d, Groups groups, DecodedMetar& m, int& index) {
  int entry = 0;
  return d(groups, m, index, entry);
}
inline bool offer(GroupDecoder d, std::string_view group, DecodedMetar& m, int& index, int& entry) {
  return d(Groups{&group, 1, 0}, m, index, entry);
}
inline bool offer(GroupDecoder d, std::string_view group, DecodedMetar& m, int& index) {
  int entry = 0;
  return offer(d, group, m, index, entry);
}

// As offer, with the next free entry `entry`.
inline bool offerAt(int entry, GroupDecoder d, std::string_view group, DecodedMetar& m,
                    int& index) {
  return offer(d, group, m, index, entry);
}

// A record as initDecodedMetar leaves it.
DecodedMetar blankRecord();

// Whether a decoder refuses the groups, or one group alone, and leaves everything as it
// was: the record blank, the group index and the next free entry where they stood.
bool refusesUntouched(GroupDecoder d, Groups groups);
bool refusesUntouched(GroupDecoder d, std::string_view group);

// The lines of the real-report corpus beside the checkout (trailing CR removed);
// empty when the corpus is not there.
std::vector<std::string> corpusLines();

// Decodes `line` and returns the whole print-out (empty when the decode fails).
std::string decodeAndFormat(std::string_view line);

}  // namespace skyglean::test
