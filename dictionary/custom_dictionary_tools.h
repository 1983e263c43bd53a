// The custom dictionary as the command-line tools keep it: words added, removed and listed
// straight in its table file, each command in one transaction, so that a database that is
// locked, read only or not a table is reported and left as it was.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

// Why `word` can never be a custom word, or nullopt when it can be: the check cuts text at the
// delimiters and skips blank tokens, so such a word would never be looked up.
[[nodiscard]] std::optional<std::string> whyNotACustomWord(host::TextView word);

class CustomDictionaryFile {
 public:
  // `lockWait`: how long to wait for another program (the desktop host) to finish a write.
  explicit CustomDictionaryFile(std::filesystem::path file,
                                std::chrono::milliseconds lockWait = std::chrono::seconds(2));

  // Each returns nullopt on success, else why nothing was changed. `changed` says for each
  // word, in order, whether it changed the dictionary (false: it was there already, or was not
  // there). `add` makes a missing dictionary; the others take it as empty.
  [[nodiscard]] std::optional<std::string> add(const std::vector<std::string>& words,
                                               std::vector<bool>& changed);
  [[nodiscard]] std::optional<std::string> remove(const std::vector<std::string>& words,
                                                  std::vector<bool>& changed);
  // Every word, in code point order.
  [[nodiscard]] std::optional<std::string> list(std::vector<std::string>& words);

 private:
  enum class Change { Insert, Delete };
  [[nodiscard]] std::optional<std::string> change(Change what,
                                                  const std::vector<std::string>& words,
                                                  std::vector<bool>& changed);

  std::filesystem::path file_;
  std::chrono::milliseconds lockWait_;
};

}  // namespace lexivet::dictionary
