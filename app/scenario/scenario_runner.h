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
  // `dictionaries`, when not empty, is a directory whose words1.db and words2.db each workspace
  // starts with.
  ScenarioRunner(std::ostream& out, bool verbose, std::filesystem::path dictionaries = {})
      : out_(out), verbose_(verbose), dictionaries_(std::move(dictionaries)) {}
  // Runs one file in a new workspace and adds its results to `tally`.
  void runFile(const std::filesystem::path& file, Tally& tally);

 private:
  std::ostream& out_;
  bool verbose_;
  std::filesystem::path dictionaries_;
};

}  // namespace lexivet::scenario
