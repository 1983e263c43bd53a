#include "app/scenario/table_names.h"

#include <optional>

#include "app/scenario/player_front_end.h"

namespace lexivet::scenario {

namespace {

// Where the command holds a table's name, counted in its words; nullopt when it holds none.
std::optional<std::size_t> tableArgument(const std::vector<std::string>& words) {
  const std::string& verb = words.front();
  if (verb == "table" || verb == "row" || verb == "words" || verb == "drop") return 1;
  if (verb == "open" && words.size() == 4 && words[2] == "over") return 3;
  if (verb == "expect" && words.size() > 2 && words[1] == "row") return 2;
  return std::nullopt;
}

}  // namespace

host::Result<void> checkTableName(const std::vector<std::string>& words) {
  const auto at = tableArgument(words);
  if (!at || *at >= words.size()) return {};
  const std::string& name = words[*at];
  // A colon starts the host's aliases (":PRIV:", ":TEAM:") and drive letters ("C:").
  if (!name.empty() && name.find_first_of("/\\:") == std::string::npos &&
      name.find("..") == std::string::npos) {
    return {};
  }
  const std::string verb = words.front() == "expect" ? "expect row" : words.front();
  return host::refused(verb + ": " + quotedText(name) +
                       " is not a table name (a name of the workspace's own, without /, \\, .. "
                       "or :)");
}

}  // namespace lexivet::scenario
