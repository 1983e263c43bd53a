// Standard output for the tools, buffered, with every write checked: after the first failure
// nothing more is written, and its cause is kept for the tool's message.
#pragma once

#include <iostream>
#include <streambuf>
#include <string>

namespace lexivet::cli {

class CheckedOutput : public std::streambuf {
 public:
  // `closed`: the descriptor was closed at start-up, so every write fails as it would have.
  // A terminal gets each line as it ends, anything else blocks of output.
  CheckedOutput(int fd, bool closed);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // Writes out what is buffered; false once any write has failed.
  [[nodiscard]] bool flushAll();
  // The errno of the first failed write; 0 while none has failed.
  [[nodiscard]] int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  int fd_;
  bool closed_;
  bool lineByLine_;
  int failure_ = 0;
  std::string buffer_;
};

// std::cout written through `output` while it lives.
class OutputThrough {
 public:
  explicit OutputThrough(std::streambuf& output) : original_(std::cout.rdbuf(&output)) {}
  ~OutputThrough() { std::cout.rdbuf(original_); }
  OutputThrough(const OutputThrough&) = delete;
  OutputThrough& operator=(const OutputThrough&) = delete;

 private:
  std::streambuf* original_;
};

}  // namespace lexivet::cli
