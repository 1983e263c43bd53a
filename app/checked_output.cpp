/*
 * Collects characters in a string and writes them to the descriptor in blocks, or at each newline
 * on a terminal. Characters come in through xsputn, directly or by way of overflow, and leave only
 * through flushAll, which sync calls too. No destructor flushes, so the owner must flush before
 * the object goes.
 */
#include "app/checked_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lexivet::cli {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

}  // namespace

CheckedOutput::CheckedOutput(int fd, bool closed)
    : fd_(fd), closed_(closed), lineByLine_(!closed && ::isatty(fd) == 1) {
  buffer_.reserve(kBlock);
}

bool CheckedOutput::flushAll() {
  // Checked before any write, since the number of a closed descriptor can since have been given to
  // another file. With nothing buffered, no failure is recorded.
  if (failure_ == 0 && !buffer_.empty() && closed_) failure_ = EBADF;
  std::size_t at = 0;
  while (at < buffer_.size() && failure_ == 0) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + at, buffer_.size() - at);
    if (wrote > 0) {
      // A short write is continued: 65536 bytes asked and 4096 taken leave the next write to start
      // at 4096.
      at += static_cast<std::size_t>(wrote);
    } else if (wrote == 0 || errno != EINTR) {
      failure_ = wrote == 0 ? EIO : errno;
    }
  }
  // Emptied after a failure too: the unwritten bytes are dropped, and the kept failure makes later
  // calls return false.
  buffer_.clear();
  return failure_ == 0;
}

std::streamsize CheckedOutput::xsputn(const char* bytes, std::streamsize count) {
  if (failure_ != 0) return 0;
  const auto size = static_cast<std::size_t>(count);
  buffer_.append(bytes, size);
  const bool lineEnded = lineByLine_ && std::memchr(bytes, '\n', size) != nullptr;
  if ((buffer_.size() >= kBlock || lineEnded) && !flushAll()) return 0;
  return count;
}

// With no put area, every character written comes here.
CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return flushAll() ? traits_type::not_eof(c) : traits_type::eof();
  }
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

int CheckedOutput::sync() {
  return flushAll() ? 0 : -1;
}

}  // namespace lexivet::cli
