// lexivet: the desktop host. A main window with the forms of a workspace over their tables and
// the checker in the top-left corner of the forms' area.
#include <QApplication>
#include <QFont>
#include <QScreen>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "app/desktop_host.h"
#include "app/program_directories.h"
#include "app/team_option.h"
#include "dictionary/installed_languages.h"
#include "gui/first_paint.h"

namespace {

// The command line as typed, before it is turned into DesktopOptions. The initial values are the
// defaults, and `fullHeight` stays empty when the option is not given, so that the screen can be
// asked instead.
struct Arguments {
  std::string workspace;
  std::string checker = lexivet::app::defaultCheckerDirectory().string();
  std::string privateDirectory = lexivet::host::defaultPrivateDirectory().string();
  std::optional<int> fullHeight;
  std::string language;
  std::string team;
};

// Used for both parses in main, so that they accept the same options. The parser keeps references
// into `args`, which must outlive it.
void describe(CLI::App& cli, Arguments& args) {
  cli.set_version_flag("--version", "lexivet " LEXIVET_VERSION);
  cli.add_option("WORKSPACE", args.workspace,
                 "A folder of tables and form files (*.lxf); each of its forms opens, over its "
                 "table when it names one")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--checker", args.checker,
                 "The checker's own directory: its form file, images and dictionaries")
      ->capture_default_str();
  cli.add_option("--language", args.language,
                 "A language tag (lexivet-cli languages lists them): the checker opens with "
                 "that language's directory; not with --checker")
      ->excludes(cli.get_option("--checker"));
  cli.add_option("--private", args.privateDirectory,
                 "The host's private directory (:PRIV:), where the custom dictionary lives")
      ->capture_default_str();
  cli.add_option("--full-height", args.fullHeight,
                 "The FullHeight that the host reports (452, 572 and 740 give the checker's "
                 "compact layout); by default the height in pixels of the screen's available "
                 "area")
      ->check(CLI::Range(1, 1000000));
  lexivet::app::addTeamOption(cli, args.team);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string about = "lexivet: the desktop host with the Lexivet spelling checker";
  {
    // Help and the version need no display: answer them before Qt looks for one. Anything else
    // waits until Qt has taken its own options.
    CLI::App cli{about};
    // Receives the values of the trial parse. Apart from the language checked below they are
    // dropped, and the second parse fills a fresh set.
    Arguments ignored;
    describe(cli, ignored);
    try {
      cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
      return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
      return cli.exit(e);
    } catch (const CLI::ParseError&) {
    }
    // Neither does a language that is not there.
    std::string error;
    // This lookup is for its error alone; the directory is looked up again when the options are
    // built.
    if (!ignored.language.empty() &&
        !lexivet::dictionary::languageDirectory(lexivet::app::languagesFolder(), ignored.language,
                                                error)) {
      std::cerr << "lexivet: " << error << "\n";
      return 2;
    }
  }

  // Takes Qt's own options out of argc and argv, so the parse below sees just what is left. Had
  // this parse come first, an option such as -platform would be rejected as unknown.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lexivet"));
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));

  CLI::App cli{about};
  Arguments args;
  describe(cli, args);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  lexivet::app::DesktopOptions options;
  options.workspace = args.workspace;
  options.checkerDirectory = args.checker;
  options.languagesFolder = lexivet::app::languagesFolder();
  // Counts the option instead of comparing its value, because `args.checker` has a default: naming
  // the default directory outright still counts as naming it. The first workspace then keeps this
  // checker rather than its remembered language.
  options.checkerNamed = cli.count("--checker") > 0 || !args.language.empty();
  if (!args.language.empty()) {
    std::string error;
    // The language was found before Qt started. Should it be gone by now, the fallback is the
    // default checker directory, since --language cannot be combined with --checker.
    options.checkerDirectory =
        lexivet::dictionary::languageDirectory(options.languagesFolder, args.language, error)
            .value_or(args.checker);
  }
  options.privateDirectory = args.privateDirectory;
  options.team = lexivet::app::chosenTeam(args.team);
  // The argument of value_or() is evaluated even when a height was given, and it asks Qt for the
  // primary screen, so this has to come after the QApplication is made.
  options.fullHeight = args.fullHeight.value_or(lexivet::app::screenFullHeight());
  // Declared after `app`, so its windows are destroyed while the QApplication still exists, as Qt
  // requires of widgets.
  lexivet::app::DesktopHost desktop(options);
  // Gives the window its full size before start() opens the checker and the forms in it; it is
  // maximized after that. With no primary screen the window keeps its own size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    desktop.window().setGeometry(screen->availableGeometry());
  }
  // Has to come before start(), which shows the window.
  lexivet::gui::quitAtFirstPaintIfAsked(desktop.window());
  desktop.start();
  desktop.window().setWindowState(Qt::WindowMaximized);
  return QApplication::exec();
}
