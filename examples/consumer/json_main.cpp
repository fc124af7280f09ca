// Reads reports from standard input, one a line, decodes each with the installed
// libraries and writes its JSON object: the lines skyglean-batch --json writes for them.
#include <skyglean/json.h>
#include <skyglean/skyglean.h>

#include <cstdio>
#include <iostream>
#include <string>

int main() {
  int status = 0;
  std::string line;
  for (long long number = 1; std::getline(std::cin, line); ++number) {
    skyglean::DecodedMetar m;
    const int rc = skyglean::DcdMETAR(line, m);
    if (rc != skyglean::kDecodeOk) {
      std::fprintf(stderr, "consumer_json: line %lld does not decode (error %d)\n", number, rc);
      status = 1;
      continue;
    }
    std::printf("%s\n", skyglean::formatJson(m).c_str());
  }
  return status;
}
