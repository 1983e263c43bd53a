// `lexivet-cli check` run as a process over a small checker directory of its own, with files
// written byte for byte beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checker_directory.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {

class CheckCommandFixture : public ::testing::Test {
 protected:
  explicit CheckCommandFixture(const std::vector<std::string>& words) {
    makeCheckerDirectory(dir_.path() / "checker", words);
  }

  CliResult check(std::vector<std::string> more, const std::filesystem::path& input = {}) {
    std::vector<std::string> args{"check", "--checker", (dir_.path() / "checker").string(),
                                  "--private", (dir_.path() / "private").string()};
    args.insert(args.end(), more.begin(), more.end());
    return runCli(args, dir_.path(), input);
  }

  std::string file(const std::string& name, const std::string& bytes) {
    const auto path = dir_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  TempDir dir_;
};

}  // namespace lexivet::testing
