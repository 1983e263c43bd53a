/*
 * Resolves the benchmarks' inputs from environment variables with built-in fallbacks, and cuts the
 * text into the tokens they look up. The path functions return a name without testing that
 * anything is there, so a missing file shows only when a caller opens it.
 */
#include "bench_inputs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dictionary/word_rules.h"
#include "host/temporary_directory.h"

namespace lexivet::bench {

namespace {

// A variable set to nothing counts as unset, so the fallback holds for it too.
std::filesystem::path fromEnvironment(const char* name, const std::filesystem::path& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::filesystem::path(value) : fallback;
}

}  // namespace

std::filesystem::path textFile() {
  return fromEnvironment("LEXIVET_BENCH_TEXT", {});
}

std::filesystem::path hunspellDictionary() {
  return fromEnvironment("LEXIVET_BENCH_HUNSPELL", {});
}

std::filesystem::path wordList() {
  return fromEnvironment("LEXIVET_BENCH_WORDS", "/usr/share/dict/american-english-large");
}

std::filesystem::path checkerDirectory() {
  return fromEnvironment("LEXIVET_BENCH_CHECKER", LEXIVET_CHECKER_DIR);
}

std::filesystem::path languageDirectory(const std::string& tag) {
  return std::filesystem::path(LEXIVET_LANGUAGES_DIR) / tag;
}

std::vector<host::Text> tokensOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An empty path is what textFile() gives when its variable is unset.
  if (file.empty() || !in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto text = host::fromUtf8(bytes.str());
  if (!text) return {};
  // Every word, repeats included, as the check's word rule cuts them.
  std::vector<host::Text> tokens;
  for (const dictionary::WordSpan& w : dictionary::cutWords(*text)) {
    tokens.push_back(text->substr(w.start, w.length));
  }
  return tokens;
}

const std::filesystem::path& scratchDirectory() {
  // Made on the first call and shared by all later callers in the process.
  static const host::TemporaryDirectory scratch("lexivet-bench");
  return scratch.path();
}

}  // namespace lexivet::bench
