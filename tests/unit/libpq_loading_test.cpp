// libpq is loaded only when a team server is asked for, and a libpq that cannot be loaded is
// told as a server out of reach is: once, in words, with the same exit. Seen in real processes
// by the dynamic loader's own account of the files it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {
namespace {

namespace fs = std::filesystem;

// A server that cannot be there: libpq refuses port 1 at once.
const std::string kNoServer = "host=127.0.0.1 port=1 dbname=firm";

// The libraries the loader loaded for one run, as LD_DEBUG=files writes them: "file=NAME".
std::string loadedFiles(const fs::path& scratch) {
  std::string all;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
    if (entry.path().filename().string().starts_with("loader.")) {
      all += fileContents(entry.path());
    }
  }
  return all;
}

TEST(LibPqLoading, OnlyAProgramAskedForATeamServerLoadsLibpqAndNoneLoadsQt) {
  TempDir dir;
  const fs::path text = dir.path() / "one-word.txt";
  std::ofstream(text) << "hello\n";
  const std::string privateDir = (dir.path() / "private").string();
  struct Case {
    std::vector<std::string> args;
    bool libpq;
  };
  const Case cases[] = {
      {{"--version"}, false},
      {{"check", "--private", privateDir, text.string()}, false},
      {{"suggest", "--private", privateDir, "helo"}, false},
      {{"dict", "list", "--private", privateDir}, false},
      {{"-a", "--private", privateDir}, false},
      // Asked for one, it loads libpq even though the server is not there.
      {{"check", "--private", privateDir, "--team", kNoServer, text.string()}, true},
  };
  for (const Case& c : cases) {
    const fs::path scratch = dir.path() / "run";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const CliResult result = finishCli(startCli(
        c.args, scratch, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (scratch / "loader").string()}));
    const std::string shown = c.args[0] + (c.libpq ? " --team" : "");
    EXPECT_EQ(result.signal, 0) << shown;
    const std::string files = loadedFiles(scratch);
    ASSERT_NE(files.find("file=libicuuc"), std::string::npos) << shown << ": no loader account";
    EXPECT_EQ(files.find("file=libpq.so") != std::string::npos, c.libpq) << shown;
    for (const char* pulledIn : {"file=libssl", "file=libkrb5", "file=libldap"}) {
      EXPECT_EQ(files.find(pulledIn) != std::string::npos, c.libpq) << shown << ": " << pulledIn;
    }
    EXPECT_EQ(files.find("file=libQt"), std::string::npos) << shown;
  }
}

TEST(LibPqLoading, OneThatCannotBeLoadedIsRefusedOnceAsAServerOutOfReach) {
  TempDir dir;
  const std::string privateDir = (dir.path() / "private").string();
  struct Library {
    const char* file;  // LEXIVET_LIBPQ
    std::string refusal;
  };
  const Library libraries[] = {
      {"libpq-not-there.so.5",
       "the team server needs libpq (package libpq5), which is not installed\n"},
      // A library that is there but is no libpq.
      {"libc.so.6", "the team server needs libpq (package libpq5), which cannot be loaded: "},
  };
  const std::vector<std::vector<std::string>> commands = {{"dict", "add", "word"},
                                                          {"dict", "remove", "word"},
                                                          {"dict", "list"},
                                                          {"dict", "lookup", "word"},
                                                          {"check"},
                                                          {"suggest", "word"}};
  for (const Library& library : libraries) {
    const std::vector<std::string> environment = {std::string("LEXIVET_LIBPQ=") + library.file};
    for (std::vector<std::string> args : commands) {
      std::string shown = std::string("with ") + library.file + ":";
      for (const std::string& arg : args) shown += " " + arg;
      args.insert(args.end(), {"--private", privateDir, "--team", kNoServer});
      const CliResult result = finishCli(startCli(args, dir.path(), environment));
      EXPECT_EQ(result.exitCode, 2) << shown << ": " << result.err;
      const std::size_t at = result.err.find(library.refusal);
      EXPECT_NE(at, std::string::npos) << shown << ": " << result.err;
      EXPECT_EQ(result.err.find("needs libpq", at + library.refusal.size()), std::string::npos)
          << result.err;
      EXPECT_EQ(result.out, "") << shown;
    }
    // The player refuses the scenario as it does for a server out of reach.
    const fs::path scenario = dir.path() / "empty.scn";
    std::ofstream(scenario) << "open checker\n";
    const CliResult played = finishCli(
        startCli({"play", "--team", kNoServer, scenario.string()}, dir.path(), environment));
    EXPECT_EQ(played.exitCode, 2) << library.file;
    EXPECT_NE(played.out.find(scenario.string() + ": error: " + library.refusal), std::string::npos)
        << played.out;
  }
}

}  // namespace
}  // namespace lexivet::testing
