/*
 * Takes one scenario file from disk to the tally. The whole text is parsed before a session
 * exists, so a malformed line stops the file before a workspace is laid out or a command plays.
 */
#include "app/scenario/scenario_runner.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/scenario/player_session.h"
#include "app/scenario/scenario_file.h"

namespace lexivet::scenario {

namespace {

// A file that printed an error has failed, whatever its expectations gave.
void failWithError(Tally& tally) {
  tally.error = true;
  ++tally.failed;
}

}  // namespace

void ScenarioRunner::runFile(const std::filesystem::path& file, Tally& tally) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out_ << name << ": error: cannot read the file\n";
    failWithError(tally);
    return;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::optional<ParseError> parseError;
  const std::vector<Command> commands = parseScenario(buffer.str(), parseError);
  if (parseError) {
    out_ << name << ":" << parseError->line << ": error: " << parseError->message << "\n";
    failWithError(tally);
    return;
  }
  if (verbose_) out_ << "== " << name << "\n";
  PlayerSession session(name, out_, verbose_, options_);
  if (!session.start()) {
    failWithError(tally);
    return;
  }
  // The temporary string lives until play returns, so the view passed as source holds for this
  // call only.
  session.play(commands, buffer.str());
  tally.passed += session.passed();
  tally.failed += session.failed();
  // Comes on top of the unmet expectations: two of these and an error make failed grow by 3.
  if (session.hadError()) failWithError(tally);
}

}  // namespace lexivet::scenario
