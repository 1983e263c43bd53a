#include "gui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QTimer>

#include "gui/key_translation.h"
#include "gui/qt_text.h"
#include "gui/twips.h"

namespace lexivet::gui {

namespace {

// The window's inside: as small as the engine makes the window, the page cut off at its edge.
class FormView final : public QWidget {
 public:
  explicit FormView(host::FormEngine& engine) : engine_(engine) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void keyPressEvent(QKeyEvent* event) override { engine_.userKey(keyDataOf(*event)); }
  // Tab is a key for the engine, not a move between widgets.
  bool focusNextPrevChild(bool /*next*/) override { return false; }

 private:
  host::FormEngine& engine_;
};

}  // namespace

FormWindow::FormWindow(const FormContext& context, int holdMs, QWidget* parent)
    : QMdiSubWindow(parent), context_(context) {
  setObjectName(QString::fromStdString(context.form->name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  view_ = new FormView(*context.engine);
  view_->setObjectName(QStringLiteral("view"));
  page_ = new FormPage(context, holdMs, view_);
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
