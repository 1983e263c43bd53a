/*
 * Clears checker texts that no longer hold and shows a notice when a check has ended. It listens
 * to the form engine and to the check run of each form that opens. Run events set finishedNow_ or
 * empty fields; the end of the user action then decides on the notice and calls tidy(). Changes
 * that may come outside an action go through tidySoon(), which waits for the event loop. tidy()
 * reads the current state afresh and ends by refreshing the suggestion panel.
 */
#include "app/stale_texts.h"

#include <QHBoxLayout>
#include <QTimer>

#include "checker/checker.h"
#include "gui/qt_text.h"

namespace lexivet::app {

namespace {

constexpr std::u32string_view kChecking = U"CHECKING WORDS";
constexpr std::u32string_view kLoading = U"LOADING WORDS";
constexpr std::u32string_view kNotFound = U"NOT FOUND";
constexpr std::u32string_view kFinished = U"Lexivet is finished";
constexpr int kNoticeMargin = 8;

}  // namespace

StaleTexts::StaleTexts(host::Host& host, gui::MainWindow& window, SuggestionPanel& suggestions)
    : host_(host), window_(window), suggestions_(suggestions) {
  notice_ = new QFrame(window_.area().viewport());
  notice_->setObjectName(QStringLiteral("finishedNotice"));
  notice_->setAccessibleName(QObject::tr("Spelling check finished"));
  notice_->setFrameShape(QFrame::StyledPanel);
  notice_->setAutoFillBackground(true);
  // The label and the button get their parent from the layout: addWidget() hands both to notice_,
  // which then deletes them.
  noticeText_ = new QLabel;
  noticeText_->setObjectName(QStringLiteral("finishedText"));
  dismiss_ = new QToolButton;
  dismiss_->setObjectName(QStringLiteral("dismissNotice"));
  dismiss_->setText(QObject::tr("Dismiss"));
  dismiss_->setAccessibleName(QObject::tr("Dismiss"));
  // The keyboard stays with the forms: any next action dismisses the notice too.
  dismiss_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(notice_);
  layout->addWidget(noticeText_);
  layout->addWidget(dismiss_);
  QObject::connect(dismiss_, &QToolButton::clicked, notice_, [this] { notice_->hide(); });
  notice_->hide();
  host_.forms().addListener(this);
}

StaleTexts::~StaleTexts() {
  for (check::CheckRun* r : heard_) r->removeListener(this);
  host_.forms().removeListener(this);
}

check::CheckRun* StaleTexts::run() const {
  const auto form = host_.forms().findForm(checker::kCheckerFormName);
  return form ? checker::checkRunOf(*form) : nullptr;
}

void StaleTexts::formOpened(host::Form& form) {
  if (check::CheckRun* r = checker::checkRunOf(form)) {
    r->addListener(this);
    heard_.push_back(r);
  }
}

// The run is dropped from heard_ here, so the destructor touches only runs whose forms have not
// closed.
void StaleTexts::formClosing(host::Form& form) {
  if (check::CheckRun* r = checker::checkRunOf(form)) {
    r->removeListener(this);
    std::erase(heard_, r);
  }
  tidySoon();
}

void StaleTexts::recordShown(host::Form& /*form*/) {
  tidySoon();
}

// finished() and wordFlagged() arrive during the action, so the flag is final only here. An action
// that finished no run takes an old notice away.
void StaleTexts::userActionEnded() {
  if (finishedNow_) {
    finishedNow_ = false;
    // A record or table run goes on with its next field; only its end is the end.
    if (host_.forms().statusLine().starts_with(kFinished)) {
      showNotice();
    }
  } else {
    notice_->hide();
  }
  tidy();
}

void StaleTexts::wordFlagged(const check::FlaggedWord& /*flagged*/) {
  finishedNow_ = false;
  notice_->hide();
}

void StaleTexts::finished() {
  finishedNow_ = true;
}

void StaleTexts::abandoned() {
  // Nothing the run flagged can be changed any more: its word and answer go too.
  setCheckerText("f2", U"");
  setCheckerText("f1", U"");
  tidySoon();
}

void StaleTexts::setCheckerText(const char* object, host::TextView text) {
  const auto form = host_.forms().findForm(checker::kCheckerFormName);
  host::UiObject* field = form ? form->object(object) : nullptr;
  if (field != nullptr && field->field.text != text) host_.forms().setValue(*form, *field, text);
}

void StaleTexts::tidy() {
  check::CheckRun* r = run();
  const bool flagged = r != nullptr && r->flagged() && !r->abandonedWord();
  const std::u32string& status = host_.forms().statusLine();
  // Only these two exact texts are cleared, so that any other message stays on the status line.
  if (!flagged && (status == kChecking || status == kLoading)) host_.forms().message(U"");
  if (r != nullptr && r->changeTo().empty() && r->finderAnswer() == kNotFound) {
    setCheckerText("f1", U"");
  }
  for (QAction* command : wordCommands_) command->setEnabled(flagged);
  suggestions_.refresh();
}

void StaleTexts::setWordCommands(std::vector<QAction*> commands) {
  wordCommands_ = std::move(commands);
  tidy();
}

void StaleTexts::tidySoon() {
  // Bound to notice_, a waiting call is dropped if the notice is destroyed. Inside an action
  // nothing is done, since userActionEnded() tidies at its end.
  QTimer::singleShot(0, notice_, [this] {
    if (!host_.forms().inUserAction()) tidy();
  });
}

void StaleTexts::showNotice() {
  const std::u32string& status = host_.forms().statusLine();
  QString text = QObject::tr("The spelling check is complete.");
  // A record or table run says what it did after a colon.
  if (const std::size_t colon = status.find(U": "); colon != std::u32string::npos) {
    // With "Lexivet is finished: 4 changed" the colon is at 19, and the text from 21 on, "4
    // changed", follows the first sentence.
    text += u' ' + gui::toQString(host::TextView(status).substr(colon + 2));
  }
  noticeText_->setText(text);
  // The size must fit the new text before the corner is worked out: in an 800 by 600 viewport a
  // 200 by 40 notice goes to (592, 552).
  notice_->adjustSize();
  const QWidget* area = window_.area().viewport();
  notice_->move(area->width() - notice_->width() - kNoticeMargin,
                area->height() - notice_->height() - kNoticeMargin);
  notice_->show();
  notice_->raise();
}

}  // namespace lexivet::app
