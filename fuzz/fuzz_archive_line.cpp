// The clean-up of an archive line (lex/archive_line.h) on any bytes: the report is the
// line up to its first NUL, tabs made blanks, leading blanks and the trailing run of
// blanks, carriage returns and '=' taken off, and nothing else changed; it lies within
// the line's own buffer and never reads past it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "lex/archive_line.h"

namespace {

// The rule written out step by step.
std::string expected(std::string_view line) {
  std::string text(line.substr(0, line.find('\0')));
  for (char& c : text)
    if (c == '\t') c = ' ';
  const std::size_t last = text.find_last_not_of(" \r=");
  if (last == std::string::npos) return "";
  text.erase(last + 1);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A buffer of exactly the line's size, so that a read past it is caught.
  const auto line = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0) std::memcpy(line.get(), data, size);
  const std::string_view report = skyglean::archiveReport(line.get(), size);
  const std::string want = expected(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!report.empty() &&
      (report.data() < line.get() || report.data() + report.size() > line.get() + size)) {
    std::fprintf(stderr, "finding: the report lies outside the line\n");
    std::abort();
  }
  if (report != want) {
    std::fprintf(stderr, "finding: the report is not the line cleaned\n");
    std::abort();
  }
  return 0;
}
