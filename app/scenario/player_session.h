// One scenario file's run: its workspace, its host, and the commands played on it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/scenario_file.h"
#include "app/scenario/workspace.h"
#include "host/host.h"

namespace lexivet::scenario {

class PlayerFrontEnd;
class TranscriptListener;

class PlayerSession {
 public:
  PlayerSession(std::string fileName, std::ostream& out, bool verbose,
                std::filesystem::path dictionaries = {});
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
  struct Verb {
    std::size_t minArgs;
    std::size_t maxArgs;               // SIZE_MAX: no bound
    std::vector<std::size_t> numeric;  // argument indexes that must be whole numbers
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

  // Set-up.
  void addWords(const Args& args);
  void dropTable(const std::string& table);
  std::optional<std::filesystem::path> tableFile(const std::string& table);
  // Forms.
  void openTarget(const std::string& name, const std::vector<Command>& objectLines);
  std::shared_ptr<host::Form> form(const std::string& name);
  // The form, or nullptr with the error "no open form NAME".
  std::shared_ptr<host::Form> openForm(const std::string& name);
  host::UiObject* object(const std::string& formName, const std::string& objectName);
  host::UiObject* field(const std::string& formName, const std::string& objectName);
  // Expectations.
  std::optional<std::string> stateValue(const std::string& name);
  bool customHolds(const std::string& word);

  std::string fileName_;
  std::ostream& out_;
  bool verbose_;
  std::filesystem::path dictionaries_;
  std::size_t line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  bool error_ = false;
  std::optional<Workspace> workspace_;
  std::unique_ptr<PlayerFrontEnd> frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<TranscriptListener> transcript_;
  std::map<std::string, Verb> verbs_;
  std::vector<std::string> sourceLines_;
  std::size_t commentLine_ = 0;  // 0-based index of the next source line to look at
};

// Whole numbers as the scenario language writes them.
[[nodiscard]] std::optional<long long> wholeNumber(std::string_view text);

}  // namespace lexivet::scenario
