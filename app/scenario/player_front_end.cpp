/*
 * Writes boxes, beeps, status changes and form activations as indented transcript lines, the box
 * and status texts quoted so that a line break in them does not break the line.
 */
#include "app/scenario/player_front_end.h"

namespace lexivet::scenario {

// Bytes other than the five escaped here pass through unchanged, so multi-byte UTF-8 survives: a,
// tab, b comes out as "a\tb", and an empty text as "".
std::string quotedText(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

void PlayerFrontEnd::showInfoBox(const std::u32string& title, const std::u32string& text) {
  if (verbose_) {
    out_ << "    box " << quotedText(host::toUtf8(title)) << " " << quotedText(host::toUtf8(text))
         << " (closed with OK)\n";
  }
}

void PlayerFrontEnd::beep() {
  if (verbose_) out_ << "    beep\n";
}

void PlayerFrontEnd::pause(int /*milliseconds*/) {}

void TranscriptListener::statusChanged() {
  out_ << "    status " << quotedText(host::toUtf8(engine_.statusLine())) << "\n";
}

void TranscriptListener::activeFormChanged(host::Form* active) {
  out_ << "    active form " << (active != nullptr ? active->name() : std::string("(none)"))
       << "\n";
}

}  // namespace lexivet::scenario
