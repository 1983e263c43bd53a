// Runs the built lexivet-cli as a separate process, as a script would, so that tests see its
// real exit code, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lexivet::testing {

struct CliResult {
  int exitCode = -1;  // -1: it did not exit normally
  int signal = 0;     // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Where the tool's standard input and output come from and go.
struct CliStreams {
  std::filesystem::path input{};   // empty: /dev/null
  std::filesystem::path output{};  // empty: captured into CliResult::out
  bool inputClosed = false;        // the tool starts with the descriptor closed
  bool outputClosed = false;
};

inline std::string fileContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A lexivet-cli started and not yet waited for, so that tests can run several at once or kill
// one: `finishCli` waits for it.
struct CliProcess {
  pid_t pid = -1;
  std::filesystem::path outFile;
  std::filesystem::path errFile;
};

// `args` after the program name; `environment` ("NAME=VALUE") added to this process's own.
// `scratch` holds the captured output, in files named after `name`, so that processes running
// at once each have their own.
inline CliProcess startCli(const std::vector<std::string>& args,
                           const std::filesystem::path& scratch,
                           const std::vector<std::string>& environment = {},
                           const CliStreams& streams = {}, const std::string& name = "cli") {
  CliProcess process{-1, scratch / (name + ".out"), scratch / (name + ".err")};
  std::vector<std::string> owned{LEXIVET_CLI};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Made before the fork: the child only calls what is safe between fork and exec.
  const auto overridden = [&](std::string_view entry) {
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
  std::filesystem::remove(process.outFile, ec);
  std::filesystem::remove(process.errFile, ec);
  const std::string out =
      streams.output.empty() ? process.outFile.string() : streams.output.string();
  const std::string err = process.errFile.string();
  process.pid = fork();
  if (process.pid == 0) {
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
  return process;
}

inline CliResult finishCli(const CliProcess& process) {
  CliResult result;
  int status = 0;
  if (process.pid > 0 && waitpid(process.pid, &status, 0) == process.pid) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  result.out = fileContents(process.outFile);
  result.err = fileContents(process.errFile);
  return result;
}

// Runs it to its end, with the streams as given.
inline CliResult runCliWith(const std::vector<std::string>& args,
                            const std::filesystem::path& scratch, const CliStreams& streams) {
  return finishCli(startCli(args, scratch, {}, streams));
}

// Standard input from `input` (empty: /dev/null), standard output captured.
inline CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                        const std::filesystem::path& input = {}) {
  return runCliWith(args, scratch, {.input = input});
}

}  // namespace lexivet::testing
