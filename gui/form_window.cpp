#include "gui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QTimer>

#include "gui/field_item.h"
#include "gui/key_translation.h"
#include "gui/qt_text.h"
#include "gui/twips.h"

namespace lexivet::gui {

namespace {

// The window's inside: as small as the engine makes the window, the page cut off at its edge.
class FormView final : public QWidget {
 public:
  FormView(host::FormEngine& engine, host::Form& form) : engine_(engine), form_(form) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
  void setPage(FormPage* page) { page_ = page; }

 protected:
  bool event(QEvent* event) override {
    // Inside a multi-line field, Page Up, Page Down, Ctrl+Home and Ctrl+End move its caret, as
    // an editor's do; the Record menu has them everywhere else.
    if (event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (caretAfter(*key)) {
        event->accept();
        return true;
      }
    }
    return QWidget::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (const auto to = caretAfter(*event)) {
      if (auto* field = dynamic_cast<FieldItem*>(page_->itemOf(*form_.focused()))) {
        field->turnPage(event->key());
      }
      engine_.userSelect(form_, *form_.focused(), *to, 0);
      return;
    }
    engine_.userKey(keyDataOf(*event));
  }
  // Tab is a key for the engine, not a move between widgets.
  bool focusNextPrevChild(bool /*next*/) override { return false; }

 private:
  // Where the key puts the caret of the multi-line field that holds the focus; nullopt when it
  // is no such key or there is no such field.
  std::optional<std::size_t> caretAfter(const QKeyEvent& key) {
    host::UiObject* focused = form_.focused();
    if (page_ == nullptr || focused == nullptr || !focused->isField()) return std::nullopt;
    auto* field = dynamic_cast<FieldItem*>(page_->itemOf(*focused));
    if (field == nullptr || engine_.activeForm().get() != &form_) return std::nullopt;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ControlModifier) return std::nullopt;
    return field->caretAfterKey(key.key(), mods);
  }

  host::FormEngine& engine_;
  host::Form& form_;
  FormPage* page_ = nullptr;
};

}  // namespace

FormWindow::FormWindow(const FormContext& context, int holdMs, QWidget* parent)
    : QMdiSubWindow(parent), context_(context) {
  setObjectName(QString::fromStdString(context.form->name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* view = new FormView(*context.engine, *context.form);
  view_ = view;
  view_->setObjectName(QStringLiteral("view"));
  page_ = new FormPage(context, holdMs, view_);
  view->setPage(page_);
  setWidget(view_);
  syncWithForm();
}

void FormWindow::syncWithForm() {
  syncing_ = true;
  QString title = toQString(context_.form->title());
  if (context_.form->editMode()) title += tr(" [editing]");
  setWindowTitle(title);
  const QRect where = pixelRect(context_.form->window()).translated(-scrolledBy());
  if (keepsSize_) setFixedSize(where.size());
  setGeometry(where);
  syncing_ = false;
}

void FormWindow::keepSize() {
  keepsSize_ = true;
  // New flags hide a window.
  const bool shown = isVisible();
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(size());
  if (shown) show();
}

QPoint FormWindow::scrolledBy() const {
  const QMdiArea* area = mdiArea();
  if (area == nullptr) return {};
  return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
}

void FormWindow::tellEngineWhereItIs() {
  const QRect where = geometry().translated(scrolledBy());
  if (syncing_ || !isVisible() || where == pixelRect(context_.form->window())) return;
  context_.engine->setWindowPosition(*context_.form, twipsOf(where));
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  tellEngineWhereItIs();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  tellEngineWhereItIs();
}

void FormWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  // The area maximises the window it activates when the one before was maximised; this one
  // stays as it is, once the area is done.
  if (event->type() == QEvent::WindowStateChange && keepsSize_ &&
      (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) != 0) {
    QTimer::singleShot(0, this, [this] { showNormal(); });
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form closes through the engine, which then takes the window away.
  event->ignore();
  if (closeRequest_) closeRequest_(*context_.form);
}

}  // namespace lexivet::gui
