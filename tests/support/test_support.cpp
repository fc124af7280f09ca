#include "support/test_support.h"

#include <fstream>

#include "skyglean/decode.h"
#include "skyglean/print.h"

namespace skyglean::test {

GroupFixture::GroupFixture(std::string text) : line(std::move(text)) { splitGroups(line, list); }

DecodedMetar blankRecord() {
  DecodedMetar m;
  initDecodedMetar(m);
  return m;
}

std::vector<std::string> corpusLines() {
  std::vector<std::string> lines;
  std::ifstream in(SKYGLEAN_CORPUS_DIR "/real-world.txt");
  for (std::string line; std::getline(in, line);) {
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
