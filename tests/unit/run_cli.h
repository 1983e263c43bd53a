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
#include <vector>

namespace lexivet::testing {

struct CliResult {
  int exitCode = -1;  // -1: it did not exit normally
  std::string out;
  std::string err;
};

inline std::string fileContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `args` after the program name; standard input from `input` (empty: /dev/null). `scratch`
// holds the captured output.
inline CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                        const std::filesystem::path& input = {}) {
  const std::filesystem::path outFile = scratch / "cli.out";
  const std::filesystem::path errFile = scratch / "cli.err";
  std::vector<std::string> owned{LEXIVET_CLI};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string in = input.empty() ? "/dev/null" : input.string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  CliResult result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  result.out = fileContents(outFile);
  result.err = fileContents(errFile);
  return result;
}

}  // namespace lexivet::testing
