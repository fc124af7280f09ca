// skyglean: decodes the one report given as the command tail and prints it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/command_tail.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"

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

}  // namespace

int main(int argc, char** argv) {
  // The whole tail is decoded, however long: a cut report would be misread.
  const std::string tail = skyglean::commandTail(argc, argv);
  if (tail.empty()) {
    std::fputs("Usage: skyglean.exe <METAR CODED LINE>\n", stdout);
    return closeOutput(1);
  }

  skyglean::DecodedMetar record;
  const int rc = skyglean::DcdMETAR(std::string_view(tail), record);
  if (rc != skyglean::kDecodeOk) {
    char line[skyglean::kMaxErrorLine];
    std::fwrite(line, 1, skyglean::formatErrorLine(rc, line, sizeof line), stdout);
    return closeOutput(1);
  }
  skyglean::PrintDcdMETAR(record, stdout);
  return closeOutput(0);
}
