/*
 * Answers Enchant's questions about one language by passing them to the dictionaries, converting
 * between UTF-8 and the host's text on the way. Opening a Speller finds the language's directory,
 * joins the team and only then opens the dictionaries. Each later question converts its text,
 * takes the mutex, brings the dictionaries up to date and asks them. The free functions hold no
 * state and need no lock.
 */
#include "enchant/speller.h"

#include <cstdlib>

#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/installed_languages.h"
#include "dictionary/ispell_names.h"
#include "dictionary/text_stream_checker.h"
#include "dictionary/word_rules.h"
#include "host/host_path.h"

namespace lexivet::enchant {

namespace {

// The environment variable that names the team server, as for the programs.
constexpr const char* kTeamVariable = "LEXIVET_TEAM";

std::string chosenTeam() {
  const char* team = std::getenv(kTeamVariable);
  // An unset variable becomes an empty name, because a std::string must not be built from a null
  // pointer.
  return team != nullptr ? team : "";
}

}  // namespace

bool isWordCharacter(char32_t c, WordPlace place) {
  switch (dictionary::classOf(c)) {
    case dictionary::CharClass::Word:
      return true;
    case dictionary::CharClass::Apostrophe:
      return place == WordPlace::Inside;
    case dictionary::CharClass::Break:
      return false;
  }
  // Reached only for a value outside the three cases. With no default label, a compiler can warn
  // when a new class is added and not handled.
  return false;
}

// The literal has static storage, so callers may keep the pointer and must not free it. It has to
// be kept in step with classOf, which decides in isWordCharacter.
const char* extraWordCharacters() {
  // The ASCII word characters beyond letters, and the three apostrophes.
  return "\\^_`~'\u2019\u02BC";
}

host::Result<std::filesystem::path> languageDirectory(const std::filesystem::path& languages,
                                                      std::string_view name) {
  // Enchant names the language itself: the environment's has no say.
  const dictionary::LanguageChoice chosen = dictionary::chooseLanguage(
      languages, dictionary::tagOfDictionaryName(name), dictionary::LanguageVariables{});
  if (!chosen.error.empty()) return host::refused(chosen.error);
  return chosen.directory;
}

std::string enchantName(std::string_view tag) {
  std::string name(tag);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// Only the first failure is kept, for open to report. The callback holds this, so the object must
// stay at one address. failure_ is declared before tables_, so it exists before the callback can
// run and outlives it.
Speller::Speller()
    : tables_(host::defaultPrivateDirectory(), [this](const host::Failure& f) {
        if (failure_.empty()) failure_ = host::describe(f);
      }) {}

// Members are destroyed in reverse order, so dictionaries_ goes before the tables_ it was built
// on.
Speller::~Speller() = default;

host::Result<std::unique_ptr<Speller>> Speller::open(const std::filesystem::path& languages,
                                                     std::string_view name) {
  const auto directory = languageDirectory(languages, name);
  if (!directory) return directory.error();
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Speller> speller(new Speller());
  if (auto joined = speller->tables_.joinTeam(chosenTeam()); !joined) return joined.error();
  // Appending an empty path adds a trailing separator: a directory ending in en-US becomes one
  // ending in en-US/.
  speller->dictionaries_.emplace(speller->tables_, host::hostPathOf(*directory / ""));
  if (!speller->dictionaries_->open(dictionary::MissingCustom::TakeAsEmpty)) {
    return host::refused("cannot open the dictionaries of " + directory->string() + ": " +
                         speller->failure_);
  }
  return speller;
}

// The caller must hold mutex_. A custom dictionary that was missing at open, and taken as empty
// there, can be picked up here once it exists.
void Speller::beginQuestion() {
  tables_.beginAction();
  dictionaries_->openCustomWhenMade();
}

std::optional<bool> Speller::isListed(std::string_view utf8) {
  const auto text = host::fromUtf8(utf8);
  if (!text) return std::nullopt;
  const std::lock_guard lock(mutex_);
  beginQuestion();
  // One question may hold several words or none. The first unlisted word settles the answer, and
  // with no words the loop is skipped and the answer is true.
  for (const dictionary::WordSpan& span : dictionary::cutWords(*text)) {
    if (!dictionaries_->isListed(host::TextView(*text).substr(span.start, span.length))) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> Speller::suggest(std::string_view utf8, std::size_t most) {
  const auto text = host::fromUtf8(utf8);
  // The limit counts characters of the converted text, not UTF-8 bytes, and a word of exactly that
  // length is still looked up.
  if (!text || text->size() > dictionary::kLongestWordKept) return {};
  const std::lock_guard lock(mutex_);
  beginQuestion();
  std::vector<std::string> suggestions;
  for (const host::Text& s : dictionaries_->suggest(*text, most)) {
    suggestions.push_back(host::toUtf8(s));
  }
  return suggestions;
}

host::Result<void> Speller::add(std::string_view utf8) {
  const auto text = host::fromUtf8(utf8);
  if (!text) return host::refused("it is not valid UTF-8");
  // Checked before the lock is taken, so an unfit word is refused without waiting for another
  // thread's question.
  if (auto fits = dictionary::checkCustomWord(*text); !fits) return fits;
  const std::lock_guard lock(mutex_);
  beginQuestion();
  if (auto added = dictionaries_->addCustomWord(*text); !added) return added.error();
  return {};
}

}  // namespace lexivet::enchant
