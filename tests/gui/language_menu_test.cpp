// Spelling > Language: the installed languages, the checker's own checked; choosing one opens
// the checker again with that language's directory, the custom dictionary the same, and the
// choice comes back with the workspace it was made in.
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "checker/checker.h"
#include "host/form_definition.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

class LanguageSwitch : public DesktopFixture {
 protected:
  void startWithLanguages() {
    startDesktop(
        {.words = {"colour"}, .languages = {{"de-DE", {"Straße", "Gasse"}}, {"fr-FR", {"café"}}}});
  }

  QMenu& languageMenu() {
    auto* menu = desktop().window().findChild<QMenu*>("language");
    if (menu == nullptr) throw std::runtime_error("no Language menu");
    return *menu;
  }

  // The menu's languages, "*" before the checked one.
  std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const QAction* action : languageMenu().actions()) {
      names.push_back((action->isChecked() ? "*" : "") + action->text().toStdString());
    }
    return names;
  }

  void choose(const std::string& tag) {
    auto* action = languageMenu().findChild<QAction*>(QString::fromStdString("language-" + tag));
    if (action == nullptr) throw std::runtime_error("no language " + tag);
    action->trigger();
  }

  dictionary::Dictionaries& checkerDictionaries() {
    const auto form = engine().findForm(checker::kCheckerFormName);
    auto* c = form ? dynamic_cast<checker::Checker*>(form->methods()) : nullptr;
    if (c == nullptr) throw std::runtime_error("the checker is not open");
    return c->dictionaries();
  }

  // A second workspace, of one form over no table.
  std::filesystem::path notesWorkspace() {
    host::FormDefinition notes;
    notes.name = "Notes";
    notes.title = U"Notes";
    notes.window = {0, 0, 4500, 3000};
    const std::filesystem::path folder = dir_.path() / "notes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.lxf") << host::formFileText(notes);
    return folder;
  }
};

TEST_F(LanguageSwitch, ChoosingALanguageOpensTheCheckerAgainWithItsDirectory) {
  startWithLanguages();
  EXPECT_EQ(listed(), (std::vector<std::string>{"French (France)", "German (Germany)"}));
  EXPECT_EQ(checkerDictionaries().language().tag, "en-US");
  ASSERT_TRUE(checkerDictionaries().addFlaggedWord(U"Lexivetco"));

  choose("de-DE");
  dictionary::Dictionaries& german = checkerDictionaries();
  EXPECT_EQ(german.language().tag, "de-DE");
  EXPECT_TRUE(german.isListed(U"Straße"));
  EXPECT_FALSE(german.isListed(U"colour"));
  EXPECT_TRUE(german.isListed(U"Lexivetco"));  // the one custom dictionary
  EXPECT_EQ(listed(), (std::vector<std::string>{"French (France)", "*German (Germany)"}));
  EXPECT_EQ(activeForm(), checker::kCheckerFormName);
  // Its window is the checker's, in the area's corner.
  EXPECT_EQ(window(checker::kCheckerFormName).pos(), QPoint(0, 0));

  // Closed, it opens again in the language chosen.
  desktop().window().closeForm(*engine().findForm(checker::kCheckerFormName));
  EXPECT_FALSE(engine().findForm(checker::kCheckerFormName));
  key(Qt::Key_F7);
  EXPECT_EQ(checkerDictionaries().language().tag, "de-DE");
}

TEST_F(LanguageSwitch, TheChoiceComesBackWithItsWorkspace) {
  startWithLanguages();
  choose("fr-FR");
  restartDesktop();
  EXPECT_EQ(checkerDictionaries().language().tag, "fr-FR");
  EXPECT_EQ(listed(), (std::vector<std::string>{"*French (France)", "German (Germany)"}));
  // The workspace's forms still come on top of the checker.
  EXPECT_EQ(activeForm(), "Customers");

  // A workspace without a choice keeps the language; one made there comes back with it.
  const std::filesystem::path notes = notesWorkspace();
  desktop().window().openWorkspace(notes);
  EXPECT_EQ(checkerDictionaries().language().tag, "fr-FR");
  choose("de-DE");
  desktop().window().openWorkspace(dir_.path() / "workspace");
  EXPECT_EQ(checkerDictionaries().language().tag, "fr-FR");
  desktop().window().openWorkspace(notes);
  EXPECT_EQ(checkerDictionaries().language().tag, "de-DE");

  // A checker named on the command line wins over the choice for the first workspace.
  restartDesktop(true);
  EXPECT_EQ(checkerDictionaries().language().tag, "en-US");
  EXPECT_EQ(listed(), (std::vector<std::string>{"French (France)", "German (Germany)"}));
}

}  // namespace
}  // namespace lexivet::gui::testing
