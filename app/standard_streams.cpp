#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lexivet::cli {

namespace {

// Whether `fd` was closed; if so it now holds /dev/null.
bool claimIfClosed(int fd, int mode) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  const int null = ::open("/dev/null", mode);
  // The lowest free number is taken, and every one below `fd` is open by now.
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
  return true;
}

}  // namespace

StandardStreams claimStandardStreams() {
  StandardStreams streams;
  streams.inputClosed = claimIfClosed(STDIN_FILENO, O_RDONLY);
  streams.outputClosed = claimIfClosed(STDOUT_FILENO, O_WRONLY);
  claimIfClosed(STDERR_FILENO, O_WRONLY);
  return streams;
}

}  // namespace lexivet::cli
