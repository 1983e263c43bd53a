// The player's stand-in for a person at the screen: a box is closed at once, as by its OK
// button, and pauses take no time.
#pragma once

#include <ostream>

#include "host/engine_listener.h"
#include "host/form.h"
#include "host/form_engine.h"

namespace lexivet::scenario {

std::string quotedText(const std::string& utf8);

class PlayerFrontEnd final : public host::FrontEnd {
 public:
  PlayerFrontEnd(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}
  void showInfoBox(const std::u32string& title, const std::u32string& text) override;
  void beep() override;
  void pause(int milliseconds) override;

 private:
  std::ostream& out_;
  bool verbose_;
};

// Writes what the engine announces into the transcript.
class TranscriptListener final : public host::EngineListener {
 public:
  TranscriptListener(std::ostream& out, host::FormEngine& engine) : out_(out), engine_(engine) {}
  void statusChanged() override;
  void activeFormChanged(host::Form* active) override;

 private:
  std::ostream& out_;
  host::FormEngine& engine_;
};

}  // namespace lexivet::scenario
