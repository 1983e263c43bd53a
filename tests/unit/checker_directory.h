// A checker directory of a test's own: the form file as it ships and words1/words2 holding only
// the words the test gives, so that no test depends on the big shipped list.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checker/form_file_text.h"
#include "dictionary/word_lengths.h"
#include "host/host_path.h"
#include "host/table_engine.h"

namespace lexivet::testing {

inline void makeCheckerDirectory(const std::filesystem::path& dir,
                                 const std::vector<std::string>& words) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / std::string(checker::kCheckerFormFile), std::ios::binary)
      << checker::checkerFormFileText();
  std::vector<std::vector<host::Text>> shortWords;
  std::vector<std::vector<host::Text>> longWords;
  for (const std::string& word : words) {
    const host::Text w = host::text(word);
    (w.size() <= dictionary::kShortWordMax ? shortWords : longWords).push_back({w});
  }
  host::TableEngine tables(dir, {});
  tables.writeTable(host::hostPathOf(dir / "words1.db"), {"Word"}, shortWords, "Word", "create");
  tables.writeTable(host::hostPathOf(dir / "words2.db"), {"Word"}, longWords, "Word", "create");
}

}  // namespace lexivet::testing
