// The suggester that dict build keeps beside the main dictionaries: used only while the
// tables are as it recorded them, and then suggesting exactly what one made anew does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_build.h"
#include "dictionary/suggestion_file.h"
#include "dictionary/suggestions.h"
#include "host/host_path.h"
#include "host/table_batch.h"
#include "tests/unit/run_process.h"
#include "tests/unit/temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

// Gives one line for each typed word, in the order of typed, with a space after every suggestion:
// "sorcerer sorcery " is two of them, and a word that gets none gives an empty line. Custom words
// come from privateDir, so two calls are comparable only if they share it or both have none.
std::vector<std::string> suggestionsOf(const fs::path& checker, const fs::path& privateDir,
                                       const std::vector<host::Text>& typed) {
  host::TableEngine tables(privateDir, {});
  // Appending "" ends the path in a separator, so it names the directory itself.
  Dictionaries dictionaries(tables, host::hostPathOf(checker / ""));
  EXPECT_TRUE(dictionaries.loadSuggestions());
  std::vector<std::string> lines;
  for (const host::Text& word : typed) {
    std::string line;
    for (const host::Text& s : dictionaries.suggest(word)) line += host::toUtf8(s) + " ";
    lines.push_back(line);
  }
  return lines;
}

// The identity is taken from the directory at each call, so a table changed since the build is
// noticed here. False means either that no identity could be formed or that the file was refused
// for it.
bool fileIsUsed(const fs::path& checker) {
  const auto identity = suggestionIdentity(checker);
  return identity && Suggester::mapped(suggestionsFile(checker), *identity, defaultLanguage());
}

// Slips of a few hundred listed words: a letter left out, two swapped, one doubled.
std::vector<host::Text> slipsOf(const fs::path& checker) {
  host::TableEngine tables(checker, {});
  std::vector<host::Text> words;
  EXPECT_TRUE(host::readField(tables, host::hostPathOf(checker / "words1"), "Word", true, words));
  std::vector<host::Text> typed;
  // The stride spreads the sample over the whole list: 3000 words give a step of 10, and a list
  // shorter than 300 is taken word by word, since a step of 0 would never end.
  for (std::size_t i = 0; i < words.size(); i += std::max<std::size_t>(1, words.size() / 300)) {
    host::Text w = words[i];
    if (w.size() < 3) continue;
    // The remainder is at most size - 2, so w[at + 1] below is still a letter of the word. Word 7
    // with five letters gives at = 7 % 4 = 3 and, as 7 % 3 is 1, has its last two letters swapped.
    const std::size_t at = i % (w.size() - 1);
    switch (i % 3) {
      case 0:
        w.erase(at, 1);
        break;
      case 1:
        std::swap(w[at], w[at + 1]);
        break;
      default:
        w.insert(at, 1, w[at]);
    }
    typed.push_back(w);
  }
  return typed;
}

TEST(SuggestionsFile, SuggestsWhatTheSuggesterMadeAnewDoes) {
  // The shipped directory, whose file the build wrote, against copies of its tables, which
  // have none: the same words, the same levels, the same language.
  const fs::path shipped = LEXIVET_SHIPPED_CHECKER;
  // Without this and the opposite check on the copy, the test could compare two suggesters made
  // the same way and pass without having read the file.
  ASSERT_TRUE(fileIsUsed(shipped));
  testing::TempDir dir;
  const fs::path copy = dir.path() / "copy";
  fs::create_directories(copy);
  // The suggestions file is left off this list on purpose; a table the shipped directory lacks is
  // lacking in the copy too, so both sides still rest on the same data.
  for (const char* name : {"words1.db", "words2.db", "commonness.db", "language.json"}) {
    if (fs::exists(shipped / name)) fs::copy_file(shipped / name, copy / name);
  }
  ASSERT_FALSE(fileIsUsed(copy));
  const std::vector<host::Text> typed = slipsOf(shipped);
  ASSERT_GE(typed.size(), 250u);
  // Both calls share one private directory, so custom words cannot make the two sides differ.
  const auto mapped = suggestionsOf(shipped, dir.path() / "private", typed);
  const auto anew = suggestionsOf(copy, dir.path() / "private", typed);
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(mapped[i], anew[i]) << host::toUtf8(typed[i]);
  }
}

void writeList(const fs::path& file, const std::vector<std::string>& words) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& w : words) out << w << "\n";
}

// An ASSERT returns only from this helper, which must be void for it, and the calling test goes
// on. That is why tests check fileIsUsed straight after building.
void buildFrom(const fs::path& list, const fs::path& out) {
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({list}, {}, out, diagnostics, report);
  ASSERT_TRUE(built) << built.why();
}

// Each case starts from a fresh build whose file is used, makes one change, and then expects the
// file to be refused while suggestions still come, made from the tables. Only the first case
// changes the tables, so only there does "sorcerer" appear.
TEST(SuggestionsFile, IsPassedOverOnceTheTablesOrTheFileChanged) {
  struct Case {
    const char* name;
    // Changes the directory behind the file's back; what "sorceror" must then be given.
    void (*change)(const fs::path& checker, const fs::path& scratch);
    const char* expected;
  };
  const Case cases[] = {
      {"a word added to words1 by another program",
       [](const fs::path& checker, const fs::path&) {
         // This needs the sqlite3 program on the path. It writes past the engine and leaves the
         // suggestions file alone, so using that file still would miss "sorcerer".
         const std::string command = "sqlite3 '" + (checker / "words1.db").string() +
                                     "' \"INSERT INTO records (Word) VALUES ('sorcerer')\"";
         ASSERT_EQ(std::system(command.c_str()), 0);
       },
       "sorcerer sorcery "},
      {"the file cut short",
       [](const fs::path& checker, const fs::path&) {
         fs::resize_file(suggestionsFile(checker), fs::file_size(suggestionsFile(checker)) / 2);
       },
       "sorcery "},
      {"the file of a machine of the other byte order",
       [](const fs::path& checker, const fs::path&) {
         // Opening for both reading and writing keeps the contents; a plain output stream would
         // empty the file, and the case would then test a cut file instead of a wrong mark.
         std::fstream file(suggestionsFile(checker),
                           std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(12);  // the byte-order mark, after the magic and the version
         const char swapped[4] = {1, 2, 3, 4};
         file.write(swapped, sizeof swapped);
       },
       "sorcery "},
      {"the file overwritten with other bytes",
       [](const fs::path& checker, const fs::path&) {
         std::ofstream(suggestionsFile(checker), std::ios::binary) << std::string(4096, 'x');
       },
       "sorcery "},
      {"a file of the format before this one, its version one less",
       [](const fs::path& checker, const fs::path&) {
         std::fstream file(suggestionsFile(checker),
                           std::ios::in | std::ios::out | std::ios::binary);
         std::uint32_t version = 0;  // after the 8 bytes of the mark
         file.seekg(8);
         file.read(reinterpret_cast<char*>(&version), sizeof version);
         --version;
         // Reading the version moved the position on to 12, so without this seek the write would
         // land on the byte-order mark. A file stream also needs a seek between a read and a
         // write.
         file.seekp(8);
         file.write(reinterpret_cast<const char*>(&version), sizeof version);
         ASSERT_TRUE(file.good());
       },
       "sorcery "},
      {"the file of another build of the tables",
       [](const fs::path& checker, const fs::path& scratch) {
         // The other list has three words as well, so the number of words cannot give it away, and
         // it holds "sorcerer", which would show among the suggestions if the foreign file were
         // used.
         writeList(scratch / "other.txt", {"sorcery", "sorcerer", "bowl"});
         buildFrom(scratch / "other.txt", scratch / "other");
         fs::copy_file(suggestionsFile(scratch / "other"), suggestionsFile(checker),
                       fs::copy_options::overwrite_existing);
       },
       "sorcery "},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path checker = dir.path() / "checker";
    writeList(dir.path() / "list.txt", {"sorcery", "bowl", "cup"});
    buildFrom(dir.path() / "list.txt", checker);
    ASSERT_TRUE(fileIsUsed(checker)) << c.name;
    c.change(checker, dir.path());
    EXPECT_FALSE(fileIsUsed(checker)) << c.name;
    EXPECT_EQ(suggestionsOf(checker, dir.path() / "private", {host::text("sorceror")})[0],
              c.expected)
        << c.name;
  }
}

// A plain recursive copy gives the files new times while an archive copy keeps the old ones, and
// both lie under another path. The file must be accepted in both, so its identity may depend on
// neither.
TEST(SuggestionsFile, IsUsedWhereverTheDirectoryIsCopied) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  writeList(dir.path() / "list.txt", {"sorcery", "bowl", "cup"});
  buildFrom(dir.path() / "list.txt", checker);
  for (const char* copy : {"cp -r", "cp -a"}) {
    // The copy's name holds a space, hence the quotes in the command. It must not exist yet, or cp
    // would put the directory inside it.
    const fs::path into = dir.path() / copy;
    const std::string command =
        std::string(copy) + " '" + checker.string() + "' '" + into.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fileIsUsed(into)) << copy;
  }
}

// Bytes changed anywhere behind the header of a file of every section: wrong suggestions at
// worst, never a read outside the file (the sanitizer build would stop it).
TEST(SuggestionsFile, ADamagedBodyIsNeverReadOutOfBounds) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  // Spellings of every form, several of one key, words with accents, in English sounds.
  writeList(dir.path() / "list.txt", {"sorcery", "Sorcery", "SORCERY", "McSorcer", "bowl", "Bowl",
                                      "cup", "café", "naïve", "straße", "strasse"});
  buildFrom(dir.path() / "list.txt", checker);
  ASSERT_TRUE(fileIsUsed(checker));
  const std::string whole = testing::fileContents(suggestionsFile(checker));
  const auto identity = suggestionIdentity(checker);
  ASSERT_TRUE(identity);
  // The header and the identity after it are checked whole: the damage goes behind them.
  const std::size_t body = 256 + identity->size();
  ASSERT_GT(whole.size(), body);
  // The fixed seed makes a failure repeatable with the same standard library; how the distribution
  // picks its positions is left to each library.
  std::mt19937 random(23);
  // Both bounds are included, so the last byte of the file can be hit as well.
  std::uniform_int_distribution<std::size_t> at(body, whole.size() - 1);
  for (int round = 0; round < 100; ++round) {
    // Every round damages the original bytes afresh. At most eight differ, as a position may be
    // drawn twice or a byte replaced by its equal.
    std::string bytes = whole;
    for (int n = 0; n < 8; ++n) bytes[at(random)] = static_cast<char>(random());
    // The suggester of the round before ended with its loop body, so the file is not rewritten
    // while one still uses it.
    std::ofstream(suggestionsFile(checker), std::ios::binary | std::ios::trunc) << bytes;
    const auto suggester =
        Suggester::mapped(suggestionsFile(checker), *identity, defaultLanguage());
    // Refusing the damaged file is as good an outcome as opening it; only what happens after
    // opening is of interest below.
    if (!suggester) continue;
    for (const char32_t* typed : {U"sorceri", U"Bowel", U"cafe", U"strase", U"MCSORCER", U"x"}) {
      // The result is dropped because damaged data may suggest anything; the call is made for the
      // reads it causes.
      static_cast<void>(suggester->suggest(typed));
    }
  }
}

TEST(SuggestionsFile, CustomWordsAreSuggestedBesideTheFilesOwn) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  writeList(dir.path() / "list.txt", {"sorcery", "bowl", "cup"});
  buildFrom(dir.path() / "list.txt", checker);
  ASSERT_TRUE(fileIsUsed(checker));
  {
    // The block ends this engine before suggestionsOf opens its own on the same private directory.
    // The word goes to the custom table there, so the checker's tables stay as the file recorded
    // them.
    host::TableEngine tables(dir.path() / "private", {});
    Dictionaries dictionaries(tables, host::hostPathOf(checker / ""));
    std::vector<bool> changed;
    ASSERT_TRUE(dictionaries.custom().add({host::text("sorcerer")}, changed));
  }
  EXPECT_EQ(suggestionsOf(checker, dir.path() / "private", {host::text("sorceror")})[0],
            "sorcerer sorcery ");
}

}  // namespace
}  // namespace lexivet::dictionary
