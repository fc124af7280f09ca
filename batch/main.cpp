// skyglean-batch: decodes reports one per line from files or standard input.
//
// The options are read by CLI11, the project's option library. Its own messages ("Value
// abc not in range 1 to 1024", "At Most 1 required but received 2") and help layout are
// not for this program's users, so each option checks itself as soon as it is read and
// throws its mistake in plain words, the help text is written out below, and the few
// spellings CLI11 reads otherwise than this program does ("--jobs=", "--json=true",
// "-hx") are handed to it in a form that keeps their meaning.
#include <CLI/CLI.hpp>

#include <algorithm>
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

// The number of worker threads: decimal digits only (no sign, no 0x), 1 to kMaxJobs.
bool parseJobs(std::string_view text, unsigned& jobs) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return ec == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMaxJobs;
}

// A mistake in this program's own words. (CLI11 puts the option's name and a colon
// before the text of a CLI::ValidationError that a check throws.)
struct Mistake : CLI::ParseError {
  explicit Mistake(std::string text)
      : CLI::ParseError("Mistake", std::move(text), CLI::ExitCodes::ValidationError) {}
};

// CLI11 reads "-hx" as "-h -x", and "--name=" and "--name={}" as "--name" with no value.
// Here -h stands alone and a value after "=" is a value, an empty one too, so the
// arguments are passed on in a form that keeps that meaning: -h as --help (so that -hx
// is an option CLI11 does not know), --jobs=N as --jobs N, a flag given "" or {} with a
// value CLI11 keeps. What follows "--" or stands in the place of a number is left alone.
std::vector<std::string> argumentsForCli(const CLI::App& app, int argc, char** argv) {
  std::vector<std::string> args;
  bool optionsEnd = false;
  bool numberNext = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const bool asIs = optionsEnd || numberNext;
    numberNext = !asIs && (arg == "-j" || arg == "--jobs");
    optionsEnd = optionsEnd || (!asIs && arg == "--");
    const std::size_t equals = arg.find('=');
    const CLI::Option* option = !asIs && arg.starts_with("--") && equals != std::string::npos
                                    ? app.get_option_no_throw(arg.substr(0, equals))
                                    : nullptr;
    if (!asIs && arg == "-h") {
      arg = "--help";
    } else if (option != nullptr && option->get_expected_max() > 0) {
      args.push_back(arg.substr(0, equals));
      arg.erase(0, equals + 1);
    } else if (option != nullptr && (arg.size() == equals + 1 || arg.ends_with("={}"))) {
      arg += '=';
    }
    args.push_back(std::move(arg));
  }
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  return args;
}

enum class Action { Run, Help, Version, Schema };

struct CommandLine {
  batch::Options options;
  Action action = Action::Run;
  std::string mistake;  // empty when the command line is sound
};

// What CLI11 did not take as an option, in order: files, "--" where the options end, and
// the options it does not know (an argument such as -3 it would take for a file).
// Returns the mistake of the first unknown option, or "".
std::string takeFiles(const std::vector<std::string>& rest, std::vector<std::string>& files) {
  bool optionsEnd = false;
  for (const std::string& arg : rest) {
    if (!optionsEnd && arg == "--")
      optionsEnd = true;
    else if (optionsEnd || arg == "-" || !arg.starts_with('-'))
      files.push_back(arg);
    else
      return "there is no option " + arg +
             " (a file whose name starts with - can be given after --)";
  }
  return "";
}

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine c;
  c.options.jobs = defaultJobs();

  CLI::App app{"", "skyglean-batch"};
  app.set_help_flag();  // the help text is this program's own
  app.allow_extras();   // files and unknown options come back in order (takeFiles)

  // A flag is there or it is not: --json=false would read as JSON turned off. "{}" makes
  // the flag's own value empty, so that any value given to it shows.
  const auto flag = [&app](const std::string& name) {
    return app.add_flag(name + "{}")->trigger_on_parse()->each([name](const std::string&) {
      throw Mistake(name + " takes no value: give " + name +
                    " alone to turn it on, leave it out to leave it off");
    });
  };
  // -j and --jobs are two options so that a message names the one that was typed; each
  // is checked as soon as it is read, so that the first mistake is the one named.
  const auto jobs = [&c, &app](const std::string& name) {
    app.add_option(
           name,
           [name, &c](const CLI::results_t& values) {
             if (c.options.jobsGiven)
               throw Mistake(name +
                             " is given more than once; give the number of worker threads once");
             c.options.jobsGiven = true;
             if (!parseJobs(values.front(), c.options.jobs))
               throw Mistake(name +
                             " needs a whole number of worker threads from 1 to 1024, not '" +
                             values.front() + "'");
             return true;
           })
        ->trigger_on_parse();
  };
  const CLI::Option* json = flag("--json");
  const CLI::Option* source = flag("--source");
  jobs("-j");
  jobs("--jobs");
  const CLI::Option* help = flag("--help");
  const CLI::Option* version = flag("--version");
  const CLI::Option* schema = flag("--schema");

  std::string stoppedAt;
  try {
    app.parse(argumentsForCli(app, argc, argv));
  } catch (const CLI::ParseError& e) {
    // An ArgumentMismatch means the arguments ran out before the number: the option
    // that wanted it is the last one.
    stoppedAt = dynamic_cast<const CLI::ArgumentMismatch*>(&e) == nullptr
                    ? e.what()
                    : std::string(argv[argc - 1]) +
                          " needs the number of worker threads (1 to 1024) after it";
  }
  // An option it does not know CLI11 only sets aside: one set aside came before the
  // mistake it stopped at.
  c.mistake = takeFiles(app.remaining(), c.options.inputs);
  if (c.mistake.empty()) c.mistake = stoppedAt;
  if (!c.mistake.empty()) return c;
  c.options.json = json->count() > 0;
  c.options.source = source->count() > 0;
  // Of --help, --version and --schema the first one given is done.
  for (const CLI::Option* option : app.parse_order()) {
    if (option == help) c.action = Action::Help;
    if (option == version) c.action = Action::Version;
    if (option == schema) c.action = Action::Schema;
    if (c.action != Action::Run) break;
  }
  if (c.options.source && !c.options.json && c.action == Action::Run)
    c.mistake = "--source adds to the JSON objects: give it with --json";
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
