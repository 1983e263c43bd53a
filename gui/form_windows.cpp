/*
 * Keeps one FormWindow in the area for each form the engine opens, looked up by the form's
 * address. As a listener on the engine it turns each notice into a change to that form's window or
 * page. In the other direction, a window that the person activates is reported to the engine. Both
 * directions meet in followingEngine_, which is set while this code itself adds, removes or
 * activates windows, so that the area's activation signal is not taken for the person's choice.
 */
#include "gui/form_windows.h"

#include <QProxyStyle>

#include <algorithm>

#include "gui/title_bar_glyphs.h"
#include "host/host_path.h"

namespace lexivet::gui {

namespace {

// Slim title bars and frames, so that a window as small as the checker's still shows its strip.
class FrameStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TitleBarHeight) return 18;
    if (metric == PM_MdiSubWindowFrameWidth) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* title = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    // The cast gives null for any option that is not a title bar's, so both tests must pass before
    // the option is used.
    if (control != CC_TitleBar || title == nullptr) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    // The buttons' glyphs drawn here, on every platform theme.
    drawTitleBar(*baseStyle(), *title, *painter, widget);
  }
  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (auto glyph = titleBarGlyph(pixmap)) return *glyph;
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }
  QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                         const QWidget* widget) const override {
    // At the title bar's own size, so that no theme's picture is shrunk to a dot.
    if (auto glyph = titleBarGlyph(pixmap)) return glyph->pixmap(QSize(14, 14));
    return QProxyStyle::standardPixmap(pixmap, option, widget);
  }
};

}  // namespace

FormWindows::FormWindows(host::FormEngine& engine, QMdiArea& area, WindowSettings settings)
    : engine_(engine), area_(area), settings_(settings), frameStyle_(new FrameStyle) {
  engine_.addListener(this);
  connect(&area_, &QMdiArea::subWindowActivated, this, &FormWindows::personActivated);
}

FormWindows::~FormWindows() {
  // The engine must still exist here; without this it would go on notifying a destroyed listener.
  engine_.removeListener(this);
}

FormWindow* FormWindows::windowOf(const host::Form& form) const {
  const auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

FormWindow* FormWindows::windowNamed(std::string_view formName) const {
  const std::shared_ptr<host::Form> form = engine_.findForm(formName);
  return form ? windowOf(*form) : nullptr;
}

void FormWindows::setCloseRequest(std::function<void(host::Form&)> request) {
  // Kept as well as handed out, so that windows opened later get it in formOpened.
  closeRequest_ = std::move(request);
  for (const auto& [form, window] : windows_) window->setCloseRequest(closeRequest_);
}

void FormWindows::keepSizeOf(std::string formName) {
  // The name stays in the list, so the order of calls does not matter: an open form is fixed now,
  // one opened later in formOpened.
  fixedSizeForms_.push_back(std::move(formName));
  if (FormWindow* window = windowNamed(fixedSizeForms_.back())) window->keepSize();
}

void FormWindows::formOpened(host::Form& form) {
  const FormContext context{&engine_, &form, host::nativePathOf(form.fileName(), {}).parent_path(),
                            settings_.twipsPerImagePixel, [this] {
                              // Focus set inside an inactive top-level window takes effect only
                              // once that window is active, hence this order.
                              area_.window()->activateWindow();
                              focusActiveForm();
                            }};
  auto* window = new FormWindow(context, settings_.pressMilliseconds);
  // setStyle takes no ownership, so frameStyle_ must outlive the windows that use it.
  window->setStyle(frameStyle_.get());
  window->setCloseRequest(closeRequest_);
  windows_[&form] = window;
  followingEngine_ = true;
  area_.addSubWindow(window);
  // As findForm does, names match whatever their letter case.
  if (std::any_of(fixedSizeForms_.begin(), fixedSizeForms_.end(), [&](const std::string& name) {
        return host::equalsIgnoringCase(host::text(name), host::text(form.name()));
      })) {
    window->keepSize();
  }
  // Comes after addSubWindow, because the scroll offset is read from the window's area: with the
  // area scrolled by 40 pixels, a form at x 100 is placed at 60. Comes after keepSize too, which
  // fixes the size the window has at that moment; this replaces it with the engine's.
  window->syncWithForm();
  window->show();
  followingEngine_ = false;
}

void FormWindows::formClosing(host::Form& form) {
  FormWindow* window = windowOf(form);
  if (window == nullptr) return;
  // From here on, notices about this form find no window and do nothing.
  windows_.erase(&form);
  followingEngine_ = true;
  // The form goes once this returns; its widgets must not draw it again.
  window->hide();
  area_.removeSubWindow(window);
  followingEngine_ = false;
  // removeSubWindow leaves the window alive and without a parent. Deletion waits for the event
  // loop, since the form may be closing from within one of this window's own event handlers.
  window->deleteLater();
}

void FormWindows::activeFormChanged(host::Form* /*active*/) {
  focusActiveForm();
  // Every page is told, since the form that lost its active state must drop its caret just as the
  // new one shows its own.
  for (const auto& [form, window] : windows_) window->page().focusChanged();
}

void FormWindows::focusActiveForm() {
  const std::shared_ptr<host::Form> active = engine_.activeForm();
  FormWindow* window = active ? windowOf(*active) : nullptr;
  followingEngine_ = true;
  // With no active form this passes null, which leaves no window active.
  area_.setActiveSubWindow(window);
  if (window != nullptr) window->keyTarget().setFocus(Qt::OtherFocusReason);
  followingEngine_ = false;
}

void FormWindows::personActivated(QMdiSubWindow* window) {
  // The signal also comes with null, when no window is active any longer.
  if (followingEngine_ || window == nullptr) return;
  const auto* formWindow = dynamic_cast<FormWindow*>(window);
  if (formWindow == nullptr || engine_.activeForm().get() == &formWindow->form()) return;
  engine_.userActivate(formWindow->form());
}

void FormWindows::formChanged(host::Form& form) {
  if (FormWindow* window = windowOf(form)) window->syncWithForm();
}

void FormWindows::objectChanged(host::Form& form, host::UiObject& object) {
  if (FormWindow* window = windowOf(form)) window->page().objectChanged(object);
}

void FormWindows::fieldChanged(host::Form& form, host::UiObject& field) {
  if (FormWindow* window = windowOf(form)) window->page().fieldChanged(field);
}

void FormWindows::marksChanged(host::Form& form, host::UiObject& field) {
  if (FormWindow* window = windowOf(form)) window->page().marksChanged(field);
}

void FormWindows::focusChanged(host::Form& form) {
  if (FormWindow* window = windowOf(form)) window->page().focusChanged();
}

}  // namespace lexivet::gui
