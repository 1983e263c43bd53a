// Any bytes as a scenario file: read into commands, which are then played in a session of
// their own. A malformed line is a normal outcome, named by its line; whatever the commands
// do, the player must come through.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/scenario/player_session.h"
#include "app/scenario/scenario_file.h"

namespace {

namespace scenario = lexivet::scenario;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

std::size_t lineCount(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Host failures go to standard error as well as to the status line; at the fuzzer's pace
  // they would drown its own output.
  static const bool quiet = (std::cerr.rdbuf(nullptr), true);
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<scenario::ParseError> error;
  const std::vector<scenario::Command> commands = scenario::parseScenario(text, error);
  if (error) {
    if (!commands.empty()) fail("a malformed file still gave commands");
    if (error->line < 1 || error->line > lineCount(text)) fail("the error names no line of it");
    if (error->message.empty()) fail("a malformed line without a reason");
    return 0;
  }
  std::size_t previous = 0;
  for (const scenario::Command& command : commands) {
    if (command.words.empty()) fail("a command without words");
    if (command.line <= previous || command.line > lineCount(text)) fail("lines out of order");
    previous = command.line;
  }

  std::ostream nowhere(nullptr);
  scenario::PlayerSession session("fuzz.scn", nowhere, /*verbose=*/true);
  if (!session.start()) fail("no workspace");
  session.play(commands, text);
  return 0;
}
