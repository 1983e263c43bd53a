// Runs a program of the build as a separate process, its standard output and error in files, so
// that tests see what a script would: its real exit status and output.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivet::testing {

inline std::string fileContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Where the process's standard input and output come from and go.
struct ProcessStreams {
  std::filesystem::path input{};   // empty: /dev/null
  std::filesystem::path output{};  // empty: captured into the process's output file
  bool inputClosed = false;        // the process starts with the descriptor closed
  bool outputClosed = false;
};

// A process started and not yet waited for, so that tests can run several at once or kill one.
// One still running when its handle goes (a failed assertion leaves the test early) is killed
// and reaped there, so that no test leaves a process behind.
class ChildProcess {
 public:
  ChildProcess() = default;
  // A forked child of the test's own has no output files.
  explicit ChildProcess(pid_t pid, std::filesystem::path outFile = {},
                        std::filesystem::path errFile = {})
      : pid_(pid), outFile_(std::move(outFile)), errFile_(std::move(errFile)) {}
  ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }
  ChildProcess& operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
      killAndWait();
      pid_ = std::exchange(other.pid_, -1);
      outFile_ = std::move(other.outFile_);
      errFile_ = std::move(other.errFile_);
      waited_ = other.waited_;
      status_ = other.status_;
    }
    return *this;
  }
  ~ChildProcess() { killAndWait(); }

  [[nodiscard]] pid_t pid() const { return pid_; }  // -1: it could not be started
  [[nodiscard]] const std::filesystem::path& outFile() const { return outFile_; }
  [[nodiscard]] const std::filesystem::path& errFile() const { return errFile_; }
  // Its wait status once it has ended and been reaped, else -1.
  [[nodiscard]] int status() const { return status_.value_or(-1); }

  // Waits for it to end: whether it was reaped, its status in status().
  bool wait() { return reap(0); }
  // Whether it has ended, without waiting.
  bool tryWait() { return reap(WNOHANG); }
  void killAndWait() {
    if (pid_ <= 0 || waited_) return;
    kill(pid_, SIGKILL);
    wait();
  }

 private:
  bool reap(int options) {
    if (pid_ > 0 && !waited_) {
      int status = 0;
      pid_t reaped = -1;
      while ((reaped = waitpid(pid_, &status, options)) < 0 && errno == EINTR) {
      }
      if (reaped == pid_) status_ = status;
      // Once waited for, or not ours to wait for, its pid may be another process's.
      waited_ = reaped != 0;
    }
    return status_.has_value();
  }

  pid_t pid_ = -1;
  std::filesystem::path outFile_;
  std::filesystem::path errFile_;
  bool waited_ = false;
  std::optional<int> status_;
};

// Starts `program` with `args` after its name; `environment` ("NAME=VALUE") added to this
// process's own, less its LEXIVET_LANGUAGE, LC_ALL, LC_MESSAGES and LANG. `scratch` holds the
// captured output, in files named after `name`, so that processes running at once each have their
// own.
inline ChildProcess startProcess(const std::string& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& scratch,
                                 const std::vector<std::string>& environment = {},
                                 const ProcessStreams& streams = {},
                                 const std::string& name = "process") {
  const std::filesystem::path outFile = scratch / (name + ".out");
  const std::filesystem::path errFile = scratch / (name + ".err");
  std::vector<std::string> owned{program};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Made before the fork: the child only calls what is safe between fork and exec. The
  // variables that choose a program's language are left to the test, so that the machine's own
  // locale changes nothing.
  const auto overridden = [&](std::string_view entry) {
    for (const std::string_view variable :
         {"LEXIVET_LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="}) {
      if (entry.starts_with(variable)) return true;
    }
    for (const std::string& e : environment) {
      const std::string_view variable = std::string_view(e).substr(0, e.find('=') + 1);
      if (entry.starts_with(variable)) return true;
    }
    return false;
  };
  std::vector<std::string> ownedEnvironment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!overridden(*e)) ownedEnvironment.emplace_back(*e);
  }
  ownedEnvironment.insert(ownedEnvironment.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : ownedEnvironment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string in = streams.input.empty() ? "/dev/null" : streams.input.string();
  // A process killed before it opens them must not leave an earlier one's output to be read.
  std::error_code ec;
  std::filesystem::remove(outFile, ec);
  std::filesystem::remove(errFile, ec);
  const std::string out = streams.output.empty() ? outFile.string() : streams.output.string();
  const std::string err = errFile.string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
    for (const int fd : {i, o, e}) {
      if (fd > 2) close(fd);
    }
    if (streams.inputClosed) close(0);
    if (streams.outputClosed) close(1);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return ChildProcess(pid, outFile, errFile);
}

}  // namespace lexivet::testing
