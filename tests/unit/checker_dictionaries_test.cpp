// The checker form's arrival over dictionaries as a kill or another program may leave them: a
// custom.db that holds no table yet becomes the custom dictionary, and a dictionary table
// that cannot be searched by its Word field is reported once on the status line and left
// unused. The checker runs on the engine, as the scenarios play it.
#include <gtest/gtest.h>

#include <fstream>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "checker_directory.h"
#include "host/engine_listener.h"
#include "host/host.h"
#include "host/sqlite_handle.h"
#include "host/virtual_keys.h"
#include "temp_dir.h"

namespace lexivet::checker {
namespace {

namespace fs = std::filesystem;

class CheckerArrival : public ::testing::Test {
 protected:
  CheckerArrival() {
    testing::makeCheckerDirectory(checkerDir(), {"the", "internationalization"});
    fs::create_directories(privateDir());
  }

  [[nodiscard]] fs::path checkerDir() const { return dir_.path() / "checker"; }
  [[nodiscard]] fs::path privateDir() const { return dir_.path() / "private"; }

  host::FormEngine& forms() { return host_->forms(); }

  void arrive() {
    host_ = std::make_unique<host::Host>(frontEnd_, host::HostSettings{privateDir(), 768});
    registerChecker(*host_);
    checker_ = host_->openFormFile(checkerDir() / std::string(kCheckerFormFile));
    ASSERT_TRUE(checker_);
  }

  // Keys into the change-to field (the word finder), which holds the caret on arrival.
  void type(const std::u32string& text) {
    for (char32_t c : text) forms().userKey(host::keyTyping(c));
  }

  // A note checked from the lightning button, each flagged word skipped, or added with ADD.
  void check(const std::u32string& text, bool add = false) {
    const auto notes = testing::notesForm(text);
    auto target = host_->openForm(notes, U"notes");
    forms().userClick(*target, *target->object("note"));
    forms().userClick(*checker_, *checker_->object("b1"));
    for (int i = 0; i < 8; ++i) forms().userClick(*checker_, *checker_->object(add ? "B11" : "b3"));
    forms().closeForm(*target);
  }

  // The status-line messages so far that hold `part`.
  std::vector<std::string> messagesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const host::Text& m : forms().statusHistory()) {
      if (host::toUtf8(m).find(part) != std::string::npos) found.push_back(host::toUtf8(m));
    }
    return found;
  }

  ~CheckerArrival() override {
    checker_.reset();
    host_.reset();
  }

  testing::TempDir dir_;
  host::SilentFrontEnd frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::shared_ptr<host::Form> checker_;
};

TEST_F(CheckerArrival, ADictionaryItCannotSearchIsReportedOnceAndLeftUnused) {
  struct Case {
    const char* name;
    std::string file;  // in the checker's directory, or custom.db in the private one
    const char* create;
  };
  const Case cases[] = {
      {"custom.db without a key", "custom.db", "CREATE TABLE records (Word TEXT)"},
      {"custom.db keyed by another field", "custom.db",
       "CREATE TABLE records (Word TEXT, Note TEXT PRIMARY KEY)"},
      {"words1 with another field and no key", "words1.db",
       "CREATE TABLE records (Word TEXT, Note TEXT)"},
      {"words2 without a key", "words2.db", "CREATE TABLE records (Word TEXT)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checker_.reset();
    host_.reset();
    fs::remove_all(privateDir());
    fs::create_directories(privateDir());
    testing::makeCheckerDirectory(checkerDir(), {"the", "internationalization"});
    const bool custom = c.file == "custom.db";
    const fs::path file = custom ? privateDir() / c.file : checkerDir() / c.file;
    fs::remove(file);
    {
      host::sqlite::Connection db;
      ASSERT_TRUE(db.open(file, true));
      ASSERT_TRUE(db.exec(c.create));
      ASSERT_TRUE(db.exec("INSERT INTO records (Word) VALUES ('zorg')"));
    }
    arrive();
    const std::string table = custom ? "custom" : c.file.substr(0, 6);
    EXPECT_EQ(messagesWith(table).size(), 1u) << host::toUtf8(forms().statusLine());
    ASSERT_EQ(messagesWith("not a dictionary: its Word field is not its key").size(), 1u);
    EXPECT_NE(messagesWith("not a dictionary")[0].find(table), std::string::npos);
    // Lookups in every dictionary, from the word finder and from a check; none of them says
    // anything more about the table that is left unused.
    type(U"zorg");
    type(std::u32string(16, U'x'));
    check(U"the zorg internationalization zorgs");
    EXPECT_EQ(messagesWith(table).size(), 1u) << host::toUtf8(forms().statusLine());
    EXPECT_TRUE(messagesWith("the table has no key").empty());
    // The check went through to its end.
    EXPECT_FALSE(messagesWith("Lexivet is finished").empty());
  }
}

TEST_F(CheckerArrival, MakesTheCustomDictionaryInACustomDbThatHoldsNoTableYet) {
  // As a first creation cut short by a kill or a full disk leaves it.
  std::ofstream(privateDir() / "custom.db", std::ios::binary);
  arrive();
  EXPECT_TRUE(messagesWith("custom").empty()) << host::toUtf8(forms().statusLine());
  check(U"the zorg", true);
  EXPECT_TRUE(messagesWith("custom").empty()) << host::toUtf8(forms().statusLine());
  host::Cursor cursor;
  ASSERT_TRUE(cursor.open(host_->tables(), U":PRIV:custom.db"));
  EXPECT_TRUE(cursor.qlocate(U"zorg"));
}

}  // namespace
}  // namespace lexivet::checker
