#include "app/usage_error.h"

#include <iostream>
#include <optional>

#include "app/option_values.h"

namespace lexivet::cli {

namespace {

// An argument that no option, positional or subcommand of `command` took.
struct Unexpected {
  const CLI::App* command;
  std::string argument;
};

// The first such argument along the commands chosen, from the top: the others may only follow
// from it (a value taken for a positional once its option was unknown).
std::optional<Unexpected> firstUnexpected(const CLI::App& top) {
  for (const CLI::App* command = &top; command != nullptr;) {
    const std::vector<std::string> left = command->remaining(false);
    if (!left.empty()) return Unexpected{command, left.front()};
    const std::vector<CLI::App*> chosen = command->get_subcommands();
    command = chosen.empty() ? nullptr : chosen.front();
  }
  return std::nullopt;
}

std::vector<const CLI::App*> subcommandsOf(const CLI::App& command) {
  return command.get_subcommands([](const CLI::App*) { return true; });
}

std::string unexpected(const Unexpected& found) {
  const std::string& argument = found.argument;
  if (argument.starts_with("--")) return "unknown option " + argument.substr(0, argument.find('='));
  if (argument.size() > 1 && argument.front() == '-') return "unknown option " + argument;
  return (subcommandsOf(*found.command).empty() ? "unexpected argument " : "unknown command ") +
         argument;
}

// "--format: 1 required TEXT missing" and "--verbose was given a disallowed flag override", as
// CLI11 words them, when they name an option of `command`.
std::optional<std::string> wrongNumberOfValues(const CLI::App& command, const std::string& what) {
  struct Wording {
    std::string_view after;  // what follows the option's name
    bool ending;             // at the end of the message, or anywhere after the name
    const char* told;
  };
  const Wording wordings[] = {{": ", false, " needs a value"},
                              {" was given a disallowed flag override", true, " takes no value"}};
  for (const Wording& wording : wordings) {
    const std::size_t at = what.find(wording.after);
    if (at == std::string::npos || (wording.ending && at + wording.after.size() != what.size())) {
      continue;
    }
    const std::string name = what.substr(0, at);
    if (command.get_option_no_throw(name) != nullptr) return name + wording.told;
  }
  return std::nullopt;
}

bool helpAsked(const CLI::App& top) {
  for (const CLI::App* command = &top; command != nullptr;) {
    if (const CLI::Option* help = command->get_help_ptr(); help != nullptr && help->count() > 0) {
      return true;
    }
    const std::vector<CLI::App*> chosen = command->get_subcommands();
    command = chosen.empty() ? nullptr : chosen.front();
  }
  return false;
}

std::string whatIsWrong(const CLI::App& top, const CLI::ParseError& error, const CLI::App*& where) {
  if (const std::optional<Unexpected> found = firstUnexpected(top)) {
    where = found->command;
    return unexpected(*found);
  }
  const CLI::App& command = chosenCommand(top);
  where = &command;
  const std::string what = error.what();
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (!subcommandsOf(command).empty() && command.get_subcommands().empty()) {
      return noCommandGiven(command);
    }
    for (const CLI::Option* option : command.get_options()) {
      if (option->get_required() && option->count() == 0)
        return "no " + option->get_name() + " given";
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (auto told = wrongNumberOfValues(command, what)) return *told;
  }
  return what.substr(0, what.find('\n'));
}

}  // namespace

std::string commandPath(const CLI::App& command, const std::string& program) {
  if (command.get_parent() == nullptr) return program;
  return commandPath(*command.get_parent(), program) + " " + command.get_name();
}

const CLI::App& chosenCommand(const CLI::App& top) {
  const CLI::App* command = &top;
  for (std::vector<CLI::App*> chosen = top.get_subcommands(); !chosen.empty();
       chosen = chosen.front()->get_subcommands()) {
    command = chosen.front();
  }
  return *command;
}

std::string noCommandGiven(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::App* subcommand : subcommandsOf(command)) names.push_back(subcommand->get_name());
  return "no command given; the commands are " + listedInWords(names);
}

int answerParseError(const CLI::App& top, const CLI::ParseError& error,
                     const std::string& program) {
  if (dynamic_cast<const CLI::Success*>(&error) != nullptr) return top.exit(error);
  // A value is checked as it is taken, before the help flag is looked at.
  if (helpAsked(top)) return top.exit(CLI::CallForHelp());
  const CLI::App* where = &top;
  const std::string what = whatIsWrong(top, error, where);
  const std::string command = commandPath(*where, program);
  std::cerr << command << ": " << what << "\nRun '" << command << " --help' for usage.\n";
  return kUsageErrorStatus;
}

}  // namespace lexivet::cli
