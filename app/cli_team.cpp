/*
 * Copies a workspace's tables to the team server or back. Both directions share one function and
 * one way of adding their command, told apart by the `push` flag. A run settles the server, joins
 * it, does the copy and then prints the lines the copy returned.
 */
#include "app/cli_team.h"

#include <iostream>
#include <memory>

#include "app/team_option.h"
#include "app/usage_error.h"
#include "host/host_path.h"
#include "host/team_workspace.h"

namespace lexivet::cli {

namespace {

struct TeamOptions {
  std::string workspace;
  std::string team;
};

int copy(const TeamOptions& options, bool push) {
  const std::string command = push ? "lexivet-cli team push" : "lexivet-cli team pull";
  const std::string team = app::chosenTeam(options.team);
  if (team.empty()) {
    // Without a server there is nothing to copy to or from, so an empty choice ends the command
    // here, before a table engine is made.
    throw UsageError("no team server: give --team CONNINFO or set " +
                     std::string(app::kTeamVariable));
  }
  // What fails is told once, below, in the words of the refusal.
  host::TableEngine tables(host::defaultPrivateDirectory(), [](const host::Failure&) {});
  if (auto joined = tables.joinTeam(team); !joined) {
    std::cerr << command << ": " << joined.why() << "\n";
    return 2;
  }
  const auto done = push ? host::pushWorkspace(tables, options.workspace)
                         : host::pullWorkspace(tables, options.workspace);
  if (!done) {
    std::cerr << command << ": " << done.why() << "\n";
    return 2;
  }
  // Reached only on success, so a refused copy prints nothing on standard output.
  for (const std::string& line : *done) std::cout << line << "\n";
  return 0;
}

void addCopyCommand(CLI::App& teamCommand, std::function<int()>& run, bool push) {
  // Made anew for each call, so push and pull do not share a workspace or team value.
  auto options = std::make_shared<TeamOptions>();
  auto* command = teamCommand.add_subcommand(
      push ? "push" : "pull",
      push ? "Put the workspace's tables on the team server, as team tables with their rows, "
             "and make its forms name them (:TEAM:name); the files are kept as NAME.db.pushed"
           : "Copy the team tables the workspace's forms name back into its files, NAME.db, "
             "and make the forms name those");
  command->add_option("WORKSPACE", options->workspace, "The workspace: a folder of form files")
      ->required();
  app::addTeamOption(*command, options->team);
  // `push` is captured by value, as the parameter is gone when the job runs.
  command->callback(
      [&run, options, push] { run = [options, push] { return copy(*options, push); }; });
}

}  // namespace

void addTeamCommands(CLI::App& app, std::function<int()>& run) {
  auto* team = app.add_subcommand("team", "Move a workspace's tables to the team server and back");
  // Exactly one of the two must follow; a bare `team` is a parse error.
  team->require_subcommand(1);
  addCopyCommand(*team, run, true);
  addCopyCommand(*team, run, false);
}

}  // namespace lexivet::cli
