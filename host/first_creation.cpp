#include "host/first_creation.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/table_file.h"

namespace lexivet::host {

namespace {

constexpr std::string_view kTemporarySuffix = ".creating";
constexpr std::string_view kJournalSuffix = "-journal";

std::atomic<unsigned> temporaryCount{0};

// ".custom.db.": how the temporary files of a creation of `file` begin.
std::string temporaryPrefix(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".";
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The process that made a temporary file (or its journal), by its name; 0 when the name is not
// one of them.
pid_t creatorOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  if (name.ends_with(kJournalSuffix)) name.remove_suffix(kJournalSuffix.size());
  if (!name.ends_with(kTemporarySuffix)) return 0;
  name.remove_suffix(kTemporarySuffix.size());
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (ec != std::errc() || end == name.data() + name.size() || *end != '-') return 0;
  return pid;
}

}  // namespace

// A live creator's files stay, and so do those of a process that cannot be asked.
void sweepCreationLeftovers(const std::filesystem::path& file) {
  const std::string prefix = temporaryPrefix(file);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(file), ec)) {
    const pid_t pid = creatorOf(entry.path().filename().string(), prefix);
    if (pid <= 0 || pid == getpid()) continue;
    if (kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

namespace {

std::string causeOf(int error) {
  // In SQLite's words, as a full disk earlier in the creation is told.
  if (error == ENOSPC || error == EDQUOT) return "database or disk is full";
  return std::strerror(error);
}

}  // namespace

void pauseForCreationTest() {
  const char* value = std::getenv(kCreateDelayVariable);
  if (value == nullptr) return;
  const std::string_view digits(value);
  int milliseconds = 0;
  const auto [end, ec] =
      std::from_chars(digits.data(), digits.data() + digits.size(), milliseconds);
  if (ec != std::errc() || end != digits.data() + digits.size() || milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::optional<bool> holdsNoTable(sqlite3* db) {
  sqlite::Statement count(db, "SELECT count(*) FROM sqlite_master");
  if (!count.ok() || count.step() != SQLITE_ROW) return std::nullopt;
  return count.columnInt(0) == 0;
}

std::optional<bool> makeTableIfNone(sqlite::Connection& db, const std::vector<std::string>& columns,
                                    std::string_view key) {
  const auto none = holdsNoTable(db.get());
  if (!none) return std::nullopt;
  if (!*none) return false;
  pauseForCreationTest();
  if (!db.exec(createTableStatement(columns, key))) return std::nullopt;
  return true;
}

NewTableFile::NewTableFile(std::filesystem::path file) : file_(std::move(file)) {}

NewTableFile::~NewTableFile() {
  removeTemporary();
}

void NewTableFile::removeTemporary() {
  db_ = sqlite::Connection();
  if (temporary_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
  std::filesystem::remove(temporary_.string() + std::string(kJournalSuffix), ec);
  temporary_.clear();
}

Result<void> NewTableFile::open() {
  removeTemporary();
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return refused(ec.message());
  }
  sweepCreationLeftovers(file_);
  pauseForCreationTest();
  temporary_ = folderOf(file_) / (temporaryPrefix(file_) + std::to_string(getpid()) + "-" +
                                  std::to_string(temporaryCount++) + std::string(kTemporarySuffix));
  // One of an earlier process that had this number and was killed.
  std::filesystem::remove(temporary_, ec);
  auto opened = db_.open(temporary_, true);
  if (!opened) removeTemporary();
  return opened;
}

Result<NewTableFile::Placed> NewTableFile::place() {
  if (temporary_.empty()) return refused("the table was not made");
  pauseForCreationTest();
  // Closed, what it holds is on the disk: every transaction was committed in full.
  db_ = sqlite::Connection();
  // link(2) gives the name only when no file has it; where a file system has no hard links,
  // renameat2 with RENAME_NOREPLACE does the same.
  int error = 0;
  if (::link(temporary_.c_str(), file_.c_str()) != 0) {
    error = errno;
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS) {
      error =
          ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, file_.c_str(), RENAME_NOREPLACE) == 0
              ? 0
              : errno;
      // Moved to its name: nothing to remove.
      if (error == 0) temporary_.clear();
    }
  }
  removeTemporary();
  if (error == EEXIST) return Placed::NameTaken;
  if (error != 0) return refused(causeOf(error));
  // The new name as durable as the file.
  const int folder = ::open(folderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return Placed::Yes;
}

}  // namespace lexivet::host
