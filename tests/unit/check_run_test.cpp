// The check run drives a check as the checker's buttons do, and tells its listeners what
// happened: the word flagged, a change, an add, the end of the run or its abandonment.
#include "check/check_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "checker_directory.h"
#include "host/host.h"
#include "temp_dir.h"

namespace lexivet::check {
namespace {

// Every event, in words, in the order heard.
struct Heard final : CheckRunEvents {
  // The place goes into the line because the same word can be flagged twice: the two occurrences
  // of "wrod" differ only in their start, 2 and 9, counted from 0.
  void wordFlagged(const FlaggedWord& w) override {
    said.push_back("flagged " + host::toUtf8(w.word) + " in " + w.form + "." + w.field + " at " +
                   std::to_string(w.start));
  }
  void changed(host::TextView word, host::TextView to) override {
    said.push_back("changed " + host::toUtf8(word) + " to " + host::toUtf8(to));
  }
  void added(host::TextView word) override { said.push_back("added " + host::toUtf8(word)); }
  void finished() override { said.push_back("finished"); }
  void abandoned() override { said.push_back("abandoned"); }
  std::vector<std::string> said;
};

class CheckRunTest : public ::testing::Test {
 protected:
  // The directory is written first, since openFormFile reads the form file from it.
  CheckRunTest() {
    testing::makeCheckerDirectory(dir_.path() / "checker", {"a", "word"});
    checker::registerChecker(host_);
    checker_ = host_.openFormFile(dir_.path() / "checker" / std::string(checker::kCheckerFormFile));
    const auto notes = testing::notesForm(U"a wrod a wrod zed");
    target_ = host_.openForm(notes, U"notes");
    run_ = checker::checkRunOf(*checker_);
    run_->addListener(&heard_);
    // start() takes no target, so the click that picks the note has to come before it.
    host_.forms().userClick(*target_, *target_->object("note"));
  }
  ~CheckRunTest() override {
    // The run is reached through the checker form. Once checkRunOf gives null, run_ may point at
    // nothing and is left alone. Otherwise heard_ is taken off the list here, while it still
    // exists.
    if (checker::checkRunOf(*checker_) != nullptr) run_->removeListener(&heard_);
  }

  // Not to be called once a test has reset target_.
  host::Text note() { return target_->object("note")->field.text; }

  testing::TempDir dir_;
  host::SilentFrontEnd frontEnd_;
  // Declared after the directory and front end it uses and before the forms, so that the forms are
  // released first and the host next.
  host::Host host_{frontEnd_, host::HostSettings{dir_.path() / "private", 768}};
  std::shared_ptr<host::Form> checker_;
  std::shared_ptr<host::Form> target_;
  CheckRun* run_ = nullptr;
  Heard heard_;
};

TEST_F(CheckRunTest, ARunIsDrivenToItsEndAndToldAsItGoes) {
  ASSERT_NE(run_, nullptr);
  EXPECT_EQ(checker::checkRunOf(*target_), nullptr);
  EXPECT_FALSE(run_->flagged());
  run_->start();
  ASSERT_TRUE(run_->flagged());
  // In "a wrod a wrod zed" the first "wrod" starts at 2 and is 4 long.
  EXPECT_EQ(*run_->flagged(),
            (FlaggedWord{U"wrod", "Notes", "note", target_->recordsShown(), 2, 4}));
  // The change-to text begins as the flagged word itself.
  EXPECT_EQ(run_->changeTo(), U"wrod");
  // Each of these three calls also moves on to the next unlisted word. "word" is as long as
  // "wrod", so the second occurrence stays at 9 and "zed" at 14.
  EXPECT_TRUE(run_->change(U"word"));
  EXPECT_TRUE(run_->skip());
  EXPECT_TRUE(run_->add());
  EXPECT_FALSE(run_->flagged());
  EXPECT_EQ(note(), U"a word a wrod zed");
  EXPECT_EQ(run_->runs(), 1U);
  // The skip has no event of its own: it shows only as the next word flagged.
  EXPECT_EQ(heard_.said,
            (std::vector<std::string>{"flagged wrod in Notes.note at 2", "changed wrod to word",
                                      "flagged wrod in Notes.note at 9",
                                      "flagged zed in Notes.note at 14", "added zed", "finished"}));
}

TEST_F(CheckRunTest, WhatCannotBeDoneIsRefusedInTheWordsShown) {
  // No run was started, so no word is flagged for either call to act on.
  const auto nothingToReplace = run_->changeOrSkip();
  ASSERT_FALSE(nothingToReplace);
  EXPECT_EQ(nothingToReplace.why(), "NOTHING TO REPLACE");
  const auto nothingToAdd = run_->add();
  ASSERT_FALSE(nothingToAdd);
  EXPECT_EQ(nothingToAdd.why(), "NOTHING TO ADD");
  // The status line holds the later of the two refusals.
  EXPECT_EQ(host_.forms().statusLine(), U"NOTHING TO ADD");
  EXPECT_TRUE(heard_.said.empty());
}

TEST_F(CheckRunTest, ATargetClosedUnderAFlaggedWordAbandonsTheRunOnce) {
  run_->start();
  ASSERT_TRUE(run_->flagged());
  // closeForm needs the form itself, so the test's pointer is let go only afterwards.
  ASSERT_TRUE(host_.forms().closeForm(*target_));
  target_.reset();  // as the host lets go of a closed form
  EXPECT_FALSE(run_->flagged());
  EXPECT_FALSE(run_->changeOrSkip());
  // Two calls follow the closing, yet the abandonment is told once and no "finished" comes after
  // it.
  EXPECT_EQ(heard_.said,
            (std::vector<std::string>{"flagged wrod in Notes.note at 2", "abandoned"}));
}

}  // namespace
}  // namespace lexivet::check
