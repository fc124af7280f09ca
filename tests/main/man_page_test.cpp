// The manual pages as a terminal shows them: the program's exact texts come out
// whole on a line of their own at every width, and no word is hyphenated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The page rendered as plain text `width` characters wide, or nothing when groff
// cannot be run.
std::string render(const std::string& page, int width) {
  const std::string command = "groff -man -Tutf8 -rLL=" + std::to_string(width) +
                              "n -P-c -P-b -P-u '" SKYGLEAN_MAN_DIR "/" + page + "' 2>/dev/null";
  std::string text;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    if (::pclose(p) != 0) text.clear();
  }
  return text;
}

std::vector<std::string> trimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(' ');
    line = first == std::string::npos ? ""
                                      : line.substr(first, line.find_last_not_of(' ') + 1 - first);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(ManPages, ExactTextsRenderExactly) {
  if (render("skyglean.1", 80).empty()) GTEST_SKIP() << "groff is not installed (groff-base)";
  struct Page {
    std::string file;
    std::vector<std::string> lines;  // each a whole line of the rendered page
  };
  const Page pages[] = {
      {"skyglean.1",
       {"Usage: skyglean.exe <METAR CODED LINE>", "DcdMETAR:  Error Return Number: 12",
        R"({"error":12,"line":1})"}},
      {"skyglean-batch.1",
       {"DcdMETAR:  Error Return Number: 12", R"({"error":12,"file":"day1.txt","line":58})"}},
  };
  for (const Page& page : pages) {
    for (const int width : {50, 65, 80, 120}) {
      SCOPED_TRACE(page.file + " at " + std::to_string(width) + " characters");
      const std::vector<std::string> lines = trimmedLines(render(page.file, width));
      for (const std::string& exact : page.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), exact), lines.end()) << exact;
      // groff marks a word it hyphenates with U+2010 at the end of the line.
      for (const std::string& line : lines) EXPECT_FALSE(line.ends_with("\xe2\x80\x90")) << line;
    }
  }
}

}  // namespace
