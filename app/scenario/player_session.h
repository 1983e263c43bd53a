// One scenario file's run: its workspace, its host, and the commands played on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/scenario_file.h"
#include "app/scenario/workspace.h"
#include "app/spelling_commands.h"
#include "app/typing_marks.h"
#include "host/host.h"
#include "host/workspace_forms.h"

namespace lexivet::scenario {

class PlayerFrontEnd;
class ReportedFailures;
class TranscriptListener;

// Where each file's checker comes from; both empty: a checker directory of the workspace's
// own with empty main dictionaries.
struct PlayerOptions {
  std::filesystem::path dictionaries;  // words1.db and words2.db to copy into it
  std::filesystem::path checker;       // a checker directory to use as it is, never written
  // The team server's connection string (--team): the custom dictionary is then the team's.
  std::string team;
};

class PlayerSession {
 public:
  PlayerSession(std::string fileName, std::ostream& out, bool verbose, PlayerOptions options = {});
  ~PlayerSession();

  // Lays out the workspace and starts the host; false (reported) on failure.
  bool start();
  // `source` is the file's text, for the comments that the transcript shows.
  void play(const std::vector<Command>& commands, std::string_view source = {});

  [[nodiscard]] int passed() const { return passed_; }
  [[nodiscard]] int failed() const { return failed_; }
  [[nodiscard]] bool hadError() const { return error_; }

 private:
  using Args = std::vector<std::string>;
  // An argument that must be a whole number from `low` to `high`.
  struct Number {
    std::size_t index;
    int low;
    int high;
  };
  struct Verb {
    std::size_t minArgs;
    std::size_t maxArgs;  // SIZE_MAX: no bound
    std::vector<Number> numbers;
    std::function<void(const Args&)> run;
  };

  void defineVerbs();
  // The verb of a command ("click", "expect status", ...); nullptr and an error when none.
  const Verb* verbOf(const Command& command, Args& args);
  bool validate(const std::vector<Command>& commands);

  void error(const std::string& message);
  void printComments(std::size_t line);
  void printFields();
  void expectation(bool ok, const std::string& expected, const std::string& got);
  // The status line as an expectation looks at it: the failures it tells are then expected.
  std::string seenStatus();
  void reportUnseenFailures();

  // Set-up.
  void addWords(const Args& args);
  void dropTable(const std::string& table);
  // Takes the write permission away from a workspace table's file, as a person's own
  // read-only file has it.
  void makeReadOnly(const std::string& table);
  // `option NAME on|off`: one of the open checker's ignore rules until it closes.
  void setOption(const Args& args);
  // `language TAG [LETTERS [ELISION...]]`: the open checker's language until it closes.
  void setLanguage(const Args& args);
  std::optional<std::filesystem::path> tableFile(const std::string& table);
  // The custom dictionary's host path: custom.db, or the team's table with a team server.
  [[nodiscard]] host::Text customTable() const;
  // Forms.
  // `table` empty: a form of its own fields; else over that table of the workspace.
  void openTarget(const std::string& name, const std::vector<Command>& objectLines,
                  const std::string& table = {});
  // Forms over tables.
  std::filesystem::path workspaceTable(const std::string& name) const;
  void makeTable(const Args& args);
  void addRow(const Args& args);
  host::RecordBinding* binding(const std::string& formName);
  void moveRecord(const Args& args);
  void expectRow(const Args& args);
  std::shared_ptr<host::Form> form(const std::string& name);
  // The form, or nullptr with the error "no open form NAME".
  std::shared_ptr<host::Form> openForm(const std::string& name);
  host::UiObject* object(const std::string& formName, const std::string& objectName);
  host::UiObject* field(const std::string& formName, const std::string& objectName);
  // `menu ITEM`: the context menu's item by its number (from 1) or its text.
  void chooseMenuItem(const std::string& item);
  // Expectations.
  std::optional<std::string> stateValue(const std::string& name);
  bool customHolds(const std::string& word);

  std::string fileName_;
  std::ostream& out_;
  bool verbose_;
  PlayerOptions options_;
  std::size_t line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  bool error_ = false;
  std::int64_t clockMs_ = 0;  // the engine's clock: time passes only when the scenario waits
  std::optional<Workspace> workspace_;
  std::unique_ptr<PlayerFrontEnd> frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<host::WorkspaceForms> records_;  // the forms shown over tables
  std::unique_ptr<app::SpellingCommands> commands_;
  std::unique_ptr<app::TypingMarks> marks_;
  std::unique_ptr<TranscriptListener> transcript_;
  std::unique_ptr<ReportedFailures> failures_;
  std::map<std::string, Verb> verbs_;
  std::vector<std::string> sourceLines_;
  std::size_t commentLine_ = 0;  // 0-based index of the next source line to look at
};

}  // namespace lexivet::scenario
