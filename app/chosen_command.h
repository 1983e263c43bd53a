// Which commands of a command line to set up. Setting up a command's options costs more than
// many commands' work (a sixth of a one-word check's start, for every command at once), and only
// the one named can run; when the line names none that is known (an option first, a mistyped
// name, nothing), every one is set up, for the help and the usage errors that list them.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace lexivet::cli {

class ChosenCommand {
 public:
  explicit ChosenCommand(const std::vector<char*>& arguments) : arguments_(arguments) {}

  // Whether `name`, one of the commands `known` at `depth` (1: the program's own commands, 2:
  // those of the command named first), is to be set up.
  [[nodiscard]] bool wanted(std::size_t depth, std::string_view name,
                            std::initializer_list<std::string_view> known) const {
    if (depth >= arguments_.size() || arguments_[depth] == nullptr) return true;
    const std::string_view given = arguments_[depth];
    for (const std::string_view command : known) {
      if (command == given) return command == name;
    }
    return true;
  }

 private:
  const std::vector<char*>& arguments_;
};

}  // namespace lexivet::cli
