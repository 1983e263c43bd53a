// lexivet: the desktop host. A main window with the forms of a workspace over their tables and
// the checker in the top-left corner of the forms' area.
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QScreen>

#include <CLI/CLI.hpp>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/checked_output.h"
#include "app/desktop_host.h"
#include "app/option_values.h"
#include "app/program_directories.h"
#include "app/qt_arguments.h"
#include "app/qt_start.h"
#include "app/standard_streams.h"
#include "app/team_option.h"
#include "app/usage_error.h"
#include "dictionary/installed_languages.h"
#include "gui/first_paint.h"
#include "host/sqlite_setup.h"

namespace {

// describe hands CLI11 references to these fields, so an Arguments must outlive the parse that
// fills it. An option that is not given leaves its initialiser in place: an empty language means
// that --language was not used, and an empty fullHeight leaves the value to the screen, which can
// be asked only once Qt runs.
struct Arguments {
  std::string workspace;
  std::string checker = lexivet::app::defaultCheckerDirectory().string();
  // checker holds a default from the start, so its value cannot tell a chosen directory from the
  // usual one. The callback on --checker sets this flag when the option is given.
  bool checkerNamed = false;  // by --checker
  std::string privateDirectory = lexivet::host::defaultPrivateDirectory().string();
  std::optional<int> fullHeight;
  std::string language;
  std::string team;
};

void describe(CLI::App& cli, Arguments& args) {
  cli.set_version_flag("--version", "lexivet " LEXIVET_VERSION);
  cli.add_option("WORKSPACE", args.workspace,
                 "A folder of tables and form files (*.lxf); each of its forms opens, over its "
                 "table when it names one")
      ->check(lexivet::cli::existingDirectory());
  cli.add_option("--checker", args.checker,
                 "The checker's own directory: its form file, images and dictionaries; by "
                 "default the language's that --language, LEXIVET_LANGUAGE or the locale names, "
                 "else American English's")
      ->type_name("DIR")
      ->capture_default_str()
      ->check(lexivet::cli::existingDirectory())
      ->each([&args](const std::string&) { args.checkerNamed = true; });
  // get_option looks the name up at once and throws when it is unknown, so --checker has to be
  // added before this option.
  cli.add_option("--language", args.language,
                 "A language tag (lexivet-cli languages lists them; de_DE, de-de and de name "
                 "de-DE): the checker opens with that language's directory; not with --checker")
      ->type_name("TAG")
      ->excludes(cli.get_option("--checker"));
  cli.add_option("--private", args.privateDirectory,
                 "The host's private directory (:PRIV:), where the custom dictionary lives")
      ->type_name("DIR")
      ->capture_default_str();
  cli.add_option("--full-height", args.fullHeight,
                 "The FullHeight that the host reports (452, 572 and 740 give the checker's "
                 "compact layout), 1 to 1000000; by default the height in pixels of the "
                 "screen's available area")
      ->type_name("N")
      ->check(lexivet::cli::wholeNumber(1, 1000000));
  lexivet::app::addTeamOption(cli, args.team);
}

// The checker's directory: --checker's, else the language's, else American English's. A
// --language that is not installed is a usage error; a LEXIVET_LANGUAGE, told, leaves it empty.
std::filesystem::path checkerDirectory(const Arguments& args) {
  // A named checker is returned before any language is looked up, so a wrong LEXIVET_LANGUAGE
  // cannot stop a run that gives --checker.
  if (args.checkerNamed) return args.checker;
  const lexivet::dictionary::LanguageChoice choice = lexivet::dictionary::chooseLanguage(
      lexivet::app::languagesFolder(), args.language, lexivet::dictionary::languageVariables());
  if (!choice.error.empty()) {
    if (!args.language.empty()) throw lexivet::cli::UsageError(choice.error);
    std::cerr << "lexivet: LEXIVET_LANGUAGE: " << choice.error << "\n";
    // The empty path is the sign of failure here, which answerBeforeQt turns into exit status 2.
    return {};
  }
  // An empty directory without an error is no failure: args.checker then still holds the default
  // directory.
  return choice.directory.empty() ? std::filesystem::path(args.checker) : choice.directory;
}

// Everything the command line asks that needs no display (help, the version, a mistake) is
// answered before Qt starts, Qt's own options left to it. The exit status when it is answered.
std::optional<int> answerBeforeQt(int argc, char** argv, Arguments& args,
                                  std::filesystem::path& checker) {
  // The order of these three matters: output needs to be told whether standard output was closed,
  // and through is built on output, so it must be destroyed before it.
  const lexivet::cli::StandardStreams streams = lexivet::cli::claimStandardStreams();
  lexivet::cli::CheckedOutput output(STDOUT_FILENO, streams.outputClosed);
  const lexivet::cli::OutputThrough through(output);
  CLI::App cli{"lexivet: the desktop host with the Lexivet spelling checker"};
  describe(cli, args);
  std::optional<int> status;
  try {
    // The filtered arguments are a list of their own; main passes its argc and argv on to
    // QApplication, which reads Qt's options from them.
    const std::vector<const char*> ours = lexivet::app::withoutQtOptions(argc, argv);
    cli.parse(static_cast<int>(ours.size()), ours.data());
    checker = checkerDirectory(args);
    if (checker.empty()) status = 2;
  } catch (const CLI::ParseError& e) {
    status = lexivet::cli::answerParseError(cli, e, "lexivet");
  }
  // A failed write goes before any status already set, so a help text that could not be written
  // does not end as a success.
  if (!output.flushAll()) {
    std::cerr << "lexivet: cannot write standard output: " << std::strerror(output.failure())
              << "\n";
    return 2;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  lexivet::host::sqlite::configureForThisProgram();
  Arguments args;
  std::filesystem::path checker;
  // The test is whether a status is present, not whether it is zero: an answered request with
  // status 0 ends the program here as well.
  if (const std::optional<int> answered = answerBeforeQt(argc, argv, args, checker)) {
    return *answered;
  }

  // The optional lets the application be constructed while messages is in scope and still live
  // until main returns. Being declared before desktop, it is also destroyed after it, as widgets
  // must be gone before their QApplication.
  std::optional<QApplication> started;
  {
    const lexivet::app::QtStartMessages messages;
    started.emplace(argc, argv);
  }
  QApplication::setApplicationName(QStringLiteral("lexivet"));
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));

  lexivet::app::DesktopOptions options;
  options.workspace = args.workspace;
  options.checkerDirectory = checker;
  options.languagesFolder = lexivet::app::languagesFolder();
  // The environment's language is a default: a workspace's own choice goes before it.
  options.checkerNamed = args.checkerNamed || !args.language.empty();
  options.privateDirectory = args.privateDirectory;
  options.team = lexivet::app::chosenTeam(args.team);
  // value_or evaluates its argument even when --full-height is given, so this line has to stay
  // after QApplication is constructed. With --full-height 572 the screen's height is worked out
  // and then dropped for 572.
  options.fullHeight = args.fullHeight.value_or(lexivet::app::screenFullHeight());
  lexivet::app::DesktopHost desktop(options);
  // primaryScreen is null when there is no screen, and the window then keeps the geometry it has.
  // The size is set before start, which shows the window and opens the forms in it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    desktop.window().setGeometry(screen->availableGeometry());
  }
  // Asked for before start shows the window, so that the first paint cannot pass unnoticed.
  lexivet::gui::quitAtFirstPaintIfAsked(desktop.window());
  desktop.start();
  desktop.window().setWindowState(Qt::WindowMaximized);
  return QApplication::exec();
}
