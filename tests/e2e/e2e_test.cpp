// Runs the built program on every case of the cases folder and compares its whole
// standard output, byte for byte, and its exit status with the expected files:
//   <name>.args    the arguments, one per line (an empty file: no arguments)
//   <name>.out     the expected standard output
//   <name>.status  the expected exit status (optional, 0 when absent)
// A case named json_* runs the program with --json, which it has only where the JSON
// writer was built; elsewhere the case is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kCases = SKYGLEAN_E2E_CASES;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One argument per line; a final newline ends the last argument and adds none.
std::vector<std::string> readArgs(const fs::path& p) {
  const std::string text = readFile(p);
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      args.push_back(text.substr(start));
      break;
    }
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

// The program's argument vector: its path, then `args`, then the null pointer; the
// texts live as long as the vector.
struct Argv {
  std::vector<std::string> texts;
  std::vector<char*> pointers;
  explicit Argv(const std::vector<std::string>& args) : texts{SKYGLEAN_EXE} {
    texts.insert(texts.end(), args.begin(), args.end());
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
  }
};

struct RunResult {
  std::string out;
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string failure;
};

// Runs the program without a shell, its standard output into a pipe. A program
// that runs for longer than the limit is killed and reported.
RunResult runProgram(const std::vector<std::string>& args) {
  RunResult run;
  int fds[2];
  if (pipe(fds) != 0) {
    run.failure = "pipe failed";
    return run;
  }
  Argv argv(args);

  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    run.failure = "fork failed";
    return run;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv.pointers[0], argv.pointers.data());
    _exit(127);
  }
  close(fds[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char chunk[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      run.failure = "the program ran past the time limit and was killed";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(fds[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.out.append(chunk, static_cast<std::size_t>(n));
  }
  close(fds[0]);

  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) {
    run.status = WEXITSTATUS(wstatus);
  } else if (run.failure.empty()) {
    run.failure = "the program ended by signal " + std::to_string(WTERMSIG(wstatus));
  }
  return run;
}

// A line with its control and non-ASCII bytes made visible.
std::string visible(const std::string& line) {
  std::string s;
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      s += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      static const char hex[] = "0123456789abcdef";
      s += "\\x";
      s += hex[c >> 4];
      s += hex[c & 15];
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "   <no newline at end>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The first differing line, with two lines of context before it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> e = splitLines(expected);
  const std::vector<std::string> a = splitLines(actual);
  std::size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  std::ostringstream out;
  out << "first difference at line " << (i + 1) << " (expected " << e.size() << " lines, got "
      << a.size() << "):\n";
  for (std::size_t k = (i >= 2 ? i - 2 : 0); k < i; ++k) out << "    " << visible(e[k]) << "\n";
  out << "  - " << (i < e.size() ? visible(e[i]) : std::string("<end of output>")) << "\n";
  out << "  + " << (i < a.size() ? visible(a[i]) : std::string("<end of output>")) << "\n";
  return out.str();
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCases, ec)) {
    if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedOutput) {
  if (!SKYGLEAN_E2E_JSON && GetParam().starts_with("json_"))
    GTEST_SKIP() << "the program was built without the JSON writer";
  const fs::path base = kCases / GetParam();
  const fs::path outFile = fs::path(base).replace_extension(".out");
  const fs::path statusFile = fs::path(base).replace_extension(".status");
  ASSERT_TRUE(fs::exists(outFile)) << outFile << " is missing";

  const std::vector<std::string> args = readArgs(fs::path(base).replace_extension(".args"));
  const std::string expected = readFile(outFile);
  int expectedStatus = 0;
  if (fs::exists(statusFile)) expectedStatus = std::atoi(readFile(statusFile).c_str());

  const RunResult run = runProgram(args);
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(run.status, expectedStatus) << "exit status";
  if (run.out != expected) ADD_FAILURE() << firstDifference(expected, run.out);
}

TEST(EndToEndCases, FolderHoldsCases) { EXPECT_FALSE(caseNames().empty()) << kCases; }

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEnd, testing::ValuesIn(caseNames()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EndToEnd);

}  // namespace

// Standard output that takes nothing (a full disk): the print-out, the usage line and
// the error line are all lost, so each run fails and says why on standard error.
TEST(EndToEndOutput, OutputThatCannotBeWrittenFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const std::vector<std::vector<std::string>> cases = {
      {"METAR", "KXYZ", "121756Z", "27015KT"},  // a print-out
      {},                                       // the usage line
      {"METAR", "121756Z"},                     // the error line
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.empty() ? "(no arguments)" : args[0] + " ...");
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    Argv argv(args);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
      dup2(errPipe[1], STDERR_FILENO);
      close(errPipe[0]);
      execv(argv.pointers[0], argv.pointers.data());
      _exit(127);
    }
    close(errPipe[1]);
    std::string err;
    char buf[512];
    ssize_t n = 0;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0)
      err.append(buf, static_cast<std::size_t>(n));
    close(errPipe[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 1);
    EXPECT_EQ(err, "skyglean: cannot write standard output: No space left on device\n");
  }
}
