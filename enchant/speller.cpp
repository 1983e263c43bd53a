#include "enchant/speller.h"

#include <cstdlib>

#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/installed_languages.h"
#include "dictionary/ispell_names.h"
#include "dictionary/text_stream_checker.h"
#include "dictionary/word_rules.h"
#include "host/host_path.h"
#include "host/team_server.h"

namespace lexivet::enchant {

namespace {

// The environment variable that names the team server, as for the programs.
constexpr const char* kTeamVariable = "LEXIVET_TEAM";

std::string chosenTeam() {
  const char* team = std::getenv(kTeamVariable);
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
  return false;
}

const char* extraWordCharacters() {
  // The ASCII word characters beyond letters, and the three apostrophes.
  return "\\^_`~'\u2019\u02BC";
}

std::filesystem::path languageDirectory(const std::filesystem::path& languages,
                                        std::string_view name, std::string& error) {
  // Enchant names the language itself: the environment's has no say.
  const dictionary::LanguageChoice chosen = dictionary::chooseLanguage(
      languages, dictionary::tagOfDictionaryName(name), dictionary::LanguageVariables{});
  error = chosen.error;
  return chosen.error.empty() ? chosen.directory : std::filesystem::path();
}

std::string enchantName(std::string_view tag) {
  std::string name(tag);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

Speller::Speller(const std::filesystem::path& directory, std::string team)
    : tables_(host::defaultPrivateDirectory(),
              [this](const host::Failure& f) {
                if (failure_.empty()) failure_ = host::describe(f);
              }),
      dictionaries_(
          tables_, host::hostPathOf(directory / ""),
          host::Text(team.empty() ? dictionary::kCustomTable : dictionary::kTeamCustomTable)) {}

Speller::~Speller() = default;

std::unique_ptr<Speller> Speller::open(const std::filesystem::path& languages,
                                       std::string_view name, std::string& error) {
  const std::filesystem::path directory = languageDirectory(languages, name, error);
  if (directory.empty()) return nullptr;
  const std::string team = chosenTeam();
  std::unique_ptr<Speller> speller(new Speller(directory, team));
  if (!team.empty()) {
    auto server = host::TeamServer::connect(team, error);
    if (!server) return nullptr;
    speller->tables_.setTeam(std::move(server));
  }
  if (!speller->dictionaries_.open(dictionary::MissingCustom::TakeAsEmpty)) {
    error = "cannot open the dictionaries of " + directory.string() + ": " + speller->failure_;
    return nullptr;
  }
  return speller;
}

void Speller::beginQuestion() {
  tables_.beginAction();
  dictionaries_.openCustomWhenMade();
}

std::optional<bool> Speller::isListed(std::string_view utf8) {
  const auto text = host::fromUtf8(utf8);
  if (!text) return std::nullopt;
  const std::lock_guard lock(mutex_);
  beginQuestion();
  for (const dictionary::WordSpan& span : dictionary::cutWords(*text)) {
    if (!dictionaries_.isListed(host::TextView(*text).substr(span.start, span.length))) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> Speller::suggest(std::string_view utf8, std::size_t most) {
  const auto text = host::fromUtf8(utf8);
  if (!text || text->size() > dictionary::kLongestWordKept) return {};
  const std::lock_guard lock(mutex_);
  beginQuestion();
  std::vector<std::string> suggestions;
  for (const host::Text& s : dictionaries_.suggest(*text, most)) {
    suggestions.push_back(host::toUtf8(s));
  }
  return suggestions;
}

std::optional<std::string> Speller::add(std::string_view utf8) {
  const auto text = host::fromUtf8(utf8);
  if (!text) return "it is not valid UTF-8";
  if (auto why = dictionary::whyNotACustomWord(*text)) return why;
  const std::lock_guard lock(mutex_);
  beginQuestion();
  bool added = false;
  return dictionaries_.addCustomWord(*text, added);
}

}  // namespace lexivet::enchant
