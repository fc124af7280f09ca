// Decodes the report given as its arguments with the installed library and shows
// the three ways to use the result: the record's fields, the print-out into a buffer,
// and the print-out to a FILE*.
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
    std::fprintf(stderr, "consumer: cannot decode (error %d)\n", rc);
    return 1;
  }

  const std::string_view station = skyglean::textOf(m.stationId);
  std::printf("station %.*s", static_cast<int>(station.size()), station.data());
  if (!skyglean::isMissing(m.windSpeed)) std::printf(", wind %d", m.windSpeed);
  if (m.altInHgPresent) std::printf(", altimeter %.2f", m.altInHg);
  std::printf("\n");

  char buf[skyglean::kMaxPrintout];
  const std::size_t n = skyglean::formatDcdMETAR(m, buf, sizeof buf);
  std::printf("print-out of %zu bytes\n", n);

  skyglean::PrintDcdMETAR(m, stdout);
  return 0;
}
