/*
 * Runs a program as a child process for the batch tests and hands back its exit status and what it
 * wrote, along with small helpers for temporary files and line splitting. The simpler `runProgram`
 * sends both outputs to temporary files, waits for the child and then reads them back. The
 * `RunSetup` overload forks by hand, because it may have to set resource limits, feed standard
 * input from a thread or drain standard output through `readPipe` while the child still runs.
 * Temporary names come from `tempPath`, whose atomic counter is the state the calls share.
 */
#include "batch_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace skyglean::batchtest {

namespace {

// The process id keeps test processes running side by side apart, and the counter keeps calls
// within one process apart. Nothing is created here; the caller opens the path.
std::string tempPath(std::string_view stem) {
  static std::atomic<int> counter{0};
  return ::testing::TempDir() + "skyglean_batch_" + std::to_string(::getpid()) + "_" +
         std::string(stem) + std::to_string(counter++);
}

}  // namespace

std::string writeTempFile(std::string_view content) {
  const std::string path = tempPath("in");
  // The stream's destructor flushes and closes the file on return, so the caller can pass the path
  // to a program at once.
  std::ofstream f(path, std::ios::binary);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Outcome runProgram(const std::vector<std::string>& args, const std::string& stdinFile) {
  const std::string outPath = tempPath("out");
  const std::string errPath = tempPath("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The pointers borrow the strings in `args`, which outlive the call, and the null pointer ends
  // the list as exec requires.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  Outcome o;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Death by a signal shows up here just as -1; this overload leaves `Outcome::signal` at 0.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = readFile(outPath);
  o.err = readFile(errPath);
  ::unlink(outPath.c_str());
  ::unlink(errPath.c_str());
  return o;
}

namespace {

using Clock = std::chrono::steady_clock;

// Reads `fd` to its end into `out`, at most a minute; sends the setup's signal on the
// way. Returns false when the minute ran out.
bool readPipe(int fd, pid_t pid, const RunSetup& setup, std::string& out) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  bool signalled = setup.stopSignal == 0;
  char buf[4096];
  while (Clock::now() < deadline) {
    // Tested before the poll, so a threshold of 0 sends the signal without waiting for output.
    if (!signalled && out.size() >= setup.signalAfterBytes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the pipe fills up
      ::kill(pid, setup.stopSignal);
      signalled = true;
    }
    pollfd p{fd, POLLIN, 0};
    // The 100 ms limit brings a silent program back to the loop's deadline and signal checks.
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A read of 0 means that every write end is closed, normally because the program has ended.
    if (n <= 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    if (setup.slowNonBlockingOut) std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return false;
}

}  // namespace

Outcome runProgram(const std::vector<std::string>& args, const RunSetup& setup) {
  const std::string outPath = setup.stdoutFile.empty() ? tempPath("out") : setup.stdoutFile;
  const std::string errPath = tempPath("err");
  const std::string inPath = setup.stdinFile.empty() ? "/dev/null" : setup.stdinFile;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // A stop signal needs the pipe too, since the bytes must be counted as they arrive; `stdoutFile`
  // is then not written.
  const bool outPipe = setup.slowNonBlockingOut || setup.stopSignal != 0;
  int outFds[2] = {-1, -1};
  if (outPipe) {
    // Close-on-exec drops the child's spare copies of the pipe ends. The same flag on the input
    // pipe matters most: a program holding its own write end would never see the end of its input.
    if (::pipe2(outFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    if (setup.slowNonBlockingOut)
      ::fcntl(outFds[1], F_SETFL, ::fcntl(outFds[1], F_GETFL) | O_NONBLOCK);
  }
  int inFds[2] = {-1, -1};
  if (setup.feedIn) {
    ::signal(SIGPIPE, SIG_IGN);  // a program that stops reading fails the feeder's write
    if (::pipe2(inFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    if (setup.nonBlockingIn) ::fcntl(inFds[0], F_SETFL, ::fcntl(inFds[0], F_GETFL) | O_NONBLOCK);
  }
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // Only calls that are safe between fork and exec. dup2 clears close-on-exec.
    const int in = setup.feedIn ? inFds[0] : ::open(inPath.c_str(), O_RDONLY);
    const int out =
        outPipe ? outFds[1] : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 marks a failed redirection and 127 below a failed exec; both reach the test as ordinary
    // exit statuses.
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (setup.stackSize != 0) {
      const rlimit stack{setup.stackSize, setup.stackSize};
      ::setrlimit(RLIMIT_STACK, &stack);
    }
    if (setup.addressSpace != 0) {
      const rlimit as{setup.addressSpace, setup.addressSpace};
      ::setrlimit(RLIMIT_AS, &as);
    }
    // The signal a run is stopped with is taken as a terminal's user would send it: a
    // test started in the background of a shell inherits SIGINT ignored, which the
    // program rightly keeps ignored.
    if (setup.stopSignal != 0) ::signal(setup.stopSignal, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  std::thread feeder;
  // The parent gives up its read end so that writes fail once the program is gone. Feeding on a
  // thread lets the parent drain the output meanwhile; otherwise two full pipes could block both
  // sides.
  if (setup.feedIn) {
    ::close(inFds[0]);
    feeder = std::thread([&setup, fd = inFds[1]] {
      setup.feedIn(fd);
      ::close(fd);
    });
  }
  Outcome o;
  // While the parent held this write end, `readPipe` would never reach end of file.
  if (outPipe) {
    ::close(outFds[1]);
    // Let the pipe fill up before anything is read.
    if (setup.slowNonBlockingOut) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!readPipe(outFds[0], pid, setup, o.out)) {
      ::kill(pid, SIGKILL);
      o.timedOut = true;
    }
    ::close(outFds[0]);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The lambda refers to `setup`, so the thread must finish before this function returns.
  if (feeder.joinable()) feeder.join();
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // A file named by the caller is neither read nor removed.
  if (!outPipe && setup.stdoutFile.empty()) {
    o.out = readFile(outPath);
    ::unlink(outPath.c_str());
  }
  o.err = readFile(errPath);
  ::unlink(errPath.c_str());
  return o;
}

// A final newline adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a", "" and
// "b", and "" gives no lines.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.emplace_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::string corpusPath() { return SKYGLEAN_CORPUS_DIR "/real-world.txt"; }

std::vector<std::string> corpusLines() { return splitLines(readFile(corpusPath())); }

}  // namespace skyglean::batchtest
