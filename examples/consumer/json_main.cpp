// Decodes the report given as its arguments with the installed libraries and writes
// its JSON object, the line skyglean-batch --json writes for it.
#include <skyglean/json.h>
#include <skyglean/skyglean.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }

  skyglean::DecodedMetar m;
  const int rc = skyglean::DcdMETAR(line, m);
  if (rc != skyglean::kDecodeOk) {
    std::fprintf(stderr, "consumer_json: cannot decode (error %d)\n", rc);
    return 1;
  }
  std::printf("%s\n", skyglean::formatJson(m).c_str());
  return 0;
}
