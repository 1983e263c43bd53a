// Aspell's suggestions through its pipe interface (`aspell -a`), one word at a time, from a
// child process that stays up for the whole run.
#pragma once

#include <sys/types.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/text.h"

namespace lexivet::bench {

class AspellPipe {
 public:
  // Starts `aspell -a --master=MASTER --encoding=utf-8`; ok() tells whether it answered.
  explicit AspellPipe(const std::filesystem::path& master);
  ~AspellPipe();
  AspellPipe(const AspellPipe&) = delete;
  AspellPipe& operator=(const AspellPipe&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }

  // Aspell's suggestions for `word`, in its order; none for a word it lists or has nothing
  // near, and none once the child has gone (ok() then turns false).
  [[nodiscard]] std::vector<host::Text> suggest(const host::Text& word);

 private:
  bool readLine(std::string& line);

  pid_t child_ = -1;
  std::FILE* toAspell_ = nullptr;
  std::FILE* fromAspell_ = nullptr;
  bool ok_ = false;
};

}  // namespace lexivet::bench
