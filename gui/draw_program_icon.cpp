// lexivet-draw-icon DIR: writes the program's icon at each of its sizes as
// DIR/SIZExSIZE/apps/lexivet.png, the layout of an icon theme such as hicolor.
#include <QDir>
#include <QString>
#include <iostream>

#include "gui/program_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lexivet-draw-icon DIR\n";
    return 2;
  }
  for (int side : lexivet::gui::kProgramIconSizes) {
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
    if (!QDir().mkpath(folder) ||
        !lexivet::gui::programIconImage(side).save(folder + QStringLiteral("/lexivet.png"))) {
      std::cerr << "lexivet-draw-icon: cannot write " << folder.toStdString() << "/lexivet.png\n";
      return 1;
    }
  }
  return 0;
}
