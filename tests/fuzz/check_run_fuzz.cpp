// Random texts and random command sequences through the check run, asserting what must hold
// whatever the user does: the word list is the distinct non-blank tokens of the snapshot, a
// selection always covers a whole-token occurrence of the flagged word, and the text outside
// the replaced selections never changes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/scenario/workspace.h"
#include "checker/checker.h"
#include "dictionary/dictionary_build.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/word_rules.h"
#include "host/host.h"
#include "host/host_path.h"

namespace {

using lexivet::host::Text;
namespace host = lexivet::host;
namespace check = lexivet::check;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// A small alphabet, so words repeat, nest in each other and meet every kind of delimiter.
// A combining accent makes "é" two ways; a curly apostrophe and a no-break space come from mail;
// a form feed ends words as any control character does, and a word joiner alone is no word.
constexpr char32_t kAlphabet[] = U"aabbcé'?_ \n\r\t.,-1\u0301\u2019\u00A0\f\u2060";

Text textFrom(const uint8_t*& data, const uint8_t* end, std::size_t limit) {
  Text text;
  while (data < end && *data != 0xFF && text.size() < limit) {
    text.push_back(kAlphabet[*data % (sizeof(kAlphabet) / sizeof(char32_t) - 1)]);
    ++data;
  }
  if (data < end) ++data;
  return text;
}

// The words of a text by the rule, worked out apart from the word cutter: the pieces between
// the characters that end words, cut again at every run of two or more apostrophes, with the
// apostrophes at their ends trimmed off, and those of word joiners alone left out. Spans as
// (start, length).
std::vector<std::pair<std::size_t, std::size_t>> ruleWords(const Text& text) {
  const auto ends = [](char32_t c) { return Text(U"?\n\r\t.,-1 \u00A0\f").find(c) != Text::npos; };
  const auto apostrophe = [](char32_t c) { return c == U'\'' || c == U'\u2019'; };
  std::vector<std::pair<std::size_t, std::size_t>> words;
  for (std::size_t i = 0; i < text.size();) {
    if (ends(text[i]) || apostrophe(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && !ends(text[j]) &&
           !(apostrophe(text[j]) &&
             (j + 1 == text.size() || apostrophe(text[j + 1]) || ends(text[j + 1])))) {
      ++j;
    }
    if (text.find_first_not_of(U'\u2060', i) < j) words.emplace_back(i, j - i);
    i = j;
  }
  return words;
}

std::set<Text> inNfc(const std::vector<Text>& words) {
  std::set<Text> out;
  for (const Text& w : words) out.insert(host::nfc(w));
  return out;
}

void checkWordList(const lexivet::check::CheckerState& s) {
  std::vector<Text> words;
  for (const auto& [start, length] : ruleWords(s.formwordbreak)) {
    words.push_back(s.formwordbreak.substr(start, length));
  }
  const std::set<Text> listed = inNfc(s.formwords);
  if (listed.size() != s.formwords.size()) fail("the word list holds an entry twice");
  if (listed != inNfc(words)) fail("the word list is not the snapshot's distinct words");
  if (static_cast<std::size_t>(s.formwordsarraysize) != s.formwords.size()) {
    fail("formwordsarraysize disagrees with the list");
  }
}

struct Run {
  host::Host* host = nullptr;
  std::shared_ptr<host::Form> checker, target;
  Text expected;

  lexivet::checker::Checker& methods() {
    return *dynamic_cast<lexivet::checker::Checker*>(checker->methods());
  }
  host::UiObject& field() { return *target->object("note"); }
  host::UiObject& checkerObject(const char* name) { return *checker->object(name); }

  void press(const char* button) { host->forms().userClick(*checker, checkerObject(button)); }

  void replaceOrSkip() {
    auto& s = methods().state;
    const host::FieldState& f = field().field;
    const bool replaces = s.noreplace == 1 && s.cancontinue == 1 && methods().lostfocus() == 0;
    const std::size_t start = f.selectionStart();
    const std::size_t length = f.selectionEnd() - start;
    const Text with = checkerObject("f2").field.text;
    press("b3");
    if (replaces) expected.replace(start, length, with);
  }

  void checkSelection() {
    auto& s = methods().state;
    if (s.continuecheck != 1) return;
    const host::FieldState& f = field().field;
    if (!f.hasSelection()) return;
    if (host::nfc(f.selectedText()) != host::nfc(s.w))
      fail("the selection is not the flagged word");
    const std::pair<std::size_t, std::size_t> selected{f.selectionStart(),
                                                       f.selectionEnd() - f.selectionStart()};
    const auto words = ruleWords(f.text);
    if (std::find(words.begin(), words.end(), selected) == words.end()) {
      fail("the selection is not a whole word");
    }
  }
};

// The workspace with its main dictionaries and one host over it, made once: building them for
// every input would take far longer than the run it is for. Each input opens and closes its
// own forms, as a person does in one session.
struct Session {
  lexivet::scenario::Workspace space;
  host::SilentFrontEnd frontEnd;
  std::unique_ptr<host::Host> host;
};

Session& session() {
  static Session made = [] {
    auto created = lexivet::scenario::Workspace::create();
    if (!created) fail("no workspace");
    host::TableEngine tables(created->privateDirectory(), {});
    if (!lexivet::dictionary::writeMainDictionaries(tables, created->checkerDirectory(), {},
                                                    "create")) {
      fail("no main dictionaries");
    }
    return Session{std::move(*created), {}, nullptr};
  }();
  if (!made.host) {
    made.host = std::make_unique<host::Host>(
        made.frontEnd, host::HostSettings{made.space.privateDirectory(), 768});
    lexivet::checker::registerChecker(*made.host);
  }
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Session& current = session();
  const lexivet::scenario::Workspace& space = current.space;
  const uint8_t* at = data;
  const uint8_t* end = data + size;
  const Text text = textFrom(at, end, 200);
  const uint8_t listing = at < end ? *at++ : 0;

  Run run;
  run.host = current.host.get();
  run.host->forms().clearStatusHistory();
  run.host->forms().clearInfoBoxes();
  // Some of the text's own tokens are listed, chosen by the input: the custom dictionary holds
  // them, as the dictionaries are searched for them.
  std::vector<std::vector<Text>> listed;
  std::set<Text> seen;
  std::set<Text> added;
  std::size_t n = 0;
  for (const auto& [start, length] : ruleWords(text)) {
    const Text piece = text.substr(start, length);
    if (!seen.insert(piece).second) continue;
    if (((listing >> (n++ % 8)) & 1) == 0) continue;
    Text word = lexivet::dictionary::lookupForm(piece);
    // As a main dictionary would: the check never finds a word over 30 characters.
    if (word.size() > lexivet::dictionary::kLongWordMax || !added.insert(word).second) continue;
    listed.push_back({std::move(word)});
  }
  if (!run.host->tables().writeTable(lexivet::dictionary::kCustomTable,
                                     {std::string(lexivet::dictionary::kWordField)}, listed,
                                     lexivet::dictionary::kWordField, "create")) {
    fail("no custom dictionary");
  }

  run.checker = run.host->openFormFile(space.checkerFormFile());
  host::FormDefinition notes;
  notes.name = "Notes";
  host::ObjectDefinition note;
  note.name = "note";
  note.cls = host::ObjectClass::Field;
  note.text = text;
  notes.objects.push_back(note);
  run.target = run.host->openForm(notes, U"notes");
  run.expected = text;
  host::FormEngine& forms = run.host->forms();

  while (at < end) {
    const uint8_t command = *at++;
    switch (command % 7) {
      case 0:
        forms.userActivate(*run.checker);
        run.press("b1");
        // b1 empties the snapshot; only a pass that found a usable field takes a new one.
        if (!run.methods().state.formwordbreak.empty()) checkWordList(run.methods().state);
        break;
      case 1:
        run.replaceOrSkip();
        break;
      case 2: {
        forms.setValue(*run.checker, run.checkerObject("f2"), textFrom(at, end, 6));
        run.replaceOrSkip();
        break;
      }
      case 3:
        run.press("B11");
        break;
      case 4:
        forms.userClick(*run.target, run.field(), command % 5);
        forms.userActivate(*run.checker);
        break;
      case 5:
        forms.setValue(*run.checker, run.checkerObject("f2"), U"");
        run.replaceOrSkip();
        break;
      default:
        forms.userActivate(*run.checker);
        break;
    }
    if (run.field().field.text != run.expected) fail("text outside a replacement changed");
    run.checkSelection();
  }
  forms.closeForm(*run.target);
  forms.closeForm(*run.checker);
  return 0;
}
