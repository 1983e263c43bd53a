// Sixteen programs on one team server at once, each adding words to the team dictionary and
// posting edits to the same few records, while one more holds a record's lock and is killed:
// every add and post a client was told had gone through is on the server afterwards, every
// client ends, and no record lock outlives its session. Prints its figures.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "../unit/checker_directory.h"
#include "../unit/run_process.h"
#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionary_tables.h"
#include "eventually.h"
#include "load_words.h"
#include "team_database.h"

namespace lexivet::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 16;
constexpr int kWords = 200;
constexpr int kSeconds = 20;
constexpr int kRecords = 4;
constexpr int kProbes = 5;
// How many lost adds and posts are named one by one.
constexpr long long kNamed = 10;
// Long enough for a slow machine to finish its adds after the posting time; a client still
// running then is stuck.
constexpr auto kDeadline = std::chrono::seconds(kSeconds + 60);
// The record the killed client holds, one that the others edit too.
constexpr const char* kHeldKey = "1";

// A client process of ours, its output in files of the scratch directory.
struct Client {
  std::string name;
  fs::path log;
  ChildProcess process;
  bool ended = false;  // of itself, before the deadline
};

Client start(const fs::path& scratch, const std::string& name,
             const std::vector<std::string>& args) {
  return {name, scratch / (name + ".log"),
          startProcess(LEXIVET_TEAM_LOAD_CLIENT, args, scratch, {}, {}, name)};
}

// Waits for every client until `deadline`; those still running then are killed and stay
// not ended.
void finish(std::vector<Client*> clients, Clock::time_point deadline) {
  for (;;) {
    bool running = false;
    for (Client* c : clients) {
      if (c->ended || c->process.pid() <= 0) continue;
      if (c->process.tryWait()) {
        c->ended = true;
      } else {
        running = true;
      }
    }
    if (!running) return;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (Client* c : clients) {
    if (c->ended || c->process.pid() <= 0) continue;
    c->process.killAndWait();
  }
}

std::vector<std::vector<std::string>> logLines(const fs::path& log) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (!fields.empty()) lines.push_back(std::move(fields));
  }
  return lines;
}

double milliseconds(long long nanoseconds) {
  return static_cast<double>(nanoseconds) / 1e6;
}

class TeamLoad : public TeamDatabase {
 protected:
  void SetUp() override {
    TeamDatabase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<std::vector<host::Text>> rows;
    for (int i = 1; i <= kRecords; ++i) rows.push_back({host::text(std::to_string(i)), U""});
    auto tables = engine();
    ASSERT_TRUE(tables->writeTable(U":TEAM:shared", {"Id", "Notes"}, rows, "Id", "create"));
    // Made before the clients start, as a team's dictionary is there before its busy days.
    dictionary::CustomDictionary custom(*tables, host::Text(dictionary::kTeamCustomTable));
    std::vector<bool> changed;
    ASSERT_TRUE(custom.add({U"loadseed"}, changed));
    makeCheckerDirectory(dir_.path() / "checker", {"the"});
  }

  // Whether another engine may lock the record with `key` now; it lets go again at once.
  host::LockResult lockFromElsewhere(const std::string& key) {
    auto tables = engine();
    host::Cursor cursor;
    if (!cursor.open(*tables, U":TEAM:shared") || !cursor.qlocate(host::text(key))) {
      return {host::LockResult::Kind::Unavailable, "record " + key + " not found"};
    }
    const host::LockResult result = cursor.lockRecord();
    cursor.unlockRecord();
    return result;
  }
};

TEST_F(TeamLoad, EveryAcknowledgedAddAndPostIsOnTheServerAndNoLockIsLeft) {
  const fs::path scratch = dir_.path();

  // The client that dies holding a lock, on a record the others want too.
  Client holder = start(scratch, "holder", {"hold", conninfo(), kHeldKey});
  ASSERT_GT(holder.process.pid(), 0);
  eventually(std::chrono::seconds(30), std::chrono::milliseconds(20), [&] {
    return fileContents(holder.process.outFile()).find("locked") != std::string::npos;
  });
  ASSERT_NE(fileContents(holder.process.outFile()).find("locked"), std::string::npos)
      << fileContents(holder.process.errFile());

  std::vector<std::string> probes;
  for (int k = 0; k < kProbes; ++k) probes.push_back(probeWord(k));
  std::vector<std::string> watchArgs = {"watch", conninfo(), (scratch / "checker").string(),
                                        (scratch / "private").string(),
                                        (scratch / "watcher.log").string()};
  watchArgs.insert(watchArgs.end(), probes.begin(), probes.end());
  Client watcher = start(scratch, "watcher", watchArgs);
  std::vector<Client> workers;
  for (int id = 0; id < kClients; ++id) {
    const std::string name = "client" + std::to_string(id);
    std::vector<std::string> args = {"work",
                                     conninfo(),
                                     std::to_string(id),
                                     std::to_string(kSeconds),
                                     std::to_string(kWords),
                                     (scratch / (name + ".log")).string()};
    if (id == 0) args.insert(args.end(), probes.begin(), probes.end());
    workers.push_back(start(scratch, name, args));
    ASSERT_GT(workers.back().process.pid(), 0);
  }
  const auto started = Clock::now();

  // Killed amid the load: its lock ends with its session, and another engine gets the record
  // (once the client that may hold it for a post lets go).
  std::this_thread::sleep_for(std::chrono::seconds(kSeconds / 4));
  ASSERT_EQ(kill(holder.process.pid(), SIGKILL), 0);
  const auto killed = Clock::now();
  holder.process.wait();
  host::LockResult afterKill{host::LockResult::Kind::HeldByOther, {}};
  // Ten seconds from the kill, not from the reaping.
  eventually(killed + std::chrono::seconds(10) - Clock::now(), std::chrono::milliseconds(10), [&] {
    afterKill = lockFromElsewhere(kHeldKey);
    return afterKill.kind != host::LockResult::Kind::HeldByOther;
  });
  const auto freed = Clock::now();
  EXPECT_EQ(afterKill.kind, host::LockResult::Kind::Locked) << afterKill.reason;

  // No deadlock: every client ends in time, and ends well.
  std::vector<Client*> all = {&watcher};
  for (Client& w : workers) all.push_back(&w);
  finish(all, started + kDeadline);
  for (const Client* c : all) {
    EXPECT_TRUE(c->ended) << c->name << " did not end within the deadline";
    EXPECT_TRUE(WIFEXITED(c->process.status()) && WEXITSTATUS(c->process.status()) == 0)
        << c->name << " ended with status " << c->process.status() << ": "
        << fileContents(c->process.errFile());
  }

  // What the clients were told had gone through.
  std::set<std::string> added;
  std::map<std::string, std::vector<std::string>> posted;  // key -> tokens
  std::map<std::string, long long> probeAsked;
  long long firstStart = 0;
  long long lastAdd = 0;
  long long lastPost = 0;
  long long adds = 0;
  long long posts = 0;
  long long collisions = 0;
  long long failures = 0;
  for (const Client& w : workers) {
    int words = 0;
    bool done = false;
    for (const auto& line : logLines(w.log)) {
      if (line[0] == "start" && line.size() == 2) {
        const long long t = std::stoll(line[1]);
        firstStart = firstStart == 0 ? t : std::min(firstStart, t);
      } else if (line[0] == "add" && line.size() == 3) {
        added.insert(line[1]);
        // The probes come at set times, so they tell nothing of how fast adds go.
        if (line[1].starts_with("loadw")) {
          lastAdd = std::max(lastAdd, std::stoll(line[2]));
          ++adds;
          ++words;
        }
      } else if (line[0] == "post" && line.size() == 4) {
        posted[line[1]].push_back(line[2]);
        lastPost = std::max(lastPost, std::stoll(line[3]));
        ++posts;
      } else if (line[0] == "probe" && line.size() == 3) {
        probeAsked[line[1]] = std::stoll(line[2]);
      } else if (line[0] == "done" && line.size() == 5) {
        collisions += std::stoll(line[2]);
        failures += std::stoll(line[4]);
        done = true;
      }
    }
    EXPECT_EQ(words, kWords) << w.name;
    EXPECT_TRUE(done) << w.name << " logged no end";
  }
  EXPECT_EQ(failures, 0) << "adds or posts that failed other than by a collision";
  EXPECT_GT(posts, 0);

  // Every acknowledged add is in the team's custom table.
  const auto words = admin_->exec("SELECT \"Word\" FROM custom");
  ASSERT_TRUE(words) << admin_->lastError().text;
  std::set<std::string> stored;
  for (int r = 0; r < words->rows(); ++r) stored.insert(words->text(r, 0).value_or(""));
  long long lost = 0;
  for (const std::string& word : added) {
    if (!stored.contains(word)) {
      // The first few name the fault; the count says how far it goes.
      if (++lost <= kNamed) ADD_FAILURE() << "the add of " << word << " is lost";
    }
  }
  // Every acknowledged post's token is in its record, once: a lost update would drop one.
  const auto notes = admin_->exec("SELECT \"Id\", \"Notes\" FROM shared");
  ASSERT_TRUE(notes) << admin_->lastError().text;
  std::map<std::string, std::multiset<std::string>> tokens;
  for (int r = 0; r < notes->rows(); ++r) {
    std::istringstream text(notes->text(r, 1).value_or(""));
    auto& into = tokens[notes->text(r, 0).value_or("")];
    for (std::string t; text >> t;) into.insert(t);
  }
  for (const auto& [key, list] : posted) {
    for (const std::string& token : list) {
      const auto n = tokens[key].count(token);
      if (n != 1) {
        if (++lost <= kNamed)
          ADD_FAILURE() << "the post of " << token << " in record " << key << " is there " << n
                        << " times";
      }
    }
  }
  EXPECT_EQ(lost, 0);

  // No record lock outlives the sessions, the killed one's included.
  const auto locks = admin_->exec(
      "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
      "(SELECT oid FROM pg_database WHERE datname = current_database())");
  ASSERT_TRUE(locks) << admin_->lastError().text;
  EXPECT_EQ(locks->number(0, 0), 0) << "advisory locks left on the test's database";
  for (int i = 1; i <= kRecords; ++i) {
    EXPECT_EQ(lockFromElsewhere(std::to_string(i)).kind, host::LockResult::Kind::Locked)
        << "record " << i;
  }

  // From an add by one client to the word found by another's lookup.
  std::vector<double> delays;
  for (const auto& line : logLines(scratch / "watcher.log")) {
    if (line[0] == "found" && line.size() == 3 && probeAsked.contains(line[1])) {
      delays.push_back(milliseconds(std::stoll(line[2]) - probeAsked[line[1]]));
    }
  }
  EXPECT_EQ(delays.size(), static_cast<std::size_t>(kProbes)) << "probe words not found";

  const double addSeconds = milliseconds(lastAdd - firstStart) / 1000;
  const double postSeconds = milliseconds(lastPost - firstStart) / 1000;
  std::cout << "team load: " << kClients << " clients, " << kRecords << " shared records, "
            << kSeconds << " s\n"
            << "  adds: " << adds << " (and " << kProbes << " probes) in " << addSeconds << " s, "
            << (addSeconds > 0 ? static_cast<double>(adds) / addSeconds : 0) << " a second\n"
            << "  posts: " << posts << " in " << postSeconds << " s, "
            << (postSeconds > 0 ? static_cast<double>(posts) / postSeconds : 0) << " a second\n"
            << "  collisions (record held by another): " << collisions << "\n"
            << "  lost: " << lost << "\n"
            << "  the killed client's record locked by another engine "
            << std::chrono::duration<double, std::milli>(freed - killed).count()
            << " ms after the kill\n"
            << "  add on one client to found on another (ms):";
  for (const double d : delays) std::cout << " " << d;
  std::cout << std::endl;
}

}  // namespace
}  // namespace lexivet::testing
