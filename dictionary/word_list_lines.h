// The lines of a word list file: one word a line, UTF-8, blanks around it ignored.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>

#include "host/text.h"

namespace lexivet::dictionary {

struct WordLineCounts {
  std::size_t blank = 0;
  std::size_t invalid = 0;  // not UTF-8, each reported
};

// Hands each line's word to `word`, trimmed and in NFC, in which every lookup compares. A line
// that is not UTF-8 goes to `diagnostics` ("FILE:LINE: not UTF-8 at column N, skipped").
void forEachWordLine(std::istream& in, const std::filesystem::path& file, std::ostream& diagnostics,
                     WordLineCounts& counts, const std::function<void(host::Text word)>& word);

}  // namespace lexivet::dictionary
