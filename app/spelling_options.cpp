/*
 * Keeps one set of ignore rules in step across the open checkers, and edits the custom dictionary
 * on the person's behalf. Rules come from a choice or from the workspace being opened, are held in
 * rules_ and pushed to the open runs; a checker opened later gets them in formOpened, which also
 * starts listening for its added words. Single adds, whether heard from a run or made here, meet
 * in setLastAdded, which undoAdd reads. A choice made before workspaceOpening takes effect but is
 * not stored.
 */
#include "app/spelling_options.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/workspace_settings.h"
#include "checker/checker.h"
#include "dictionary/dictionaries.h"
#include "dictionary/word_list_lines.h"
#include "host/whole_file.h"

namespace lexivet::app {

namespace {

// These keys are used for both writing and reading, so settings saved under an old key would read
// back as off after a rename.
constexpr const char* kUppercase = "uppercase";
constexpr const char* kNumbers = "numbers";
constexpr const char* kAddresses = "addresses";

}  // namespace

dictionary::IgnoreRules rememberedIgnoreRules(const std::filesystem::path& privateDirectory,
                                              const std::filesystem::path& workspace) {
  const auto kept = rememberedSetting(privateDirectory / kWorkspaceIgnoreFile, workspace);
  dictionary::IgnoreRules rules;
  if (!kept || !kept->is_object()) return rules;
  const auto flag = [&](const char* name) {
    const auto it = kept->find(name);
    // A missing key, or a value such as 1, leaves the rule off; the type is tested first because
    // get<bool> throws on anything but a boolean.
    return it != kept->end() && it->is_boolean() && it->get<bool>();
  };
  rules.uppercase = flag(kUppercase);
  rules.numbers = flag(kNumbers);
  rules.addresses = flag(kAddresses);
  return rules;
}

SpellingOptions::SpellingOptions(host::Host& host, std::filesystem::path privateDirectory)
    : host_(host), privateDirectory_(std::move(privateDirectory)) {
  host_.forms().addListener(this);
}

SpellingOptions::~SpellingOptions() {
  // Runs still open hold a pointer to this object, so they must let go of it before it is gone.
  for (check::CheckRun* run : heard_) run->removeListener(this);
  host_.forms().removeListener(this);
}

void SpellingOptions::setIgnoreRules(const dictionary::IgnoreRules& rules) {
  rules_ = rules;
  applyToCheckers();
  // With no workspace open there is no folder to store the rules under, though they are already in
  // force.
  if (workspace_.empty()) return;
  const nlohmann::json kept = {
      {kUppercase, rules.uppercase}, {kNumbers, rules.numbers}, {kAddresses, rules.addresses}};
  // A failed save is only reported: the rules stay in force in the open checkers.
  if (auto remembered = rememberSetting(privateDirectory_ / kWorkspaceIgnoreFile, workspace_, kept);
      !remembered) {
    std::cerr << "lexivet: the spelling options of " << workspace_.string()
              << " are not remembered: " << remembered.why() << "\n";
  }
}

void SpellingOptions::workspaceOpening(const std::filesystem::path& folder) {
  workspace_ = folder;
  rules_ = rememberedIgnoreRules(privateDirectory_, folder);
  // Applied directly and not through setIgnoreRules, which would write the rules just read back to
  // the file.
  applyToCheckers();
}

void SpellingOptions::applyToCheckers() {
  for (const auto& form : host_.forms().forms()) {
    if (check::CheckRun* run = checker::checkRunOf(*form)) run->setIgnoreRules(rules_);
  }
  // Told even when no checker is open, since its listener works apart from them.
  if (rulesChanged_) rulesChanged_(rules_);
}

void SpellingOptions::formOpened(host::Form& form) {
  check::CheckRun* run = checker::checkRunOf(form);
  if (run == nullptr) return;
  run->setIgnoreRules(rules_);
  run->addListener(this);
  heard_.push_back(run);
}

void SpellingOptions::formClosing(host::Form& form) {
  check::CheckRun* run = checker::checkRunOf(form);
  if (run == nullptr) return;
  run->removeListener(this);
  // A run left in the list would be reached through a stale pointer by the destructor once its
  // form is gone.
  std::erase(heard_, run);
}

void SpellingOptions::added(host::TextView word) {
  setLastAdded(host::Text(word));
}

void SpellingOptions::setLastAdded(std::optional<host::Text> word) {
  lastAdded_ = std::move(word);
  if (lastAddedChanged_) lastAddedChanged_();
}

// Made anew for each call, with the table looked up again, so nothing is held open here between
// edits.
dictionary::CustomDictionary SpellingOptions::custom() {
  return dictionary::CustomDictionary(host_.tables(), dictionary::customTableOf(host_.tables()));
}

host::Result<std::vector<host::Text>> SpellingOptions::customWords() {
  std::vector<host::Text> words;
  if (auto listed = custom().list(words); !listed) return listed.error();
  return words;
}

host::Result<void> SpellingOptions::addWord(host::TextView word) {
  const host::Text nfc = host::nfc(word);
  if (auto fits = dictionary::checkCustomWord(nfc); !fits) {
    return host::refused(host::toUtf8(nfc) + " is no word a check could find: " + fits.why());
  }
  std::vector<bool> changed;
  if (auto added = custom().add({nfc}, changed); !added) return added;
  // The add can succeed without changing anything, so the flag for the one word passed in tells a
  // new word from one already listed.
  if (changed.empty() || !changed.front()) {
    return host::refused(host::toUtf8(nfc) + " is in the custom dictionary already");
  }
  setLastAdded(nfc);
  return {};
}

host::Result<void> SpellingOptions::removeWord(host::TextView word) {
  const host::Text nfc = host::nfc(word);
  std::vector<bool> changed;
  if (auto removed = custom().remove({nfc}, changed); !removed) return removed;
  if (changed.empty() || !changed.front()) {
    return host::refused(host::toUtf8(nfc) + " is not in the custom dictionary");
  }
  // A word taken out by hand leaves nothing to undo; removing a different word keeps the undo.
  if (lastAdded_ == nfc) setLastAdded(std::nullopt);
  return {};
}

// An import leaves the last added word alone, so undoAdd does not reach imported words.
host::Result<std::size_t> SpellingOptions::importWords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return host::refused("cannot read " + file.string());
  std::vector<host::Text> words;
  std::ostringstream diagnostics;
  dictionary::WordLineCounts counts;
  std::size_t unfit = 0;
  dictionary::forEachWordLine(in, file, diagnostics, counts, [&](host::Text word) {
    // A word no check could find would only lie in the table unused.
    if (dictionary::checkCustomWord(word)) {
      words.push_back(std::move(word));
    } else {
      ++unfit;
    }
  });
  if (words.empty()) {
    // A file with two unfit words and no others is refused with "(2 left out)"; an empty file gets
    // no such note.
    return host::refused(file.filename().string() + " holds no word a check could find" +
                         (unfit > 0 ? " (" + std::to_string(unfit) + " left out)" : ""));
  }
  std::vector<bool> changed;
  if (auto added = custom().add(words, changed); !added) return added.error();
  // Counts the words that were new: flags of true, false, true give 2, and words that were all
  // listed already give 0.
  return static_cast<std::size_t>(std::count(changed.begin(), changed.end(), true));
}

host::Result<std::size_t> SpellingOptions::exportWords(const std::filesystem::path& file) {
  std::vector<host::Text> words;
  if (auto listed = custom().list(words); !listed) return listed.error();
  // The text is built in full before the file is touched, so a dictionary that cannot be listed
  // leaves an existing file as it was.
  std::string out;
  for (const host::Text& word : words) out += host::toUtf8(word) + "\n";
  if (auto written = host::writeWholeFile(file, out); !written) return written.error();
  return words.size();
}

host::Result<void> SpellingOptions::undoAdd() {
  if (!lastAdded_) return host::refused("no word was added");
  // Copied because setLastAdded clears the original before the message below names the word.
  const host::Text word = *lastAdded_;
  std::vector<bool> changed;
  if (auto removed = custom().remove({word}, changed); !removed) {
    host_.forms().message(host::text(removed.why()));
    // The last added word is kept on failure, so the undo can be tried again.
    return removed;
  }
  setLastAdded(std::nullopt);
  host_.forms().message(U"\u201C" + word + U"\u201D is no longer in the custom dictionary");
  return {};
}

}  // namespace lexivet::app
