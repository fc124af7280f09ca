// skyglean-batch: decodes reports one per line from files or standard input.
//
// The options are read by CLI11, the project's option library, which names a mistake in
// its own words; the help text is this program's own, written out below.
#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "json/schema.h"
#include "record/value_ranges.h"

namespace {

namespace batch = skyglean::batch;

constexpr unsigned kMaxJobs = 1024;

constexpr std::string_view kUsage =
    "Usage: skyglean-batch [--json [--source]] [--year Y --month M] [-j N] [FILE ...]\n"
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
    "  --year Y --month M\n"
    "                 the year (1 to 9999) and month (1 to 12) of reports whose line\n"
    "                 gives no date: JSON \"obYear\" and \"obMonth\"\n"
    "  -j, --jobs N   decode on N worker threads, 1 to 1024 (default: one per core)\n"
    "  --schema       print the JSON Schema of the objects and exit\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "A line of the date alone (2022/10/01 01:55) gives the date of the report after it,\n"
    "and twelve digits and a blank before a report (202210010155 METAR ...) give its\n"
    "own; the report's day, hour and minute then decide, in the month nearest that\n"
    "date. gzip-compressed input is read as such, and a UTF-8 byte-order mark dropped.\n"
    "\n"
    "A line longer than 1 MiB (1048576 bytes before its first NUL) is named on standard\n"
    "error and skipped. On SIGINT or SIGTERM the output ends at the end of a line.\n"
    "\n"
    "Exit status: 0 when every line was read, 1 when a file could not be read, a line\n"
    "was skipped, memory ran out or the output could not be written, 2 for a mistake\n"
    "on the command line.\n";

unsigned defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// The number of worker threads: decimal digits only (CLI11 would read 010 as octal and
// 0x10 as hexadecimal), 1 to kMaxJobs.
bool parseJobs(std::string_view text, unsigned& jobs) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return ec == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMaxJobs;
}

// A number of the command line: decimal digits only, from `least` to `most`.
bool parseNumber(std::string_view text, int least, int most, int& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= least && value <= most;
}

// A word of a report rather than a file's name: the report's type, a day-hour-minute
// group or a wind in knots.
bool looksLikeReportWord(std::string_view word) {
  constexpr std::size_t kTimeGroupLength = 7;  // 121756Z
  if (word == "METAR" || word == "SPECI") return true;
  if (word.size() == kTimeGroupLength && word.back() == 'Z' &&
      word.find_first_not_of("0123456789") == kTimeGroupLength - 1)
    return true;
  return word.size() > 2 && word.ends_with("KT");
}

// `skyglean-batch METAR KXYZ 121756Z ...`: the words of a report where files are wanted.
// When no name is a file and one is such a word, that is said instead of every word's
// "No such file".
bool reportWordsGiven(const std::vector<std::string>& inputs) {
  bool reportWord = false;
  for (const std::string& name : inputs) {
    struct stat st {};
    if (name == "-" || ::stat(name.c_str(), &st) == 0 || errno != ENOENT) return false;
    reportWord = reportWord || looksLikeReportWord(name);
  }
  return reportWord;
}

enum class Action { Run, Help, Version, Schema };

struct CommandLine {
  batch::Options options;
  Action action = Action::Run;
  std::string mistake;  // empty when the command line is sound
};

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine c;
  const CLI::Validator jobsCheck(
      [](const std::string& text) {
        unsigned jobs = 0;
        if (parseJobs(text, jobs)) return std::string();
        return "a whole number of worker threads from 1 to 1024 is needed, not '" + text + "'";
      },
      "N");
  CLI::App app{"", "skyglean-batch"};
  app.set_help_flag();  // the help text is this program's own (kHelp)
  // A flag is there or it is not: --json=false is refused rather than read as JSON off.
  const auto flag = [&app](const std::string& name) {
    return app.add_flag(name)->disable_flag_override();
  };
  CLI::Option* json = flag("--json");
  const CLI::Option* source = flag("--source")->needs(json);
  std::string jobsText;
  const CLI::Option* jobs = app.add_option("-j,--jobs", jobsText)->check(jobsCheck);
  const auto numberCheck = [](skyglean::ValueRange range, const char* what) {
    return CLI::Validator(
        [range, what](const std::string& text) {
          int value = 0;
          if (parseNumber(text, range.least, range.most, value)) return std::string();
          return std::string("a ") + what + " from " + std::to_string(range.least) + " to " +
                 std::to_string(range.most) + " is needed, not '" + text + "'";
        },
        "N");
  };
  std::string yearText, monthText;
  CLI::Option* year =
      app.add_option("--year", yearText)->check(numberCheck(skyglean::kYearRange, "year"));
  CLI::Option* month =
      app.add_option("--month", monthText)->check(numberCheck(skyglean::kMonthRange, "month"));
  year->needs(month);
  month->needs(year);
  const CLI::Option* help = flag("-h,--help");
  const CLI::Option* version = flag("--version");
  const CLI::Option* schema = flag("--schema");
  app.add_option("files", c.options.inputs);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    c.mistake = e.what();
    return c;
  }
  // Of --help, --version and --schema the first one given is done, whatever else is
  // on the line.
  for (const CLI::Option* option : app.parse_order()) {
    if (option == help) c.action = Action::Help;
    if (option == version) c.action = Action::Version;
    if (option == schema) c.action = Action::Schema;
    if (c.action != Action::Run) break;
  }
  c.options.json = json->count() > 0;
  c.options.source = source->count() > 0;
  c.options.jobsGiven = jobs->count() > 0;
  c.options.jobs = defaultJobs();
  if (c.options.jobsGiven) parseJobs(jobsText, c.options.jobs);  // checked by jobsCheck
  if (year->count() > 0) {                                       // both, checked by numberCheck
    parseNumber(yearText, skyglean::kYearRange.least, skyglean::kYearRange.most, c.options.year);
    parseNumber(monthText, skyglean::kMonthRange.least, skyglean::kMonthRange.most,
                c.options.month);
  }
  return c;
}

// Under a cap so tight that the memory of the exception itself is not there (the C++
// runtime's own reserve for it could not be taken at start), throwing std::bad_alloc
// would end in std::terminate, an abort with a core dump. So a failed allocation
// throws only when there is room to, and otherwise says out of memory itself.
void onNoMemory() {
  void* room = std::malloc(1024);
  if (room == nullptr) batch::outOfMemory();
  std::free(room);
  throw std::bad_alloc();
}

// Before main nothing could catch the exception (the program's other static objects,
// CLI11's, allocate as they are built): memory that runs out then is said at once.
void onNoMemoryBeforeMain() { batch::outOfMemory(); }

// Set before those static objects are built; main sets onNoMemory in its place.
struct NoMemoryHandler {
  NoMemoryHandler() { std::set_new_handler(onNoMemoryBeforeMain); }
};
[[gnu::init_priority(101)]] const NoMemoryHandler kNoMemoryHandler;

}  // namespace

int main(int argc, char** argv) try {
  std::set_new_handler(onNoMemory);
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
  if (reportWordsGiven(c.options.inputs)) {
    std::fputs(
        "skyglean-batch: these words are a report, not files: pipe reports in "
        "(echo 'METAR KXYZ ...' | skyglean-batch) or decode one with skyglean\n",
        stderr);
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return batch::kUsage;
  }
  return batch::run(c.options);
} catch (const std::bad_alloc&) {
  batch::outOfMemory();
}
