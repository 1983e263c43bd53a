// The first creation of custom.db and what a creation cut short leaves: two programs making it
// at once (two `dict add`s; the checker's arrival and a `dict add`), a `dict add` killed at any
// moment, a custom.db that holds no table yet, and a full disk. The tools run as real
// lexivet-cli processes; the checker's side runs in this process, through the dictionary
// service that the checker form's arrival opens.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "checker_directory.h"
#include "dictionary/dictionaries.h"
#include "host/first_creation.h"
#include "host/host_path.h"
#include "host/sqlite_handle.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string creationDelay(int ms) {
  return std::string(host::kCreateDelayVariable) + "=" + std::to_string(ms);
}

// The test hook's delay for the creations of this process (the checker's side), while it lives.
class CreationDelay {
 public:
  explicit CreationDelay(int ms) {
    setenv(host::kCreateDelayVariable, std::to_string(ms).c_str(), 1);
  }
  ~CreationDelay() { unsetenv(host::kCreateDelayVariable); }
  CreationDelay(const CreationDelay&) = delete;
  CreationDelay& operator=(const CreationDelay&) = delete;
};

// The checker's arrival: the dictionary service opened as the checker form opens it, making
// custom.db when it is missing, with the failures the status line would show.
struct CheckerSide {
  CheckerSide(const fs::path& privateDir, const fs::path& checkerDir)
      : tables(privateDir,
               [this](const host::Failure& f) { failures.push_back(host::describe(f)); }),
        dictionaries(tables, host::hostPathOf(checkerDir / "")) {}

  std::vector<std::string> failures;
  host::TableEngine tables;
  Dictionaries dictionaries;
};

// Two kinds of custom.db that hold no table yet: the empty file that a first creation cut
// short leaves, and a database without tables.
struct EmptyKind {
  const char* name;
  std::function<void(const fs::path&)> make;
};
const EmptyKind kEmptyKinds[] = {
    {"an empty file", [](const fs::path& f) { std::ofstream(f, std::ios::binary); }},
    {"a database without tables",
     [](const fs::path& f) {
       host::sqlite::Connection db;
       ASSERT_TRUE(db.open(f, true));
       ASSERT_TRUE(db.exec("PRAGMA user_version = 1"));
     }},
};

// The names in a folder, sorted, each followed by a blank.
std::string entriesOf(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string& name : names) all += name + " ";
  return all;
}

class FirstCreation : public ::testing::Test {
 protected:
  FirstCreation() { testing::makeCheckerDirectory(checkerDir(), {"hello"}); }

  [[nodiscard]] fs::path checkerDir() const { return dir_.path() / "checker"; }
  // A private directory of its own for each run; not made here.
  [[nodiscard]] fs::path privateDir(int run) const {
    return dir_.path() / ("private" + std::to_string(run));
  }

  [[nodiscard]] std::vector<std::string> args(const std::string& command,
                                              const fs::path& privateDirectory,
                                              const std::vector<std::string>& words) const {
    std::vector<std::string> all{"--checker", checkerDir().string(), "--private",
                                 privateDirectory.string()};
    if (command == "check" || command == "suggest") {
      all.insert(all.begin(), command);
    } else {
      all.insert(all.begin(), {"dict", command});
    }
    all.insert(all.end(), words.begin(), words.end());
    return all;
  }

  // Started, not waited for; `delay` for the test hook, 0 for none.
  testing::CliProcess start(const std::string& command, const fs::path& privateDirectory,
                            const std::vector<std::string>& words, int delay,
                            const std::string& name) {
    return testing::startCli(args(command, privateDirectory, words), dir_.path(),
                             {creationDelay(delay)}, {}, name);
  }

  testing::CliResult run(const std::string& command, const fs::path& privateDirectory,
                         const std::vector<std::string>& words = {}) {
    return testing::finishCli(start(command, privateDirectory, words, 0, "cli"));
  }

  testing::TempDir dir_;
};

TEST_F(FirstCreation, TwoDictAddsMakingCustomDbAtOnceBothKeepTheirWord) {
  // Each side stands still at both steps of the creation (custom.db found missing; found
  // holding no table, under the write lock), so the other runs into the same creation.
  struct Case {
    int delayA;
    int delayB;
  };
  const Case cases[] = {{40, 40}, {40, 0}, {0, 40}};
  constexpr int kRepeats = 4;
  int runs = 0;
  int lost = 0;
  for (const Case& c : cases) {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      SCOPED_TRACE("delays " + std::to_string(c.delayA) + " and " + std::to_string(c.delayB) +
                   ", repeat " + std::to_string(repeat));
      const fs::path priv = privateDir(runs++);
      auto a = start("add", priv, {"alpha"}, c.delayA, "a");
      auto b = start("add", priv, {"bravo"}, c.delayB, "b");
      const auto ra = testing::finishCli(a);
      const auto rb = testing::finishCli(b);
      EXPECT_EQ(ra.exitCode, 0) << ra.err;
      EXPECT_EQ(ra.out, "added alpha\n");
      EXPECT_EQ(rb.exitCode, 0) << rb.err;
      EXPECT_EQ(rb.out, "added bravo\n");
      const auto list = run("list", priv);
      EXPECT_EQ(list.out, "alpha\nbravo\n") << list.err;
      lost += (list.out.find("alpha\n") == std::string::npos) +
              (list.out.find("bravo\n") == std::string::npos);
    }
  }
  std::cout << "[ raced    ] " << runs << " runs of two dict adds making custom.db at once; "
            << lost << " words lost\n";
  EXPECT_EQ(lost, 0);
}

TEST_F(FirstCreation, TheCheckersArrivalAndADictAddMakingCustomDbAtOnceKeepEveryWord) {
  struct Case {
    int checkerDelay;
    int toolDelay;
  };
  const Case cases[] = {
      // The dict add makes custom.db and adds its word while the checker stands between
      // finding custom.db missing and making it: the checker once dropped the table there.
      {150, 0},
      {0, 150},
      {50, 50},
  };
  constexpr int kRepeats = 2;
  int runs = 0;
  int lost = 0;
  for (const Case& c : cases) {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      SCOPED_TRACE("checker delay " + std::to_string(c.checkerDelay) + ", tool delay " +
                   std::to_string(c.toolDelay) + ", repeat " + std::to_string(repeat));
      const fs::path priv = privateDir(runs++);
      auto tool = start("add", priv, {"bravo"}, c.toolDelay, "tool");
      {
        const CreationDelay delay(c.checkerDelay);
        CheckerSide checker(priv, checkerDir());
        EXPECT_TRUE(checker.dictionaries.open(MissingCustom::Create));
        // The checker's ADD, through the cursors it opened on the table, whoever made it.
        EXPECT_TRUE(checker.dictionaries.addFlaggedWord(U"alpha"));
        EXPECT_TRUE(checker.failures.empty()) << checker.failures.front();
      }
      const auto r = testing::finishCli(tool);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, "added bravo\n");
      const auto list = run("list", priv);
      EXPECT_EQ(list.out, "alpha\nbravo\n") << list.err;
      lost += (list.out.find("alpha\n") == std::string::npos) +
              (list.out.find("bravo\n") == std::string::npos);
    }
  }
  std::cout << "[ raced    ] " << runs
            << " runs of the checker's arrival and a dict add making custom.db at once; " << lost
            << " words lost\n";
  EXPECT_EQ(lost, 0);
}

TEST_F(FirstCreation, ACustomDbHoldingNoTableIsAnEmptyDictionaryThatTheFirstAddFills) {
  const fs::path text = dir_.path() / "text.txt";
  std::ofstream(text) << "hello alpha\n";
  struct Command {
    std::string command;
    std::vector<std::string> words;
    int exitCode;
    std::string out;
  };
  const Command readers[] = {
      {"list", {}, 0, ""},
      {"lookup", {"hello", "alpha"}, 1, "FOUND:  hello\nNOT FOUND\n"},
      {"check", {text.string()}, 1, "alpha\n"},
      {"suggest", {"helo"}, 0, "hello\n"},
      {"remove", {"alpha"}, 0, "alpha is not in the custom dictionary\n"},
  };
  int run = 0;
  for (const EmptyKind& kind : kEmptyKinds) {
    SCOPED_TRACE(kind.name);
    const fs::path priv = privateDir(run++);
    fs::create_directories(priv);
    kind.make(priv / "custom.db");
    const std::string before = testing::fileContents(priv / "custom.db");
    for (const Command& c : readers) {
      SCOPED_TRACE(c.command);
      const auto r = this->run(c.command, priv, c.words);
      EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, "");
      // Taken as empty, and left as it was.
      EXPECT_EQ(testing::fileContents(priv / "custom.db"), before);
    }
    auto r = this->run("add", priv, {"alpha"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "added alpha\n");
    r = this->run("list", priv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "alpha\n");
  }
}

TEST_F(FirstCreation, TheCheckersArrivalMakesTheTableInACustomDbHoldingNoTable) {
  int run = 0;
  for (const EmptyKind& kind : kEmptyKinds) {
    SCOPED_TRACE(kind.name);
    const fs::path priv = privateDir(run++);
    fs::create_directories(priv);
    kind.make(priv / "custom.db");
    {
      CheckerSide checker(priv, checkerDir());
      EXPECT_TRUE(checker.dictionaries.open(MissingCustom::Create));
      EXPECT_TRUE(checker.dictionaries.addFlaggedWord(U"alpha"));
      EXPECT_TRUE(checker.dictionaries.isListed(U"alpha"));
      EXPECT_TRUE(checker.failures.empty()) << checker.failures.front();
    }
    const auto r = this->run("list", priv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "alpha\n");
  }
}

TEST_F(FirstCreation, ADictAddKilledAtAnyMomentLeavesADictionaryEveryCommandUses) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers a command takes several times as long to start and run: fewer runs
  // keep the test to a few seconds, over a window as much longer (the normal build makes the
  // full count).
  constexpr int kRuns = 15;
  constexpr int kKillWindow = 150;
#else
  constexpr int kRuns = 50;
  constexpr int kKillWindow = 30;
#endif
  // Each step of the creation takes a few milliseconds, so that the kills land before the
  // file is made, while it is made under its temporary name, as it takes its own, and after.
  constexpr int kStepDelay = 4;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> killAfter(0, kKillWindow);
  const fs::path text = dir_.path() / "text.txt";
  std::ofstream(text) << "hello alpha bravo\n";
  int killed = 0;
  int halfMade = 0;
  int lost = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const fs::path priv = privateDir(run);
    const fs::path custom = priv / "custom.db";
    auto first = start("add", priv, {"alpha"}, kStepDelay, "first");
    std::this_thread::sleep_for(milliseconds(killAfter(random)));
    kill(first.pid(), SIGKILL);
    const auto firstRun = testing::finishCli(first);
    killed += firstRun.signal == SIGKILL ? 1 : 0;
    // A kill leaves custom.db whole or not at all, and at most a temporary file beside it.
    const std::string leftover = entriesOf(priv);
    halfMade += leftover.find(".creating") != std::string::npos ? 1 : 0;
    std::error_code ec;
    EXPECT_FALSE(fs::exists(custom, ec) && fs::file_size(custom, ec) == 0) << leftover;
    // Done (or at least said so) before the kill: the word must be there.
    const bool added = firstRun.exitCode == 0 || firstRun.out == "added alpha\n";

    // Whatever the kill left is a dictionary, empty or holding the word.
    const auto list = this->run("list", priv);
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_TRUE(list.out.empty() || list.out == "alpha\n") << list.out;
    const bool kept = list.out == "alpha\n";
    if (added && !kept) ++lost;
    const auto check = this->run("check", priv, {text.string()});
    EXPECT_EQ(check.exitCode, 1) << check.err;
    EXPECT_EQ(check.out, kept ? "bravo\n" : "alpha\nbravo\n");
    const auto add = this->run("add", priv, {"bravo"});
    EXPECT_EQ(add.exitCode, 0) << add.err;
    EXPECT_EQ(add.out, "added bravo\n");
    const auto after = this->run("list", priv);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, kept ? "alpha\nbravo\n" : "bravo\n");
    if (after.out.find("bravo\n") == std::string::npos) ++lost;
    if (kept && after.out.find("alpha\n") == std::string::npos) ++lost;
    // What the killed creation left is swept away by the next one.
    EXPECT_EQ(entriesOf(priv), "custom.db ");
  }
  std::cout << "[ killed   ] " << killed << " of " << kRuns << " first dict adds killed ("
            << halfMade << " left a half-made temporary file); " << lost << " words lost\n";
  EXPECT_EQ(lost, 0);
  EXPECT_GT(killed, 0) << "no run was killed: the kills came too late to mean anything";
}

// Runs `body` in a child process in a mount namespace of its own, in which `directory` is a
// tmpfs of `size`: its exit status, or 77 when mounting is not permitted here. What `body`
// finds it writes to files outside `directory`: the child's assertions would not count.
int onTinyDisk(const fs::path& directory, const std::string& size,
               const std::function<int()>& body) {
  fs::create_directories(directory);
  const std::string options = "size=" + size;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      _exit(77);
    }
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(FirstCreation, AFullDiskIsReportedAndLeavesNoFileOfTheCreationBehind) {
  struct Case {
    const char* who;
    const char* size;  // of the disk: too small for custom.db and its journal
  };
  const Case cases[] = {
      {"dict add", "4k"},    {"dict add", "8k"},    {"dict add", "12k"},
      {"the checker", "4k"}, {"the checker", "8k"}, {"the checker", "12k"},
  };
  const fs::path disk = dir_.path() / "disk";
  const fs::path priv = disk / "private";
  const fs::path said = dir_.path() / "said.txt";
  const fs::path left = dir_.path() / "left.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " on a disk of " + c.size);
    const std::string who = c.who;
    const int status = onTinyDisk(disk, c.size, [&] {
      fs::create_directories(priv);
      std::string message;
      if (who == "dict add") {
        const auto r = run("add", priv, {"alpha"});
        message = "exit " + std::to_string(r.exitCode) + ": " + r.out + r.err;
      } else {
        CheckerSide checker(priv, checkerDir());
        message = checker.dictionaries.open(MissingCustom::Create).why() + "\n";
        for (const std::string& f : checker.failures) message += f + "\n";
      }
      std::ofstream(said) << message;
      std::ofstream(left) << entriesOf(priv);
      return 0;
    });
    if (status == 77) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    ASSERT_EQ(status, 0);
    const std::string message = testing::fileContents(said);
    EXPECT_NE(message.find("database or disk is full"), std::string::npos) << message;
    if (who == "dict add") {
      EXPECT_EQ(message.rfind("exit 2: ", 0), 0u) << message;
      EXPECT_NE(message.find("nothing changed"), std::string::npos) << message;
    }
    EXPECT_EQ(testing::fileContents(left), "");
  }
}

}  // namespace
}  // namespace lexivet::dictionary
