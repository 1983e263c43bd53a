// One client of the team load test, a process of its own as one person's program would be. It
// works through the host's table engine and the dictionary service as the programs do, and
// logs each add and post the server acknowledged, one line each, written out at once, so that
// the test can look for every one of them on the server afterwards.
//
//   work CONNINFO ID SECONDS WORDS LOG [PROBE...]
//     adds WORDS words of its own to the team dictionary and, for SECONDS, posts edits to the
//     records of :TEAM:shared; the PROBE words are added at intervals spread over the run.
//   watch CONNINFO CHECKER PRIVATE LOG WORD...
//     looks each WORD up in turn, at every action, until the dictionary service finds it.
//   hold CONNINFO KEY
//     locks the record of :TEAM:shared with that key, says "locked" and waits to be killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_tables.h"
#include "host/host_path.h"
#include "host/table_engine.h"
#include "host/team_server.h"
#include "load_words.h"

namespace {

using namespace lexivet;
using Clock = std::chrono::steady_clock;

constexpr host::TextView kSharedTable = U":TEAM:shared";
constexpr std::string_view kNotesField = "Notes";

// Nanoseconds on the machine's monotonic clock, which every process reads alike.
long long now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// A log whose every line is on disk before the next step, so that a client that dies leaves
// what it logged.
class Log {
 public:
  explicit Log(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
  ~Log() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  [[nodiscard]] bool good() const { return file_ != nullptr; }
  void line(const std::string& text) {
    std::fputs((text + "\n").c_str(), file_);
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

// A table engine on the team server, its failures on standard error.
std::unique_ptr<host::TableEngine> teamEngine(const std::string& conninfo,
                                              const std::filesystem::path& privateDir) {
  auto tables = std::make_unique<host::TableEngine>(privateDir, [](const host::Failure& f) {
    std::cerr << "load client: " << host::describe(f) << "\n";
  });
  if (auto joined = tables->joinTeam(conninfo); !joined) {
    std::cerr << "load client: " << joined.why() << "\n";
    return nullptr;
  }
  return tables;
}

// The person's edit of one record: its lock, the record as posted now, a token appended to its
// notes, the post and the unlock. A record another session holds is left for later.
class RecordEditor {
 public:
  RecordEditor(host::TableEngine& tables, int id) : id_(id), random_(static_cast<unsigned>(id)) {
    if (!cursor_.open(tables, kSharedTable) || !cursor_.edit()) return;
    for (bool on = cursor_.home(); on; on = cursor_.next()) {
      if (const auto row = cursor_.recordId()) rows_.push_back(*row);
    }
  }
  [[nodiscard]] bool ready() const { return !rows_.empty(); }
  [[nodiscard]] long long collisions() const { return collisions_; }
  [[nodiscard]] long long failures() const { return failures_; }

  // One try on a record chosen at random; logs the post once the server has it.
  void edit(Log& log) {
    const long long row = rows_[random_() % rows_.size()];
    if (!cursor_.moveToRecord(row)) {
      ++failures_;
      return;
    }
    const host::LockResult lock = cursor_.lockRecord();
    if (lock.kind == host::LockResult::Kind::HeldByOther) {
      ++collisions_;
      // As a person would try again later, not at once: a tight loop of tries only keeps the
      // server from the one who holds the record.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return;
    }
    if (lock.kind == host::LockResult::Kind::Unavailable) {
      std::cerr << "load client: lock: " << lock.reason << "\n";
      ++failures_;
      return;
    }
    // Read again under the lock: what was shown before it may be stale.
    if (cursor_.moveToRecord(row)) {
      const auto key = cursor_.field(cursor_.keyFields().front());
      const auto notes = cursor_.field(kNotesField);
      const std::string token = "c" + std::to_string(id_) + "t" + std::to_string(++posts_);
      if (key && notes &&
          cursor_.setField(kNotesField,
                           *notes + (notes->empty() ? U"" : U" ") + host::text(token)) &&
          cursor_.postrecord()) {
        log.line("post " + host::toUtf8(*key) + " " + token + " " + std::to_string(now()));
      } else {
        ++failures_;
      }
    } else {
      ++failures_;
    }
    cursor_.unlockRecord();
  }

 private:
  int id_;
  std::minstd_rand random_;
  host::Cursor cursor_;
  std::vector<long long> rows_;
  long long posts_ = 0;
  long long collisions_ = 0;
  long long failures_ = 0;
};

bool addWord(dictionary::CustomDictionary& custom, const std::string& word) {
  std::vector<bool> changed;
  const auto added = custom.add({host::text(word)}, changed);
  if (!added) std::cerr << "load client: add " << word << ": " << added.why() << "\n";
  return added.ok();
}

int work(const std::string& conninfo, int id, int seconds, int count, Log& log,
         const std::vector<std::string>& probes) {
  const auto tables = teamEngine(conninfo, std::filesystem::temp_directory_path());
  if (!tables) return 2;
  dictionary::CustomDictionary custom(*tables, host::Text(dictionary::kTeamCustomTable));
  RecordEditor editor(*tables, id);
  if (!editor.ready()) {
    std::cerr << "load client: no records to edit in :TEAM:shared\n";
    return 2;
  }
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  log.line("start " + std::to_string(now()));
  int added = 0;
  std::size_t probed = 0;
  long long refused = 0;
  // The adds may outlast the posts on a slow machine: every word is added all the same.
  while (Clock::now() < end || added < count || probed < probes.size()) {
    tables->beginAction();
    if (added < count) {
      const std::string word = testing::loadWord(id, added);
      if (addWord(custom, word)) {
        log.line("add " + word + " " + std::to_string(now()));
        ++added;
      } else {
        ++refused;
      }
    }
    // Probe k at (k+1)/(n+1) of the run, for another client to look for.
    if (probed < probes.size() && Clock::now() >= start + std::chrono::seconds(seconds) *
                                                              static_cast<int>(probed + 1) /
                                                              static_cast<int>(probes.size() + 1)) {
      const long long asked = now();
      if (addWord(custom, probes[probed])) {
        log.line("add " + probes[probed] + " " + std::to_string(now()));
        log.line("probe " + probes[probed] + " " + std::to_string(asked));
        ++probed;
      } else {
        ++refused;
      }
    }
    if (Clock::now() < end) editor.edit(log);
  }
  log.line("done collisions " + std::to_string(editor.collisions()) + " failures " +
           std::to_string(editor.failures() + refused));
  return 0;
}

int watch(const std::string& conninfo, const std::filesystem::path& checker,
          const std::filesystem::path& privateDir, Log& log,
          const std::vector<std::string>& words) {
  const auto tables = teamEngine(conninfo, privateDir);
  if (!tables) return 2;
  dictionary::Dictionaries dictionaries(*tables, host::hostPathOf(checker / ""),
                                        host::Text(dictionary::kTeamCustomTable));
  if (!dictionaries.open(dictionary::MissingCustom::TakeAsEmpty)) return 2;
  log.line("start " + std::to_string(now()));
  for (const std::string& word : words) {
    const host::Text wanted = host::text(word);
    for (;;) {
      tables->beginAction();
      if (dictionaries.isListed(wanted)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    log.line("found " + word + " " + std::to_string(now()));
  }
  return 0;
}

int hold(const std::string& conninfo, const std::string& key) {
  const auto tables = teamEngine(conninfo, std::filesystem::temp_directory_path());
  if (!tables) return 2;
  host::Cursor cursor;
  if (!cursor.open(*tables, kSharedTable) || !cursor.qlocate(host::text(key))) return 2;
  const host::LockResult lock = cursor.lockRecord();
  if (lock.kind != host::LockResult::Kind::Locked) {
    std::cerr << "load client: the record " << key << " could not be locked\n";
    return 2;
  }
  std::cout << "locked" << std::endl;
  for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto rest = [&](std::size_t from) {
    return std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(from), args.end());
  };
  if (args.size() >= 6 && args[0] == "work") {
    Log log(args[5]);
    if (!log.good()) return 2;
    return work(args[1], std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]), log, rest(6));
  }
  if (args.size() >= 5 && args[0] == "watch") {
    Log log(args[4]);
    if (!log.good()) return 2;
    return watch(args[1], args[2], args[3], log, rest(5));
  }
  if (args.size() == 3 && args[0] == "hold") return hold(args[1], args[2]);
  std::cerr << "usage: lexivet-team-load-client work CONNINFO ID SECONDS WORDS LOG [PROBE...]\n"
               "       lexivet-team-load-client watch CONNINFO CHECKER PRIVATE LOG WORD...\n"
               "       lexivet-team-load-client hold CONNINFO KEY\n";
  return 2;
}
