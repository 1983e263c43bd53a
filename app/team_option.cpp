/*
 * Adds the --team option to a command and settles which team server applies, the option coming
 * before the environment.
 */
#include "app/team_option.h"

#include <cstdlib>

namespace lexivet::app {

void addTeamOption(CLI::App& command, std::string& url) {
  command
      .add_option("--team", url,
                  "The team server: a PostgreSQL connection string or URI (else " +
                      std::string(kTeamVariable) +
                      "); the custom dictionary is then the team's table :TEAM:custom, and "
                      ":TEAM:name names a table on it. Credentials from it, ~/.pgpass or "
                      "the PG* variables")
      ->type_name("CONNINFO");
}

std::string chosenTeam(const std::string& flag) {
  // An empty --team counts as not given. An unset variable becomes an empty string, as std::string
  // cannot be built from null.
  if (!flag.empty()) return flag;
  const char* variable = std::getenv(kTeamVariable);
  return variable != nullptr ? variable : "";
}

}  // namespace lexivet::app
