#include "bench_inputs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "check/delimiters.h"

namespace lexivet::bench {

namespace {

std::filesystem::path fromEnvironment(const char* name, const std::filesystem::path& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::filesystem::path(value) : fallback;
}

class Scratch {
 public:
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lexivet-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path path_;
};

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
  std::vector<host::Text> tokens;
  host::Text token;
  for (char32_t c : *text) {
    if (!check::isDelimiter(c)) {
      token.push_back(c);
      continue;
    }
    if (!host::isBlank(token)) tokens.push_back(token);
    token.clear();
  }
  if (!host::isBlank(token)) tokens.push_back(token);
  return tokens;
}

const std::filesystem::path& scratchDirectory() {
  static const Scratch scratch;
  return scratch.path_;
}

}  // namespace lexivet::bench
