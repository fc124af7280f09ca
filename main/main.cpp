// skyglean: decodes the one report given as the command tail and prints it.
#include <cstdio>
#include <string>

#include "main/command_tail.h"
#include "skyglean/decode.h"
#include "skyglean/print.h"

int main(int argc, char** argv) {
  // The whole tail is decoded, however long: a cut report would be misread.
  const std::string tail = skyglean::commandTail(argc, argv);
  if (tail.empty()) {
    std::fputs("Usage: skyglean.exe <METAR CODED LINE>\n", stdout);
    return 1;
  }

  skyglean::DecodedMetar record;
  const int rc = skyglean::DcdMETAR(std::string_view(tail), record);
  if (rc != skyglean::kDecodeOk) {
    std::printf("DcdMETAR:  Error Return Number: %d\n", rc);
    return 1;
  }
  skyglean::PrintDcdMETAR(record, stdout);
  return 0;
}
