// Spelling > Options...: the kinds of words the check passes over, marks as you type and the
// language, taken when the dialog is accepted, and the custom dictionary's words, which it
// changes at once (list, search, add, remove, import and export a plain word list).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

namespace lexivet::app {

class SpellingOptions;
class MarkingMenu;
class LanguageMenu;

class OptionsDialog final : public QDialog {
 public:
  // `languages` may be null: there is no language to choose then.
  OptionsDialog(SpellingOptions& options, MarkingMenu& marking, LanguageMenu* languages,
                QWidget* parent);

  // The choices made, as OK takes them.
  void accept() override;

  // Its controls, by what they hold.
  [[nodiscard]] QCheckBox& ignoreUppercase() { return *uppercase_; }
  [[nodiscard]] QCheckBox& ignoreNumbers() { return *numbers_; }
  [[nodiscard]] QCheckBox& ignoreAddresses() { return *addresses_; }
  [[nodiscard]] QCheckBox& marksAsYouType() { return *marks_; }
  [[nodiscard]] QComboBox& language() { return *language_; }
  [[nodiscard]] QLineEdit& search() { return *search_; }
  [[nodiscard]] QListWidget& words() { return *words_; }
  [[nodiscard]] QLineEdit& newWord() { return *newWord_; }
  [[nodiscard]] QPushButton& addButton() { return *add_; }
  [[nodiscard]] QPushButton& removeButton() { return *remove_; }
  [[nodiscard]] QPushButton& importButton() { return *import_; }
  [[nodiscard]] QPushButton& exportButton() { return *export_; }
  // What the last change of the word list said: how many words came in, why one was refused.
  [[nodiscard]] QLabel& wordsNote() { return *note_; }

  // What the buttons do, a file already chosen for import and export.
  void addTyped();
  void removeSelected();
  void importFrom(const QString& file);
  void exportTo(const QString& file);

 private:
  void listWords();
  void showOnlyMatches();
  void tell(const QString& what);

  SpellingOptions& options_;
  MarkingMenu& marking_;
  LanguageMenu* languages_;
  std::vector<std::string> tags_;  // the language box's items' tags
  QCheckBox* uppercase_;
  QCheckBox* numbers_;
  QCheckBox* addresses_;
  QCheckBox* marks_;
  QComboBox* language_;
  QLineEdit* search_;
  QListWidget* words_;
  QLineEdit* newWord_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* import_;
  QPushButton* export_;
  QLabel* note_;
};

}  // namespace lexivet::app
