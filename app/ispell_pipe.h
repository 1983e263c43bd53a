// The Ispell pipe protocol, as editors speak it to `aspell -a` and `hunspell -a`: a version line,
// then for each line of text one answer a word and an empty line, and one-character commands
// that add a word, accept one for the session or change a mode. The words are cut and judged as
// the check cuts and judges them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "dictionary/dictionaries.h"
#include "host/table_engine.h"
#include "host/text.h"
#include "host/text_encoding.h"

namespace lexivet::cli {

// How many suggestions a flagged word gets.
inline constexpr std::size_t kPipeSuggestions = 10;

// How the lines come in and the answers go out. With no encoding named, a line is UTF-8 when it
// is well formed and ISO-8859-1 otherwise, as Emacs sends text to an Ispell for its Latin-1
// dictionaries, and the answers to it are in the line's own.
class PipeEncoding {
 public:
  PipeEncoding() = default;
  explicit PipeEncoding(host::TextEncoding named) : named_(std::move(named)) {}

  // The line as text; its encoding is the one `encode` writes in until the next line.
  [[nodiscard]] host::Text decode(std::string_view line);
  // The text in the last line's encoding; false when a character of it has no code there.
  [[nodiscard]] bool encode(host::TextView text, std::string& out);

 private:
  std::optional<host::TextEncoding> named_;
  bool latin1_ = false;  // with none named: the last line was not UTF-8
};

// What a word of the text is to the pipe: a TeX command is no word at all (no answer), a word
// accepted for the session is listed, and any other is judged by the dictionaries.
class PipeJudge {
 public:
  explicit PipeJudge(dictionary::Dictionaries& dictionaries) : dictionaries_(dictionaries) {}

  // TeX mode: a word that begins with a backslash is a command, passed over.
  void setTex(bool on) { tex_ = on; }
  [[nodiscard]] bool passesOver(host::TextView word) const;
  [[nodiscard]] bool isListed(host::TextView word);
  // Accepted until the pipe ends, in the cases that a dictionary's entry would pass (a
  // lower-case one in any case, a name also in capitals).
  void accept(host::TextView word);

 private:
  dictionary::Dictionaries& dictionaries_;
  bool tex_ = false;
  std::unordered_set<host::Text> accepted_;  // in lookup form
};

class IspellPipe {
 public:
  // `tables`: the dictionaries' table engine, each line an action of its own. Answers go to
  // `out`; a word that cannot be added is told on `err` after `command`.
  IspellPipe(host::TableEngine& tables, dictionary::Dictionaries& dictionaries,
             PipeEncoding encoding, bool tex, std::ostream& out, std::ostream& err,
             std::string command);

  // The line that opens the conversation, with this program's version.
  [[nodiscard]] static std::string banner(std::string_view version);

  // Answers one line of input, given without its line break.
  void answer(std::string_view line);

 private:
  // The words of `text`, their offsets counted from `offset` characters into the line.
  void checkText(const host::Text& text, std::size_t offset);
  void reportUnlisted(const host::Text& word, std::size_t offset);
  // The command words *WORD and &WORD: into the custom dictionary, in lower case for &.
  void add(host::TextView word, bool inLowerCase);
  // The text in the line's encoding, as UTF-8 when it has no code there.
  [[nodiscard]] std::string encoded(host::TextView text);

  host::TableEngine& tables_;
  dictionary::Dictionaries& dictionaries_;
  PipeEncoding encoding_;
  PipeJudge judge_;
  std::ostream& out_;
  std::ostream& err_;
  std::string command_;
  bool terse_ = false;  // `*` answers left out
};

}  // namespace lexivet::cli
