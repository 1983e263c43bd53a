// Plays scenario files on the engine without windows and judges their expectations.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/scenario/player_session.h"

namespace lexivet::scenario {

struct Tally {
  int passed = 0;
  int failed = 0;      // expectations not met, and one for each file that had an error
  bool error = false;  // a malformed line, an unknown command, or a workspace that failed
};

class ScenarioRunner {
 public:
  ScenarioRunner(std::ostream& out, bool verbose, PlayerOptions options = {})
      : out_(out), verbose_(verbose), options_(std::move(options)) {}
  // Runs one file in a new workspace and adds its results to `tally`.
  void runFile(const std::filesystem::path& file, Tally& tally);

 private:
  std::ostream& out_;
  bool verbose_;
  PlayerOptions options_;
};

}  // namespace lexivet::scenario
