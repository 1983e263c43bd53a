/*
 * Builds the Help menu and the two things it opens: a modeless list of the menu bar's commands
 * with their keys, and an About box. The list is one dialog made with the menu and owned by the
 * main window; each opening walks the menu bar again and rebuilds the tree. The About text joins
 * the program's version with the libraries' versions, while the dictionaries' lines are asked for
 * as the box opens. An event filter on the menu bar puts Help back at the end after another menu
 * is added.
 */
#include "gui/help_menu.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "host/library_versions.h"

namespace lexivet::gui {

namespace {

// A menu's text as it reads: without the mnemonic's marker, a doubled one kept as one.
QString withoutMnemonic(QString text) {
  // The doubled marker is parked as \x01 so that removing the single ones spares it: "Save &&
  // &Quit" becomes "Save & Quit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// An action with several shortcuts shows them all, parted by commas; one with none gives an empty
// text.
QString keysOf(const QAction& action) {
  QStringList keys;
  for (const QKeySequence& keySequence : action.shortcuts()) {
    keys.push_back(keySequence.toString(QKeySequence::NativeText));
  }
  return keys.join(QStringLiteral(", "));
}

// Separators are left out, and a submenu's commands hang under its own item, to whatever depth.
// Each item belongs to the one above it, so clearing the list frees them all.
void listMenu(const QMenu& menu, QTreeWidgetItem& into) {
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    auto* item = new QTreeWidgetItem(&into, {withoutMnemonic(action->text()), keysOf(*action)});
    if (const QMenu* sub = action->menu()) listMenu(*sub, *item);
  }
}

// The menus as they stand now, each with its commands and their keys.
void fillShortcuts(QTreeWidget& list, const QMenuBar& bar) {
  list.clear();
  for (const QAction* action : bar.actions()) {
    const QMenu* menu = action->menu();
    if (menu == nullptr) continue;
    auto* top = new QTreeWidgetItem(&list, {withoutMnemonic(action->text())});
    listMenu(*menu, *top);
  }
  list.expandAll();
  // Done after expanding, since folded rows would not count towards the width.
  list.resizeColumnToContents(0);
}

class ShortcutsDialog final : public QDialog {
 public:
  explicit ShortcutsDialog(QMainWindow& window) : QDialog(&window), window_(window) {
    setObjectName(QStringLiteral("shortcuts"));
    setWindowTitle(tr("Keyboard shortcuts"));
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("shortcutList"));
    list_->setHeaderLabels({tr("Command"), tr("Keys")});
    list_->setRootIsDecorated(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(420, 520);
  }

  // Read afresh each time, so that it shows the menus as they are.
  void showNow() {
    fillShortcuts(*list_, *window_.menuBar());
    show();
    // The dialog may already be open, and then show() alone does not bring it forward.
    raise();
    activateWindow();
  }

 private:
  QMainWindow& window_;
  QTreeWidget* list_;
};

// Moves the Help menu back to the end of the menu bar when another menu is added after it,
// once the bar has taken that one in.
class KeepLast final : public QObject {
 public:
  KeepLast(QMenuBar& bar, QAction& help) : QObject(&bar), bar_(bar), help_(&help) {
    bar.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &bar_ && event->type() == QEvent::ActionAdded && help_ != nullptr) {
      // Queued, because the event arrives while the bar is still adding the action. Adding Help
      // again raises the same event, but the call it queues finds Help last and stops, so this
      // does not go round. Two menus added at once queue two calls: the first moves Help, the
      // second has nothing to do.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (help_ == nullptr || bar_.actions().isEmpty() || bar_.actions().last() == help_)
              return;
            bar_.removeAction(help_);
            bar_.addAction(help_);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QMenuBar& bar_;
  // Becomes null if the Help menu is deleted first, so a queued call has to check it again when it
  // runs.
  QPointer<QAction> help_;
};

}  // namespace

QString aboutText(const std::vector<Library>& moreLibraries, const QStringList& dictionaries) {
  // qVersion() gives the Qt running now, which may differ from the one built against.
  std::vector<Library> libraries = {{QStringLiteral("Qt"), QString::fromLatin1(qVersion())}};
  for (const host::LibraryVersion& l : host::libraryVersions()) {
    libraries.push_back({QString::fromStdString(l.name), QString::fromStdString(l.version)});
  }
  libraries.insert(libraries.end(), moreLibraries.begin(), moreLibraries.end());
  QString text = QObject::tr(
                     "Lexivet %1\nA spelling checker for the data-entry forms of a "
                     "desktop-database host.\n\nLicence: MIT (the file LICENSE)\n\nLibraries:")
                     .arg(QStringLiteral(LEXIVET_VERSION));
  for (const Library& l : libraries) text += QStringLiteral("\n  %1 %2").arg(l.name, l.version);
  if (!dictionaries.isEmpty()) text += QObject::tr("\n\nDictionaries:");
  for (const QString& d : dictionaries) text += QStringLiteral("\n  ") + d;
  return text;
}

QMenu* addHelpMenu(QMainWindow& window, std::vector<Library> moreLibraries,
                   std::function<QStringList()> dictionaries) {
  QMenu* help = window.menuBar()->addMenu(QObject::tr("&Help"));
  help->setObjectName(QStringLiteral("help"));
  QAction* shortcuts = help->addAction(QObject::tr("&Keyboard shortcuts"));
  shortcuts->setObjectName(QStringLiteral("shortcuts"));
  auto* dialog = new ShortcutsDialog(window);
  QObject::connect(shortcuts, &QAction::triggered, dialog, &ShortcutsDialog::showNow);
  help->addSeparator();
  QAction* about = help->addAction(QObject::tr("&About Lexivet"));
  about->setObjectName(QStringLiteral("about"));
  // The window is the connection's context, so the captured reference is not used once the window
  // is gone.
  QObject::connect(
      about, &QAction::triggered, &window,
      [&window, libraries = std::move(moreLibraries), dictionaries = std::move(dictionaries)] {
        // An empty function is allowed and means no dictionary lines.
        const QStringList lines = dictionaries ? dictionaries() : QStringList();
        QMessageBox box(QMessageBox::NoIcon, QObject::tr("About Lexivet"), aboutText(libraries),
                        QMessageBox::Ok, &window);
        box.setIconPixmap(window.windowIcon().pixmap(64, 64));
        // Sixty languages do not fit on a screen: their lines scroll under Show Details.
        if (!lines.isEmpty()) {
          box.setInformativeText(
              QObject::tr("Installed dictionaries: %1, their sources and licences under Show "
                          "Details.")
                  .arg(lines.size()));
          box.setDetailedText(lines.join(u'\n'));
        }
        box.exec();
      });
  new KeepLast(*window.menuBar(), *help->menuAction());
  return help;
}

}  // namespace lexivet::gui
