// skyglean-batch: decodes reports one per line from files or standard input.
//
// The command line is read here, by hand: the options are few, and each mistake gets
// a message that names it in plain words.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "json/schema.h"

namespace {

namespace batch = skyglean::batch;

constexpr unsigned kMaxJobs = 1024;

constexpr std::string_view kUsage =
    "Usage: skyglean-batch [--json [--source]] [-j N] [FILE ...]\n"
    "       skyglean-batch --schema | --help | --version\n";

constexpr std::string_view kHelp =
    "\n"
    "Decodes METAR and SPECI reports, one per line, from each FILE in turn (standard\n"
    "input when no FILE or - is given), and writes for each line the print-out of\n"
    "skyglean, or with --json one JSON object (JSON Lines), in the order of the input.\n"
    "\n"
    "  --json         one JSON object per line\n"
    "  --source       with --json: every object also names its \"file\" and \"line\"\n"
    "                 and holds the \"report\" that was decoded\n"
    "  -j, --jobs N   decode on N worker threads, 1 to 1024 (default: one per core)\n"
    "  --schema       print the JSON Schema of the objects and exit\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 when every line was read, 1 when a file could not be read or the\n"
    "output could not be written, 2 for a mistake on the command line.\n";

unsigned defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// The options that take no value.
bool isFlag(std::string_view name) {
  for (const std::string_view flag : {"--json", "--source", "--schema", "--help", "--version"})
    if (name == flag) return true;
  return false;
}

enum class Action { Run, Help, Version, Schema };

struct CommandLine {
  batch::Options options;
  Action action = Action::Run;
  std::string mistake;  // empty when the command line is sound
};

// The number of worker threads: decimal digits only (no sign, no 0x), 1 to kMaxJobs.
bool parseJobs(std::string_view text, unsigned& jobs) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return ec == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMaxJobs;
}

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine c;
  c.options.jobs = defaultJobs();
  const auto fail = [&c](std::string message) {
    if (c.mistake.empty()) c.mistake = std::move(message);
  };
  const auto takeJobs = [&](std::string_view option, std::string_view value) {
    if (c.options.jobsGiven) {
      fail(std::string(option) +
           " is given more than once; give the number of worker threads once");
    } else if (!parseJobs(value, c.options.jobs)) {
      fail(std::string(option) + " needs a whole number of worker threads from 1 to 1024, not '" +
           std::string(value) + "'");
    }
    c.options.jobsGiven = true;
  };

  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnd || arg == "-" || !arg.starts_with('-')) {
      c.options.inputs.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--json") {
      c.options.json = true;
    } else if (arg == "--source") {
      c.options.source = true;
    } else if (arg == "-j" || arg == "--jobs") {
      if (i + 1 == argc)
        fail(std::string(arg) + " needs the number of worker threads (1 to 1024) after it");
      else
        takeJobs(arg, argv[++i]);
    } else if (arg.starts_with("--jobs=")) {
      takeJobs("--jobs", arg.substr(7));
    } else if (arg.starts_with("-j") && !arg.starts_with("--")) {
      takeJobs("-j", arg.substr(2));
    } else if (arg == "-h" || arg == "--help") {
      if (c.action == Action::Run) c.action = Action::Help;
    } else if (arg == "--version") {
      if (c.action == Action::Run) c.action = Action::Version;
    } else if (arg == "--schema") {
      if (c.action == Action::Run) c.action = Action::Schema;
    } else if (const std::string_view name = arg.substr(0, arg.find('=')); isFlag(name)) {
      // --json=false would read as JSON turned off: a flag is there or it is not.
      fail(std::string(name) + " takes no value: give " + std::string(name) +
           " alone to turn it on, leave it out to leave it off");
    } else {
      fail("there is no option " + std::string(arg) +
           " (a file whose name starts with - can be given after --)");
    }
  }
  if (c.options.source && !c.options.json && c.action == Action::Run)
    fail("--source adds to the JSON objects: give it with --json");
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine c = readCommandLine(argc, argv);
  if (!c.mistake.empty()) {
    std::fprintf(stderr, "skyglean-batch: %s\n%.*s", c.mistake.c_str(),
                 static_cast<int>(kUsage.size()), kUsage.data());
    return batch::kUsage;
  }
  switch (c.action) {
    case Action::Help: return batch::printAndClose(std::string(kUsage) + std::string(kHelp));
    case Action::Version: return batch::printAndClose("skyglean-batch " SKYGLEAN_VERSION "\n");
    case Action::Schema:
      return batch::printAndClose(skyglean::jsonSchemaDocument());  // ends with its newline
    case Action::Run: break;
  }
  return batch::run(c.options);
}
