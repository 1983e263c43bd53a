// The correction commands write only over the occurrence the run selected, still there: a text
// that another part of the host rewrote meanwhile (without the checker losing the focus) is
// never written over.
#include <gtest/gtest.h>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "checker_directory.h"
#include "host/host.h"
#include "temp_dir.h"

namespace lexivet::check {
namespace {

class CorrectionTarget : public ::testing::Test {
 protected:
  CorrectionTarget() {
    testing::makeCheckerDirectory(dir_.path() / "checker", {"a", "word"});
    checker::registerChecker(host_);
    checker_ = host_.openFormFile(dir_.path() / "checker" / std::string(checker::kCheckerFormFile));
    const auto notes = testing::notesForm(U"a wrod a");
    target_ = host_.openForm(notes, U"notes");
  }

  void press(const char* button) { forms().userClick(*checker_, *checker_->object(button)); }
  host::FormEngine& forms() { return host_.forms(); }
  host::UiObject& note() { return *target_->object("note"); }

  testing::TempDir dir_;
  host::SilentFrontEnd frontEnd_;
  host::Host host_{frontEnd_, host::HostSettings{dir_.path() / "private", 768}};
  std::shared_ptr<host::Form> checker_;
  std::shared_ptr<host::Form> target_;
};

TEST_F(CorrectionTarget, ATextRewrittenUnderTheSelectionIsNotWrittenOver) {
  forms().userClick(*target_, note());
  press("b1");
  ASSERT_EQ(note().field.selectedText(), U"wrod");
  struct Case {
    const char32_t* rewritten;
  };
  // The word moved, another word in its place, the text gone.
  for (const Case& c : {Case{U"a a wrod"}, Case{U"a word a"}, Case{U""}}) {
    SCOPED_TRACE(host::toUtf8(c.rewritten));
    forms().setValue(*target_, note(), c.rewritten);
    forms().setValue(*checker_, *checker_->object("f2"), U"word");
    press("b3");
    EXPECT_EQ(forms().statusLine(), U"NOTHING TO REPLACE");
    EXPECT_EQ(note().field.text, c.rewritten);
  }
}

}  // namespace
}  // namespace lexivet::check
