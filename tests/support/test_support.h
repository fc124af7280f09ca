// Small fixtures shared by the unit tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A record as initDecodedMetar leaves it.
DecodedMetar blankRecord();

// The lines of the real-report corpus beside the checkout (trailing CR removed);
// empty when the corpus is not there.
std::vector<std::string> corpusLines();

// Decodes `line` and returns the whole print-out (empty when the decode fails).
std::string decodeAndFormat(std::string_view line);

}  // namespace skyglean::test
