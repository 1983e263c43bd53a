#include "app/cli_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/cli_dictionaries.h"
#include "dictionary/text_stream_checker.h"

namespace lexivet::cli {

namespace {

struct CheckOptions {
  std::vector<std::string> files;
  CheckerLocation location;
  bool inputClosed = false;
};

constexpr std::size_t kChunk = 1 << 16;

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// The descriptor to read `name` (standard input for "-") from; -1, with errno, when there is
// none.
int openForReading(const std::string& name, bool inputClosed) {
  if (name != "-") return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (!inputClosed) return STDIN_FILENO;
  errno = EBADF;  // what reading the closed descriptor would have said
  return -1;
}

// Feeds one file (or standard input, for "-") to the checker; false on an error, reported
// unless it is standard output that failed (the caller reports that).
bool checkStream(const std::string& name, bool inputClosed,
                 dictionary::TextStreamChecker& checker) {
  const bool standardInput = name == "-";
  const std::string shown = standardInput ? "standard input" : name;
  const int fd = openForReading(name, inputClosed);
  if (fd < 0) {
    std::cerr << "lexivet-cli check: cannot read " << shown << ": " << std::strerror(errno) << "\n";
    return false;
  }
  const FileCloser closer{standardInput ? -1 : fd};
  checker.beginStream();
  std::string buffer(kChunk, '\0');
  // Once standard output has failed, the tool stops: nothing more it finds can be told.
  while (std::cout) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::cerr << "lexivet-cli check: cannot read " << shown << ": " << std::strerror(errno)
                << "\n";
      return false;
    }
    const bool ok = got == 0 ? checker.endStream()
                             : checker.feed(std::string_view(buffer.data(), std::size_t(got)));
    if (!ok) {
      const host::Utf8Error where = checker.where();
      std::cerr << "lexivet-cli check: " << shown << ":" << where.line << ":" << where.column
                << ": not valid UTF-8\n";
      return false;
    }
    if (got == 0) return true;
  }
  return false;
}

int check(CheckOptions options) {
  if (!useChosenLanguage(options.location, "lexivet-cli check")) return 2;
  ToolDictionaries tool(options.location);
  if (std::string unreachable; !tool.connect(unreachable)) {
    std::cerr << "lexivet-cli check: " << unreachable << "\n";
    return 2;
  }
  std::string error;
  if (!tool.open(error)) {
    std::cerr << "lexivet-cli check: " << error << "\n";
    return 2;
  }
  // One batch run is one action: the dictionaries are read once and trusted to its end.
  tool.tables().beginAction();
  dictionary::Dictionaries& dictionaries = tool.dictionaries();
  dictionary::TextStreamChecker checker(
      [&](const host::Text& word) { return dictionaries.isListed(word); },
      [&](const host::Text& word) { std::cout << host::toUtf8(word) << '\n'; });
  bool failed = false;
  const std::vector<std::string> stdinOnly{"-"};
  for (const std::string& file : options.files.empty() ? stdinOnly : options.files) {
    if (!checkStream(file, options.inputClosed, checker)) failed = true;
    if (!std::cout) break;
  }
  if (failed) return 2;
  return checker.unlistedCount() == 0 ? 0 : 1;
}

}  // namespace

void addCheckCommand(CLI::App& app, std::function<int()>& run, const StandardStreams& streams) {
  auto options = std::make_shared<CheckOptions>();
  options->inputClosed = streams.inputClosed;
  auto* command = app.add_subcommand(
      "check",
      "List each unlisted word of the files (standard input when none, or for -) once, in "
      "order of first occurrence. Exit 0: every word listed; 1: some not; 2: an error");
  command->add_option("FILE", options->files, "Text files, UTF-8");
  addCheckerOptions(*command, options->location);
  addLanguageOption(*command, options->location);
  command->callback([&run, options] { run = [options] { return check(*options); }; });
}

}  // namespace lexivet::cli
