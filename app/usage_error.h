// Usage errors, told as the tools tell them: one line naming the command and what is wrong
// ("lexivet-cli check: unknown option --bogus"), a second pointing to its help, and exit 2,
// whether the parser found the fault or the command did.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace lexivet::cli {

inline constexpr int kUsageErrorStatus = 2;

// What a command refuses in its arguments before it does anything (options that go together,
// a language that is not installed), thrown to reach the same report as the parser's errors.
class UsageError : public CLI::ParseError {
 public:
  explicit UsageError(const std::string& what)
      : CLI::ParseError("UsageError", what, kUsageErrorStatus) {}
};

// "lexivet-cli dict add": `program` and the subcommands that lead to `command`.
[[nodiscard]] std::string commandPath(const CLI::App& command, const std::string& program);

// The command that a call of `top` stopped in: the last subcommand chosen.
[[nodiscard]] const CLI::App& chosenCommand(const CLI::App& top);

// Tells that `command`, a command with subcommands, was given none, and which there are.
[[nodiscard]] std::string noCommandGiven(const CLI::App& command);

// Answers `error`, which parsing `top` threw (or a command, as UsageError): help or the version
// on standard output, exit 0, also where --help stands beside a mistake; else the usage error on
// standard error, as above, for the command it arose in, exit 2. Returns the exit status.
int answerParseError(const CLI::App& top, const CLI::ParseError& error, const std::string& program);

}  // namespace lexivet::cli
