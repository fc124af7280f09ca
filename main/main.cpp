// skyglean: decodes the one report given as the command tail and prints it, or with
// --json first writes its JSON object.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "main/command_tail.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"
#if SKYGLEAN_WITH_JSON
#include "skyglean/json.h"
#endif

namespace {

// A print-out that could not be written is no success, whatever was decoded. Standard
// output is buffered, so a failed write may show only when it is flushed and closed.
int closeOutput(int status) {
  const bool failed = std::ferror(stdout) != 0;
  errno = 0;
  if (std::fclose(stdout) == 0 && !failed) return status;
  const int err = errno;
  std::fprintf(stderr, "skyglean: cannot write standard output%s%s\n", err != 0 ? ": " : "",
               err != 0 ? std::strerror(err) : "");
  return 1;
}

// The option that writes the record's JSON object in place of the print-out. No report
// begins with it, so it changes the meaning of none.
constexpr std::string_view kJsonOption = "--json";

// The JSON object of the record, or of the decode's error, on one line.
int writeJson([[maybe_unused]] const skyglean::DecodedMetar& record, [[maybe_unused]] int rc) {
#if SKYGLEAN_WITH_JSON
  // A report that does not decode is the error object of the batch decoder's JSON
  // Lines, as the one line of its input.
  if (rc != skyglean::kDecodeOk) {
    char error[64];
    const std::size_t n = skyglean::formatJsonError(rc, 1, error, sizeof error);
    std::fwrite(error, 1, std::min(n, sizeof error - 1), stdout);
    std::fputc('\n', stdout);
    return closeOutput(1);
  }
  const std::string object = skyglean::formatJson(record);
  std::fwrite(object.data(), 1, object.size(), stdout);
  std::fputc('\n', stdout);
  return closeOutput(0);
#else
  std::fputs("skyglean: built without the JSON writer: --json is not available\n", stderr);
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const bool json = argc > 1 && argv[1] == kJsonOption;
  if (json) {
    --argc;
    ++argv;
  }
  // The whole tail is decoded, however long: a cut report would be misread.
  const std::string tail = skyglean::commandTail(argc, argv);
  if (tail.empty()) {
    std::fputs("Usage: skyglean.exe <METAR CODED LINE>\n", stdout);
    return closeOutput(1);
  }

  skyglean::DecodedMetar record;
  const int rc = skyglean::DcdMETAR(std::string_view(tail), record);
  if (json) return writeJson(record, rc);
  if (rc != skyglean::kDecodeOk) {
    char line[skyglean::kMaxErrorLine];
    std::fwrite(line, 1, skyglean::formatErrorLine(rc, line, sizeof line), stdout);
    return closeOutput(1);
  }
  skyglean::PrintDcdMETAR(record, stdout);
  return closeOutput(0);
}
