#include "host/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace lexivet::host {

namespace {

constexpr std::size_t kPage = 4096;

// No write crosses a page of the file: the page cache then holds it in single pages, and a
// reader that maps it is given the pages it touches, not the large runs of them that long
// writes make.
bool writeParts(int fd, std::initializer_list<std::span<const std::byte>> parts) {
  std::size_t offset = 0;
  for (std::span<const std::byte> part : parts) {
    while (!part.empty()) {
      const std::size_t size = std::min(part.size(), kPage - offset % kPage);
      const ssize_t written = ::write(fd, part.data(), size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      part = part.subspan(static_cast<std::size_t>(written));
      offset += static_cast<std::size_t>(written);
    }
  }
  return true;
}

}  // namespace

Result<void> writeWholeFile(const std::filesystem::path& file,
                            std::initializer_list<std::span<const std::byte>> parts) {
  const std::filesystem::path writing =
      file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()));
  std::error_code ec;
  const int fd = ::open(writing.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // Whole on disk before it takes its name: a crash must not leave a torn file under it.
  bool written = fd >= 0 && writeParts(fd, parts) && ::fsync(fd) == 0;
  int why = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    why = errno;
  }
  if (!written) {
    std::filesystem::remove(writing, ec);
    return refused("cannot write " + writing.string() + ": " + std::strerror(why));
  }
  std::filesystem::rename(writing, file, ec);
  if (ec) {
    const std::string cause = ec.message();
    std::filesystem::remove(writing, ec);
    return refused("cannot write " + file.string() + ": " + cause);
  }
  return {};
}

}  // namespace lexivet::host
