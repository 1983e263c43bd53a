// Spelling > Options...: the ignore rules and marks as you type, taken on OK and remembered for
// the workspace; the custom dictionary's words listed, searched, added, removed, imported and
// exported; Edit > Undo of the last ADD; the language on the status bar.
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/marking_menu.h"
#include "app/options_dialog.h"
#include "app/spelling_options.h"
#include "check/check_run.h"
#include "checker/checker.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

// Drives the options dialog through its own controls and checks the result elsewhere: in the open
// checker's run, in the field's marks, on the status line and in the files written. A test opens
// the dialog, sets controls, then accepts or rejects it, and after that asks the run or the window
// what changed. The helpers look up the run and the undo command anew on each call, so they still
// work after a restart or a change of language. Words added, removed or imported show in the list
// at once, while the checker sees them only at its next action.
class SpellingOptionsDialog : public DesktopFixture {
 protected:
  // Also returns a dialog that is still open, with ticks not yet accepted; the marks test relies
  // on this when it ticks in one call and accepts in the next.
  app::OptionsDialog& open() { return desktop().showOptions(); }

  // Ask again after a restart or a language change instead of keeping the reference, since the
  // checker is opened anew then. Throws if the checker form is not open or has no run, so a test
  // fails with a reason rather than on a null pointer.
  check::CheckRun& run() {
    const auto form = engine().findForm(checker::kCheckerFormName);
    check::CheckRun* r = form ? checker::checkRunOf(*form) : nullptr;
    if (r == nullptr) throw std::runtime_error("the checker is not open");
    return *r;
  }

  // The dialog's words that show (the search hides the others).
  static std::vector<std::string> shownWords(app::OptionsDialog& dialog) {
    // Goes through the rows in list order, hidden ones included, so a word's place in the result
    // can differ from its row in the list.
    std::vector<std::string> words;
    for (int i = 0; i < dialog.words().count(); ++i) {
      if (!dialog.words().item(i)->isHidden()) {
        words.push_back(dialog.words().item(i)->text().toStdString());
      }
    }
    return words;
  }

  QAction& undoAdd() {
    auto* action = desktop().window().findChild<QAction*>("undoAdd");
    if (action == nullptr) throw std::runtime_error("no Undo add");
    return *action;
  }
};

TEST_F(SpellingOptionsDialog, ChoicesAreOffAtFirstTakenOnOkAndComeBackWithTheWorkspace) {
  // Both parts of the customer's name are listed, so in the check at the end only R2D2 could stop
  // the run.
  startDesktop({.words = {"Margaret", "Holloway"}});
  {
    app::OptionsDialog& dialog = open();
    EXPECT_FALSE(dialog.ignoreUppercase().isChecked());
    EXPECT_FALSE(dialog.ignoreNumbers().isChecked());
    EXPECT_FALSE(dialog.ignoreAddresses().isChecked());
    // Marks as you type is the one choice that starts on; the three ignore rules start off.
    EXPECT_TRUE(dialog.marksAsYouType().isChecked());
    dialog.ignoreNumbers().setChecked(true);
    dialog.marksAsYouType().setChecked(false);
    // Cancel takes nothing.
    dialog.reject();
  }
  // One rule and the marks choice were both changed before the cancel, and neither may have
  // reached the checker or the menu action.
  EXPECT_FALSE(run().ignoreRules().numbers);
  EXPECT_TRUE(desktop().marking().action().isChecked());
  {
    app::OptionsDialog& dialog = open();
    dialog.ignoreNumbers().setChecked(true);
    dialog.ignoreAddresses().setChecked(true);
    dialog.marksAsYouType().setChecked(false);
    dialog.accept();
  }
  EXPECT_EQ(run().ignoreRules(),
            (dictionary::IgnoreRules{.uppercase = false, .numbers = true, .addresses = true}));
  EXPECT_FALSE(desktop().marking().action().isChecked());

  // The dialog references above end with their blocks, so none is used across the restart.
  restartDesktop();
  // The checker opened again with them, and the dialog shows them.
  EXPECT_EQ(run().ignoreRules(),
            (dictionary::IgnoreRules{.uppercase = false, .numbers = true, .addresses = true}));
  app::OptionsDialog& dialog = open();
  EXPECT_FALSE(dialog.ignoreUppercase().isChecked());
  EXPECT_TRUE(dialog.ignoreNumbers().isChecked());
  EXPECT_TRUE(dialog.ignoreAddresses().isChecked());
  EXPECT_FALSE(dialog.marksAsYouType().isChecked());
  dialog.reject();

  // A check of the customer's name field passes over a word joined to digits.
  turnOnEditMode();
  selectAll("Customers", "name");
  // Without the numbers rule the check would stop at the letters R and D; with it the run meets no
  // unlisted word and finishes at the first key.
  type("Margaret R2D2 Holloway");
  key(Qt::Key_F7);
  EXPECT_EQ(statusLine(), "Lexivet is finished");
}

// The marks as you type leave out what the check passes over.
TEST_F(SpellingOptionsDialog, MarksAsYouTypeFollowTheIgnoreRules) {
  startDesktop({.words = {"Margaret", "Holloway", "sent"}});
  turnOnEditMode();
  selectAll("Customers", "name");
  type("Margaret sent R2D2 NASA ");
  // Cuts each word out of the field's own text before converting it to UTF-8, because a mark's
  // start and length count in that text, not in bytes.
  const auto marked = [this] {
    std::vector<std::string> words;
    const host::FieldState& f = object("Customers", "name").field;
    for (const host::MarkedRange& m : f.marks) {
      words.push_back(host::toUtf8(f.text.substr(m.start, m.length)));
    }
    return words;
  };
  // Digits split a word, so R2D2 gives two marks of one letter each. The numbers rule drops both,
  // and NASA stays until the uppercase rule is on too.
  EXPECT_EQ(marked(), (std::vector<std::string>{"R", "D", "NASA"}));
  app::OptionsDialog& dialog = open();
  dialog.ignoreNumbers().setChecked(true);
  dialog.accept();
  EXPECT_EQ(marked(), std::vector<std::string>{"NASA"});
  open().ignoreUppercase().setChecked(true);
  desktop().showOptions().accept();
  EXPECT_EQ(marked(), std::vector<std::string>{});
}

TEST_F(SpellingOptionsDialog, EveryControlHasAKeyAndAName) {
  startDesktop({});
  app::OptionsDialog& dialog = open();
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    // Only what the keyboard can reach needs a name, so hidden controls and those that take no
    // focus are passed over.
    if (!control->isVisibleTo(&dialog) || control->focusPolicy() == Qt::NoFocus) continue;
    if (qobject_cast<QLabel*>(control) != nullptr) continue;
    EXPECT_FALSE(control->accessibleName().isEmpty())
        << control->metaObject()->className() << " " << control->objectName().toStdString();
  }
  // The mnemonics reach the controls without a mouse.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           &dialog.ignoreUppercase(), &dialog.ignoreNumbers(), &dialog.ignoreAddresses(),
           &dialog.marksAsYouType(), &dialog.addButton(), &dialog.removeButton(),
           &dialog.importButton(), &dialog.exportButton()}) {
    EXPECT_TRUE(b->text().contains(u'&')) << b->text().toStdString();
  }
  dialog.reject();
}

TEST_F(SpellingOptionsDialog, TheCustomWordsAreListedSearchedAddedRemovedImportedAndExported) {
  startDesktop({});
  app::OptionsDialog& dialog = open();
  EXPECT_EQ(shownWords(dialog), std::vector<std::string>{});
  for (const char* word : {"Okafor", "Holloway", "Pittsburghian"}) {
    dialog.newWord().setText(QString::fromUtf8(word));
    QTest::mouseClick(&dialog.addButton(), Qt::LeftButton);
  }
  // Added as Okafor, Holloway, Pittsburghian, but listed in alphabetical order; the note tells
  // only of the last one.
  EXPECT_EQ(shownWords(dialog), (std::vector<std::string>{"Holloway", "Okafor", "Pittsburghian"}));
  EXPECT_EQ(dialog.wordsNote().text().toStdString(), "Added \u201CPittsburghian\u201D");
  // A word no check could find, and one there already, are refused with why.
  dialog.newWord().setText(QStringLiteral("two words"));
  dialog.addTyped();
  EXPECT_NE(dialog.wordsNote().text().indexOf(QStringLiteral("two words")), -1);
  dialog.newWord().setText(QStringLiteral("Okafor"));
  dialog.addTyped();
  EXPECT_EQ(dialog.wordsNote().text().toStdString(), "Okafor is in the custom dictionary already");

  dialog.search().setText(QStringLiteral("o"));
  EXPECT_EQ(shownWords(dialog), (std::vector<std::string>{"Holloway", "Okafor"}));
  // The search matches inside a word, not just at its start.
  dialog.search().setText(QStringLiteral("kaf"));
  EXPECT_EQ(shownWords(dialog), std::vector<std::string>{"Okafor"});
  // Rows count the hidden words too: Holloway is row 0 though the search hides it, so Okafor is
  // row 1.
  dialog.words().setCurrentRow(1);  // Okafor, the one shown
  QTest::mouseClick(&dialog.removeButton(), Qt::LeftButton);
  dialog.search().clear();
  EXPECT_EQ(shownWords(dialog), (std::vector<std::string>{"Holloway", "Pittsburghian"}));

  const std::filesystem::path list = dir_.path() / "import.txt";
  // Of the four lines only Zanzibarite counts: Holloway is already there once its spaces are
  // trimmed, one line is blank, and the last holds two words. The temporary stream closes at the
  // end of the statement, so the file is complete before the import reads it.
  std::ofstream(list) << "Zanzibarite\n  Holloway \n\nnot one\n";
  dialog.importFrom(QString::fromStdString(list.string()));
  EXPECT_EQ(dialog.wordsNote().text().toStdString(), "1 new word from import.txt");
  EXPECT_EQ(shownWords(dialog),
            (std::vector<std::string>{"Holloway", "Pittsburghian", "Zanzibarite"}));

  const std::filesystem::path out = dir_.path() / "export.txt";
  dialog.exportTo(QString::fromStdString(out.string()));
  EXPECT_EQ(dialog.wordsNote().text().toStdString(), "3 words written to export.txt");
  std::ostringstream exported;
  exported << std::ifstream(out).rdbuf();
  EXPECT_EQ(exported.str(), "Holloway\nPittsburghian\nZanzibarite\n");
  dialog.accept();
  // The checker takes the dictionary's words in at the next action.
  engine().userCommand(*engine().findForm(checker::kCheckerFormName), [] {});
  // One word came by import and the other was removed, so the checker must follow changes both
  // ways.
  EXPECT_TRUE(run().dictionaries().isListed(U"Zanzibarite"));
  EXPECT_FALSE(run().dictionaries().isListed(U"Okafor"));
}

TEST_F(SpellingOptionsDialog, EditUndoTakesTheLastAddedWordOutAgain) {
  // Holloway is the only unlisted word in the name, so adding it ends the run.
  startDesktop({.words = {"Margaret"}});
  EXPECT_FALSE(undoAdd().isEnabled());
  click("Customers", "name");
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "name"), "Holloway");
  key(Qt::Key_F7, Qt::ShiftModifier);  // ADD
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  ASSERT_TRUE(undoAdd().isEnabled());
  EXPECT_EQ(undoAdd().text().toStdString(), "Undo a&dd of \u201CHolloway\u201D");
  EXPECT_TRUE(desktop().window().editMenu().actions().contains(&undoAdd()));
  undoAdd().trigger();
  EXPECT_EQ(statusLine(), "\u201CHolloway\u201D is no longer in the custom dictionary");
  EXPECT_FALSE(undoAdd().isEnabled());
  click("Customers", "name");
  // The same check stops at Holloway again, which shows that the word really left the dictionary
  // and not just that the command was greyed.
  key(Qt::Key_F7);
  EXPECT_EQ(selection("Customers", "name"), "Holloway");
}

TEST_F(SpellingOptionsDialog, TheStatusBarShowsTheWorkspacesLanguage) {
  startDesktop({.languages = {{"de-DE", {"Gasse"}}, {"fr-FR", {"café"}}}});
  auto* shown = desktop().window().findChild<QLabel*>("languageShown");
  ASSERT_NE(shown, nullptr);
  // The checker named no installed language: its own.
  EXPECT_EQ(shown->text().toStdString(), "English (United States)");
  app::OptionsDialog& dialog = open();
  // Only the two installed languages are offered; the checker's own English is not among them.
  ASSERT_EQ(dialog.language().count(), 2);
  // Found by its text, so the test does not depend on the order of the entries.
  dialog.language().setCurrentIndex(dialog.language().findText(QStringLiteral("German (Germany)")));
  dialog.accept();
  EXPECT_EQ(shown->text().toStdString(), "German (Germany)");
  EXPECT_EQ(run().dictionaries().language().tag, "de-DE");
  // The line said while it opened goes once it is open.
  EXPECT_EQ(statusLine(), "");
  restartDesktop();
  EXPECT_EQ(run().dictionaries().language().tag, "de-DE");
  // Looked up again, since the earlier pointer belongs to the window from before the restart.
  EXPECT_EQ(desktop().window().findChild<QLabel*>("languageShown")->text().toStdString(),
            "German (Germany)");
}

}  // namespace
}  // namespace lexivet::gui::testing
