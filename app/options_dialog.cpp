/*
 * Lays out the options and wires them to the objects that hold the settings. The check boxes and
 * the language are filled in when the dialog is built and written back in accept, so Cancel drops
 * them. The word buttons call options_ straight away, so Cancel does not take those changes back.
 * After a successful add, removal or import, listWords reads the words afresh and tell then
 * reports the outcome in note_; the listing comes first because it may write a failure of its own
 * there.
 */
#include "app/options_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/language_menu.h"
#include "app/marking_menu.h"
#include "app/spelling_options.h"
#include "gui/qt_text.h"

namespace lexivet::app {

namespace {

QCheckBox* checkBox(const QString& text, const char* name, bool checked) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  // What a screen reader says: the words without the ampersand of the mnemonic.
  box->setAccessibleName(QString(text).remove(u'&'));
  box->setChecked(checked);
  return box;
}

QPushButton* button(const QString& text, const char* name) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  // "Im&port..." is read out as "Import".
  b->setAccessibleName(QString(text).remove(u'&').remove(QStringLiteral("...")));
  // A push button in a dialog starts as auto-default and can then become the one that Enter
  // presses; turning this off keeps Remove or Import out of that.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

OptionsDialog::OptionsDialog(SpellingOptions& options, MarkingMenu& marking,
                             LanguageMenu* languages, QWidget* parent)
    : QDialog(parent), options_(options), marking_(marking), languages_(languages) {
  setObjectName(QStringLiteral("spellingOptions"));
  setWindowTitle(tr("Spelling Options"));
  setAccessibleName(tr("Spelling Options"));
  const dictionary::IgnoreRules& rules = options_.ignoreRules();

  auto* check = new QGroupBox(tr("When checking"));
  check->setAccessibleName(tr("When checking"));
  auto* checkLayout = new QVBoxLayout(check);
  uppercase_ = checkBox(tr("Ignore words in &UPPERCASE"), "ignoreUppercase", rules.uppercase);
  numbers_ = checkBox(tr("Ignore words with &numbers"), "ignoreNumbers", rules.numbers);
  addresses_ =
      checkBox(tr("Ignore &Internet and file addresses"), "ignoreAddresses", rules.addresses);
  // The tick is the menu item's, which is off while the checker is closed even if marking is
  // enabled; accept compares with the same tick.
  marks_ = checkBox(tr("&Mark misspelt words as you type"), "marksAsYouType",
                    marking_.action().isChecked());
  for (QCheckBox* box : {uppercase_, numbers_, addresses_, marks_}) checkLayout->addWidget(box);

  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("language"));
  language_->setAccessibleName(tr("Language"));
  // Item i of the box goes with tags_[i], so both must be filled together. The first item added to
  // an empty box becomes current, which is why the index is reset after the loop.
  if (languages_ != nullptr) {
    for (const dictionary::InstalledLanguage& l : languages_->installed()) {
      language_->addItem(QString::fromStdString(l.language.name));
      tags_.push_back(l.language.tag);
    }
    // A checker directory that is none of them (named on the command line) shows none.
    language_->setCurrentIndex(-1);
    const std::string current = languages_->currentTag();
    for (std::size_t i = 0; i < tags_.size(); ++i) {
      if (tags_[i] == current) language_->setCurrentIndex(static_cast<int>(i));
    }
  }
  language_->setEnabled(!tags_.empty());
  auto* languageRow = new QFormLayout;
  auto* languageLabel = new QLabel(tr("&Language:"));
  languageLabel->setBuddy(language_);
  languageRow->addRow(languageLabel, language_);
  checkLayout->addLayout(languageRow);

  auto* custom = new QGroupBox(tr("Custom dictionary"));
  custom->setAccessibleName(tr("Custom dictionary"));
  auto* customLayout = new QVBoxLayout(custom);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("search"));
  search_->setAccessibleName(tr("Search the custom words"));
  search_->setPlaceholderText(tr("Search"));
  search_->setClearButtonEnabled(true);
  auto* searchLabel = new QLabel(tr("&Search:"));
  searchLabel->setBuddy(search_);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(search_);
  customLayout->addLayout(searchRow);
  words_ = new QListWidget;
  words_->setObjectName(QStringLiteral("words"));
  words_->setAccessibleName(tr("Custom words"));
  words_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  customLayout->addWidget(words_);
  newWord_ = new QLineEdit;
  newWord_->setObjectName(QStringLiteral("newWord"));
  newWord_->setAccessibleName(tr("Word to add"));
  auto* newLabel = new QLabel(tr("&Word:"));
  newLabel->setBuddy(newWord_);
  add_ = button(tr("&Add"), "add");
  remove_ = button(tr("&Remove"), "remove");
  import_ = button(tr("Im&port..."), "import");
  export_ = button(tr("E&xport..."), "export");
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(newLabel);
  addRow->addWidget(newWord_);
  addRow->addWidget(add_);
  customLayout->addLayout(addRow);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(remove_);
  fileRow->addStretch();
  fileRow->addWidget(import_);
  fileRow->addWidget(export_);
  customLayout->addLayout(fileRow);
  note_ = new QLabel;
  note_->setObjectName(QStringLiteral("wordsNote"));
  note_->setAccessibleName(tr("Custom dictionary news"));
  note_->setWordWrap(true);
  customLayout->addWidget(note_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
  // Installing this layout makes the dialog the owner of the widgets laid out so far, which were
  // made without a parent.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(check);
  layout->addWidget(custom, 1);
  layout->addWidget(buttons);

  // QDialog::accept is virtual, so this runs the override below and with it the taking over of the
  // choices.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(search_, &QLineEdit::textChanged, this, [this] { showOnlyMatches(); });
  connect(add_, &QPushButton::clicked, this, [this] { addTyped(); });
  connect(newWord_, &QLineEdit::returnPressed, this, [this] { addTyped(); });
  connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
  connect(words_, &QListWidget::itemSelectionChanged, this,
          [this] { remove_->setEnabled(!words_->selectedItems().isEmpty()); });
  connect(import_, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Import words"), {}, tr("Word lists (*.txt *.dic);;All files (*)"));
    if (!file.isEmpty()) importFrom(file);
  });
  connect(export_, &QPushButton::clicked, this, [this] {
    const QString file =
        QFileDialog::getSaveFileName(this, tr("Export words"), QStringLiteral("custom-words.txt"),
                                     tr("Word lists (*.txt);;All files (*)"));
    if (!file.isEmpty()) exportTo(file);
  });
  // Has to follow the creation of search_ and note_, which the listing uses.
  listWords();
  // No selection signal has come yet, so the starting state is set by hand.
  remove_->setEnabled(false);
  resize(460, 560);
}

void OptionsDialog::accept() {
  options_.setIgnoreRules({.uppercase = uppercase_->isChecked(),
                           .numbers = numbers_->isChecked(),
                           .addresses = addresses_->isChecked()});
  // Calling choose also records the setting for the workspace, so it is done only on a difference.
  // With the checker closed the item is unticked and so is the box: leaving it alone keeps marking
  // enabled if it was.
  if (marks_->isChecked() != marking_.action().isChecked()) marking_.choose(marks_->isChecked());
  // What the last step needs is copied to locals before the dialog closes. With no language
  // selected the index is -1, the tag stays empty and nothing is opened; the language already in
  // use is not opened again either.
  const int chosen = language_->currentIndex();
  LanguageMenu* languages = languages_;
  const std::string tag = chosen >= 0 && static_cast<std::size_t>(chosen) < tags_.size()
                              ? tags_[static_cast<std::size_t>(chosen)]
                              : std::string();
  QDialog::accept();
  // Opening another language lets events run, which may delete this dialog: nothing of it is
  // used from here on.
  if (languages != nullptr && !tag.empty() && tag != languages->currentTag()) {
    languages->choose(tag);
  }
}

void OptionsDialog::tell(const QString& what) {
  note_->setText(what);
}

// The old rows go first, so when the words cannot be read the list stays empty beside the reason.
void OptionsDialog::listWords() {
  words_->clear();
  const auto words = options_.customWords();
  if (!words) {
    tell(QString::fromStdString(words.why()));
    return;
  }
  for (const host::Text& word : *words) words_->addItem(gui::toQString(word));
  // New rows start visible, so the search typed is applied again.
  showOnlyMatches();
}

void OptionsDialog::showOnlyMatches() {
  const QString wanted = search_->text().trimmed();
  for (int i = 0; i < words_->count(); ++i) {
    QListWidgetItem* item = words_->item(i);
    // Rows are hidden, not taken out, so clearing the search brings them back. Searching for "ab"
    // keeps "Cabin".
    item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive));
  }
}

void OptionsDialog::addTyped() {
  const QString word = newWord_->text().trimmed();
  if (word.isEmpty()) return;
  // A refused word stays in the field, where it can be corrected.
  if (auto added = options_.addWord(gui::fromQString(word)); !added) {
    tell(QString::fromStdString(added.why()));
    return;
  }
  newWord_->clear();
  listWords();
  tell(tr("Added \u201C%1\u201D").arg(word));
  // The word is looked for in composed form: an e typed with a combining accent finds a row that
  // holds the two as one character. Making the row current also selects it, which enables Remove.
  const QList<QListWidgetItem*> found =
      words_->findItems(word.normalized(QString::NormalizationForm_C), Qt::MatchExactly);
  if (!found.isEmpty()) words_->setCurrentItem(found.front());
}

void OptionsDialog::removeSelected() {
  const QList<QListWidgetItem*> selected = words_->selectedItems();
  if (selected.isEmpty()) return;
  // The texts are kept for the message because listWords deletes the items that selected points
  // to.
  QStringList gone;
  for (const QListWidgetItem* item : selected) {
    // Words go one by one: if the third is refused, the first two are already gone, so the list is
    // read again before returning.
    if (auto removed = options_.removeWord(gui::fromQString(item->text())); !removed) {
      tell(QString::fromStdString(removed.why()));
      listWords();
      return;
    }
    gone << item->text();
  }
  listWords();
  tell(tr("Removed %1").arg(gone.join(QStringLiteral(", "))));
}

void OptionsDialog::importFrom(const QString& file) {
  const auto added = options_.importWords(file.toStdString());
  if (!added) {
    tell(QString::fromStdString(added.why()));
    return;
  }
  listWords();
  const QString name = QFileInfo(file).fileName();
  // The count fills %1 before the name fills %2, so a percent sign in a file name is not taken for
  // a placeholder.
  tell(*added == 1 ? tr("1 new word from %1").arg(name)
                   : tr("%1 new words from %2").arg(*added).arg(name));
}

void OptionsDialog::exportTo(const QString& file) {
  // Gets the file name alone: the search and the selection have no say in what is written.
  const auto written = options_.exportWords(file.toStdString());
  if (!written) {
    tell(QString::fromStdString(written.why()));
    return;
  }
  const QString name = QFileInfo(file).fileName();
  tell(*written == 1 ? tr("1 word written to %1").arg(name)
                     : tr("%1 words written to %2").arg(*written).arg(name));
}

}  // namespace lexivet::app
