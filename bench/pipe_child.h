// A program that answers lines on its standard input, as an editor keeps its spell checker: a
// child process that stays up, written a line and read up to the empty line that ends the
// answers to it.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lexivet::bench {

class PipeChild {
 public:
  // Starts `command` (its program found in PATH) and reads the version line it greets with;
  // ok() tells whether it did.
  explicit PipeChild(const std::vector<std::string>& command);
  ~PipeChild();
  PipeChild(const PipeChild&) = delete;
  PipeChild& operator=(const PipeChild&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }

  // Writes `line` and reads its answers, up to and without the empty line; false once the
  // child has gone.
  bool ask(const std::string& line, std::vector<std::string>& answers);

 private:
  bool readLine(std::string& line);

  pid_t child_ = -1;
  std::FILE* toChild_ = nullptr;
  std::FILE* fromChild_ = nullptr;
  bool ok_ = false;
};

}  // namespace lexivet::bench
