// Runs the built lexivet-cli as a separate process, as a script would, so that tests see its
// real exit code, standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_process.h"

namespace lexivet::testing {

struct CliResult {
  int exitCode = -1;  // -1: it did not exit normally
  int signal = 0;     // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Where the tool's standard input and output come from and go (no output named: captured into
// CliResult::out).
using CliStreams = ProcessStreams;
// A lexivet-cli started and not yet waited for: `finishCli` waits for it.
using CliProcess = ChildProcess;

inline CliProcess startCli(const std::vector<std::string>& args,
                           const std::filesystem::path& scratch,
                           const std::vector<std::string>& environment = {},
                           const CliStreams& streams = {}, const std::string& name = "cli") {
  return startProcess(LEXIVET_CLI, args, scratch, environment, streams, name);
}

inline CliResult finishCli(CliProcess& process) {
  CliResult result;
  if (process.wait()) {
    const int status = process.status();
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  result.out = fileContents(process.outFile());
  result.err = fileContents(process.errFile());
  return result;
}

inline CliResult finishCli(CliProcess&& process) {
  return finishCli(process);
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
