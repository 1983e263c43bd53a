// The Help menu: About (the program's version, its licence and the libraries it runs on) and
// the keyboard shortcuts, listed from the menus' own actions so that the list never goes stale.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace lexivet::gui {

struct Library {
  QString name;
  QString version;
};

// Adds the Help menu to the window's menu bar; it stays the last menu, whatever menus come
// after it. `moreLibraries` are those that only the caller knows of.
// `dictionaries` gives, when About opens, a line for each installed dictionary: its source and
// licence.
QMenu* addHelpMenu(QMainWindow& window, std::vector<Library> moreLibraries = {},
                   std::function<QStringList()> dictionaries = {});

// What the About box says: the version, the licence, every library with its version, and the
// dictionaries' lines (which the box shows under Show Details).
[[nodiscard]] QString aboutText(const std::vector<Library>& moreLibraries,
                                const QStringList& dictionaries = {});

}  // namespace lexivet::gui
