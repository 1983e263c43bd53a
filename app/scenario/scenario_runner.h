// Plays scenario files on the engine without windows and judges their expectations.
#pragma once

#include <filesystem>
#include <ostream>

namespace lexivet::scenario {

struct Tally {
  int passed = 0;
  int failed = 0;
  bool error = false;  // a malformed line, an unknown command, or a workspace that failed
};

class ScenarioRunner {
 public:
  ScenarioRunner(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}
  // Runs one file in a new workspace and adds its results to `tally`.
  void runFile(const std::filesystem::path& file, Tally& tally);

 private:
  std::ostream& out_;
  bool verbose_;
};

}  // namespace lexivet::scenario
