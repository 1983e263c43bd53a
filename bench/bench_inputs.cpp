#include "bench_inputs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "check/delimiters.h"
#include "tests/unit/temp_dir.h"

namespace lexivet::bench {

namespace {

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

std::vector<host::Text> tokensOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto text = host::fromUtf8(bytes.str());
  if (!text) return {};
  // Every token, repeats included, as the word list builder cuts them.
  std::vector<host::Text> tokens;
  for (host::Text& piece : host::breakapart(*text, check::delimiters())) {
    if (!host::isBlank(piece)) tokens.push_back(std::move(piece));
  }
  return tokens;
}

const std::filesystem::path& scratchDirectory() {
  static const testing::TempDir scratch;
  return scratch.path();
}

}  // namespace lexivet::bench
