// skyglean-batch: decodes reports one per line from files or standard input.
#include <CLI/CLI.hpp>

#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"

namespace {

unsigned defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace

int main(int argc, char** argv) {
  namespace batch = skyglean::batch;
  batch::Options options;
  options.jobs = defaultJobs();

  CLI::App app{
      "Decodes METAR and SPECI reports, one per line, from the FILEs (standard input when "
      "none or - is given) and writes for each line the labelled print-out of skyglean, or "
      "with --json one JSON object. A line that does not decode gives the error print-out "
      "or {\"error\":N,\"line\":L}. The output keeps the order of the input.",
      "skyglean-batch"};
  app.add_flag("--json", options.json, "One JSON object per line (JSON Lines)");
  app.add_option("-j,--jobs", options.jobs, "Worker threads (default: the machine's cores)")
      ->check(CLI::Range(1u, 1024u));
  app.set_version_flag("--version", "skyglean-batch " SKYGLEAN_VERSION);
  app.add_option("FILE", options.inputs, "Files of reports, one per line; - is standard input");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end the run with success; anything else is a usage error.
    return app.exit(e) == 0 ? batch::kAllRead : batch::kUsage;
  }
  return batch::run(options);
}
