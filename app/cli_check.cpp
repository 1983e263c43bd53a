#include "app/cli_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "dictionary/headless_checker.h"
#include "dictionary/text_stream_checker.h"
#include "host/host_path.h"

namespace lexivet::cli {

namespace {

struct CheckOptions {
  std::vector<std::string> files;
  CheckerLocation location;
};

constexpr std::size_t kChunk = 1 << 16;

// Unlisted words go out in blocks: a word a write would cost more than the lookups.
class WordOutput {
 public:
  ~WordOutput() { flush(); }
  void add(const host::Text& word) {
    buffer_ += host::toUtf8(word);
    buffer_ += '\n';
    if (buffer_.size() >= kChunk) flush();
  }
  void flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    std::fflush(stdout);
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// Feeds one file (or standard input, for "-") to the checker; false, reported, on an error.
bool checkStream(const std::string& name, dictionary::TextStreamChecker& checker) {
  const bool standardInput = name == "-";
  const std::string shown = standardInput ? "standard input" : name;
  const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::cerr << "lexivet-cli check: cannot read " << shown << ": " << std::strerror(errno) << "\n";
    return false;
  }
  const FileCloser closer{standardInput ? -1 : fd};
  checker.beginStream();
  std::string buffer(kChunk, '\0');
  for (;;) {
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
}

int check(const CheckOptions& options) {
  std::string error;
  auto session = dictionary::HeadlessChecker::start(options.location.checker,
                                                    options.location.privateDirectory, error);
  if (!session) {
    std::cerr << "lexivet-cli check: " << error << "\n";
    return 2;
  }
  // One batch run is one action: the dictionaries are read once and trusted to its end.
  session->host().tables().beginAction();
  WordOutput out;
  dictionary::TextStreamChecker checker(
      [&](const host::Text& word) { return session->isListed(word); },
      [&](const host::Text& word) { out.add(word); });
  bool failed = false;
  const std::vector<std::string> stdinOnly{"-"};
  for (const std::string& file : options.files.empty() ? stdinOnly : options.files) {
    if (!checkStream(file, checker)) failed = true;
  }
  out.flush();
  if (failed) return 2;
  return checker.unlistedCount() == 0 ? 0 : 1;
}

}  // namespace

std::filesystem::path CheckerLocation::customDictionary() const {
  return host::tableFileOf(U":PRIV:custom.db", privateDirectory);
}

void addCheckerOptions(CLI::App& command, CheckerLocation& location) {
  location.checker = LEXIVET_CHECKER_DIR;
  location.privateDirectory = host::defaultPrivateDirectory().string();
  command
      .add_option("--checker", location.checker,
                  "The checker's own directory: lexivet.lxf, words1.db and words2.db")
      ->capture_default_str();
  command
      .add_option("--private", location.privateDirectory,
                  "The private directory, which holds the custom dictionary custom.db")
      ->capture_default_str();
}

void addCheckCommand(CLI::App& app, std::function<int()>& run) {
  auto options = std::make_shared<CheckOptions>();
  auto* command = app.add_subcommand(
      "check",
      "List each unlisted word of the files (standard input when none, or for -) once, in "
      "order of first occurrence. Exit 0: every word listed; 1: some not; 2: an error");
  command->add_option("FILE", options->files, "Text files, UTF-8");
  addCheckerOptions(*command, options->location);
  command->callback([&run, options] { run = [options] { return check(*options); }; });
}

}  // namespace lexivet::cli
