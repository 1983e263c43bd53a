#include "aspell_pipe.h"

namespace lexivet::bench {

AspellPipe::AspellPipe(const std::filesystem::path& master)
    : child_({"aspell", "-a", "--master=" + master.string(), "--encoding=utf-8"}) {}

std::vector<host::Text> AspellPipe::suggest(const host::Text& word) {
  // The caret makes the line data whatever character it starts with.
  if (!child_.ask("^" + host::toUtf8(word), answers_) || answers_.empty()) return {};
  // One answer line per word Aspell finds on the line; the first counts.
  // "& WORD COUNT OFFSET: s1, s2, ..." has suggestions, "# WORD OFFSET" none, "*" is listed.
  const std::string& line = answers_.front();
  std::vector<host::Text> out;
  if (line.empty() || line.front() != '&') return out;
  const std::size_t colon = line.find(": ");
  for (std::size_t at = colon == std::string::npos ? line.size() : colon + 2; at < line.size();) {
    const std::size_t comma = std::min(line.find(", ", at), line.size());
    out.push_back(host::text(line.substr(at, comma - at)));
    at = comma + 2;
  }
  return out;
}

}  // namespace lexivet::bench
