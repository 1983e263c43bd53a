// A stream on its way to a TextStreamChecker with the words the ignore rules pass over written
// as spaces, so that the checker never hands them on and every other word keeps its line and
// column. The rules look at the text up to the white space around a word, so the stream is
// held back up to its last white space.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/ignore_rules.h"
#include "dictionary/text_stream_checker.h"

namespace lexivet::dictionary {

class IgnoringStream {
 public:
  IgnoringStream(const IgnoreRules& rules, TextStreamChecker& checker)
      : rules_(rules), checker_(checker) {}

  // As TextStreamChecker's.
  void beginStream();
  [[nodiscard]] bool feed(std::string_view bytes);
  [[nodiscard]] bool endStream();

 private:
  [[nodiscard]] bool pass(std::string_view bytes);

  IgnoreRules rules_;
  TextStreamChecker& checker_;
  std::string held_;  // the stream since its last white space
  std::string blanked_;
};

}  // namespace lexivet::dictionary
