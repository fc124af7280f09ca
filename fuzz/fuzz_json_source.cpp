// The JSON object of a line with --source, on any bytes: the first byte says how many
// of the rest name the file, the others are the line. The line is cleaned and decoded
// as the batch decoder does it, and its object must be valid JSON in well-formed
// UTF-8 (read back by nlohmann/json, which refuses any other) whose "file" and "report" are the
// texts given, each byte that is not UTF-8 as U+FFFD; and a buffer too short must get the same
// bytes, cut, and the same length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "json/utf8.h"
#include "lex/archive_line.h"
#include "skyglean/decode.h"
#include "skyglean/json.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

std::string cleaned(std::string_view text) {
  std::string out;
  skyglean::forEachUtf8Piece(text, [&](std::string_view piece) { out += piece; });
  return out;
}

std::string member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) fail("a source key is missing");
  return it->get<std::string>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skyglean;
  if (size == 0) return 0;
  const std::size_t nameSize = std::min<std::size_t>(data[0], size - 1);
  const std::string file(reinterpret_cast<const char*>(data + 1), nameSize);
  std::string line(reinterpret_cast<const char*>(data + 1 + nameSize), size - 1 - nameSize);
  const std::string_view report = archiveReport(line.data(), line.size());
  DecodedMetar m;
  const int rc = DcdMETAR(report, m);
  const JsonSource source{file, 42, report, true};

  const auto format = [&](char* buf, std::size_t cap) {
    return rc == kDecodeOk ? formatJson(m, source, buf, cap)
                           : formatJsonError(rc, source, buf, cap);
  };
  std::vector<char> whole(kMaxJson + 6 * size + 64);
  const std::size_t n = format(whole.data(), whole.size());
  if (n >= whole.size()) fail("the object is longer than its bound");
  const std::string text(whole.data(), n);

  const nlohmann::json d = nlohmann::json::parse(text, nullptr, false);
  if (d.is_discarded() || !d.is_object()) fail("the object is not valid JSON in UTF-8");
  if (member(d, "file") != cleaned(file)) fail("\"file\" is not the file name");
  if (member(d, "report") != cleaned(report)) fail("\"report\" is not the line decoded");

  const std::size_t cap = n / 2 + 1;  // a buffer too short
  std::vector<char> small(cap);
  if (format(small.data(), cap) != n) fail("a short buffer gives another length");
  if (std::memcmp(small.data(), text.data(), cap - 1) != 0 || small[cap - 1] != '\0')
    fail("a short buffer gives other bytes");
  return 0;
}
