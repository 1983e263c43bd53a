// How a host operation that went wrong is told: the operation, what it worked on, and why.
#pragma once

#include <functional>
#include <string>

namespace lexivet::host {

struct Failure {
  std::string operation;  // "open", "postrecord", "bringToTop", ...
  std::string subject;    // the table, path, form or object
  std::string cause;      // what went wrong, in words
  // The same in the words of the person at the desktop ("Customer number 1001 is already
  // used"), for the status line; the technical line still goes to standard error. Empty: the
  // status line shows the technical line.
  std::string plain = {};
};

// "open \tmp\words1: no such table" - the text that the status line shows.
[[nodiscard]] inline std::string describe(const Failure& failure) {
  std::string out = failure.operation;
  if (!failure.subject.empty()) out += " " + failure.subject;
  out += ": " + failure.cause;
  return out;
}

using FailureSink = std::function<void(const Failure&)>;

}  // namespace lexivet::host
