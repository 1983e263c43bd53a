// Aspell's suggestions through its pipe interface (`aspell -a`), one word at a time, from a
// child process that stays up for the whole run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/text.h"
#include "pipe_child.h"

namespace lexivet::bench {

class AspellPipe {
 public:
  // Starts `aspell -a --master=MASTER --encoding=utf-8`; ok() tells whether it answered.
  explicit AspellPipe(const std::filesystem::path& master);

  [[nodiscard]] bool ok() const { return child_.ok(); }

  // Aspell's suggestions for `word`, in its order; none for a word it lists or has nothing
  // near, and none once the child has gone (ok() then turns false).
  [[nodiscard]] std::vector<host::Text> suggest(const host::Text& word);

 private:
  PipeChild child_;
  std::vector<std::string> answers_;
};

}  // namespace lexivet::bench
