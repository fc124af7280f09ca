/*
 * Reduces a report to two hashes and converts that pair to a fixed-width text line and back. A
 * report that fails to decode still gets a pair, taken from its two error texts. Writer and parser
 * share one layout, digits at 0 to 15 and 17 to 32, so they must change together.
 */
#include "corpus/digest.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "skyglean/decode.h"
#include "skyglean/json.h"
#include "skyglean/print.h"

namespace skyglean::corpusdigest {

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could sign-extend and flip the upper bits of h too.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  return h;
}

ReportDigest digestReport(std::string_view report, long long lineNumber) {
  DecodedMetar m;
  const int rc = DcdMETAR(report, m);
  if (rc == kDecodeOk) return {fnv1a64(formatDcdMETAR(m)), fnv1a64(formatJson(m))};
  // The error line exactly as skyglean prints it, and the batch decoder's error object.
  const std::string errorLine = "DcdMETAR:  Error Return Number: " + std::to_string(rc) + "\n";
  char json[128];
  const std::size_t n = formatJsonError(rc, lineNumber, json, sizeof json);
  // The cap of 127 keeps the view inside the buffer, whatever length n reports.
  return {fnv1a64(errorLine), fnv1a64(std::string_view(json, std::min(n, sizeof json - 1)))};
}

std::string formatDigestLine(const ReportDigest& d) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line(33, ' ');
  for (int i = 0; i < 16; ++i) {
    line[static_cast<std::size_t>(i)] = kHex[(d.printout >> (60 - 4 * i)) & 0xf];
    line[static_cast<std::size_t>(17 + i)] = kHex[(d.json >> (60 - 4 * i)) & 0xf];
  }
  return line;
}

bool parseDigestLine(std::string_view line, ReportDigest& d) {
  if (line.size() != 33 || line[16] != ' ') return false;
  const auto hex = [](std::string_view text, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first non-hex character, so "12g4" would pass as 0x12 without the
    // end check.
    return ec == std::errc() && end == text.data() + text.size();
  };
  return hex(line.substr(0, 16), d.printout) && hex(line.substr(17), d.json);
}

bool readLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    // Empty lines are kept, so an index still matches its line number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace skyglean::corpusdigest
