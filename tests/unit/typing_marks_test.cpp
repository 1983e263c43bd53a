// Marks as you type against words that another program adds to the custom dictionary or takes
// out of it (`lexivet-cli dict` as a process): an added word loses its marks at the next
// action, a removed one is marked again where its field next changes or is shown. Without a
// custom dictionary (a team server away at the start) the main dictionaries still mark.
#include <gtest/gtest.h>

#include "app/typing_marks.h"
#include "checker/checker.h"
#include "checker_directory.h"
#include "host/host.h"
#include "host/virtual_keys.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::app {
namespace {

namespace fs = std::filesystem;

class TypingMarksFromOtherPrograms : public ::testing::Test {
 protected:
  TypingMarksFromOtherPrograms() {
    testing::makeCheckerDirectory(checkerDir(), {"the", "cat", "sat"});
    fs::create_directories(privateDir());
  }

  // The host with the checker open, and a form of two notes. `teamAway`: the team server named
  // cannot be reached, so there is no custom dictionary at all.
  void start(bool teamAway = false) {
    host_ = std::make_unique<host::Host>(frontEnd_, host::HostSettings{privateDir(), 768});
    if (teamAway) {
      ASSERT_FALSE(host_->tables().joinTeam("host=127.0.0.1 port=1"));
    }
    checker::registerChecker(*host_);
    marks_ =
        std::make_unique<TypingMarks>(forms(), [this] { return checkerDictionaries(forms()); });
    checker_ = host_->openFormFile(checkerDir() / std::string(checker::kCheckerFormFile));
    host::FormDefinition notes;
    notes.name = "Notes";
    for (const char* name : {"note", "other"}) {
      host::ObjectDefinition o;
      o.name = name;
      o.cls = host::ObjectClass::Field;
      o.text = U"the cta sat";
      notes.objects.push_back(o);
    }
    notes_ = host_->openForm(notes, U"notes");
  }

  ~TypingMarksFromOtherPrograms() override {
    marks_.reset();
    notes_.reset();
    checker_.reset();
    host_.reset();
  }

  [[nodiscard]] fs::path checkerDir() const { return dir_.path() / "checker"; }
  [[nodiscard]] fs::path privateDir() const { return dir_.path() / "private"; }
  host::FormEngine& forms() { return host_->forms(); }

  void dict(const std::string& command, const std::string& word) {
    const auto r = testing::runCli({"dict", command, "--checker", checkerDir().string(),
                                    "--private", privateDir().string(), word},
                                   dir_.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  std::vector<std::string> marked(const char* field) {
    const host::FieldState& f = notes_->object(field)->field;
    std::vector<std::string> words;
    for (const host::MarkedRange& m : f.marks) {
      words.push_back(host::toUtf8(f.text.substr(m.start, m.length)));
    }
    return words;
  }

  testing::TempDir dir_;
  host::SilentFrontEnd frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<TypingMarks> marks_;
  std::shared_ptr<host::Form> checker_;
  std::shared_ptr<host::Form> notes_;
};

TEST_F(TypingMarksFromOtherPrograms, AgreeWithTheCustomDictionaryFromTheNextAction) {
  start();
  const std::vector<std::string> cta{"cta"};
  ASSERT_EQ(marked("note"), cta);
  ASSERT_EQ(marked("other"), cta);

  dict("add", "cta");
  forms().userClick(*notes_, *notes_->object("note"));
  EXPECT_TRUE(marked("note").empty());
  EXPECT_TRUE(marked("other").empty());

  dict("remove", "cta");
  forms().userClick(*notes_, *notes_->object("note"), 0);
  EXPECT_TRUE(marked("note").empty()) << "marked again before its field changed";
  // A change far from the word marks the whole field again; the other field waits until it is
  // shown.
  for (char32_t c : std::u32string_view(U"the ")) forms().userKey(host::keyTyping(c));
  EXPECT_EQ(marked("note"), cta);
  EXPECT_TRUE(marked("other").empty());
  forms().showRecord(*notes_);
  EXPECT_EQ(marked("other"), cta);
}

TEST_F(TypingMarksFromOtherPrograms, MarkWithTheMainDictionariesWhenThereIsNoCustomOne) {
  start(true);
  EXPECT_EQ(marked("note"), std::vector<std::string>{"cta"});
}

}  // namespace
}  // namespace lexivet::app
