/*
 * Supplies decoder tests with owned group lists, blank records, a check for side effects on
 * refusal, and whole-line decoding.
 */
#include "support/test_support.h"

#include <cstring>
#include <fstream>

#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace skyglean::test {

// Splits the member, not the moved-from parameter, so the views refer to text the fixture owns.
GroupFixture::GroupFixture(std::string text) : line(std::move(text)) { splitGroups(line, list); }

DecodedMetar blankRecord() {
  DecodedMetar m;
  initDecodedMetar(m);
  return m;
}

bool refusesUntouched(GroupDecoder d, Groups groups) {
  const DecodedMetar blank = blankRecord();
  DecodedMetar m = blank;
  // Nonzero, so a decoder that resets the index to 0 is caught too.
  int index = 2;
  int entry = 0;
  const bool accepted = offer(d, groups, m, index, entry);
  return !accepted && index == 2 && entry == 0 && std::memcmp(&m, &blank, sizeof m) == 0;
}

bool refusesUntouched(GroupDecoder d, std::string_view group) {
  return refusesUntouched(d, Groups{&group, 1, 0});
}

std::vector<std::string> corpusLines() {
  std::vector<std::string> lines;
  std::ifstream in(SKYGLEAN_CORPUS_DIR "/real-world.txt");
  for (std::string line; std::getline(in, line);) {
    // getline drops only the newline; back() needs a non-empty string.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string decodeAndFormat(std::string_view line) {
  DecodedMetar m;
  if (DcdMETAR(line, m) != kDecodeOk) return {};
  return formatDcdMETAR(m);
}

}  // namespace skyglean::test
