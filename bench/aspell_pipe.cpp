#include "aspell_pipe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace lexivet::bench {

AspellPipe::AspellPipe(const std::filesystem::path& master) {
  int in[2];
  int out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  // A child that dies must not take this program with it on the next write.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string masterOption = "--master=" + master.string();
  child_ = fork();
  if (child_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execlp("aspell", "aspell", "-a", masterOption.c_str(), "--encoding=utf-8",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (child_ < 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  toAspell_ = fdopen(in[1], "w");
  fromAspell_ = fdopen(out[0], "r");
  std::string banner;  // the version line Aspell greets with, "@(#) ..."
  ok_ = toAspell_ != nullptr && fromAspell_ != nullptr && readLine(banner) &&
        banner.starts_with("@(#)");
}

AspellPipe::~AspellPipe() {
  if (toAspell_ != nullptr) std::fclose(toAspell_);
  if (fromAspell_ != nullptr) std::fclose(fromAspell_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}

bool AspellPipe::readLine(std::string& line) {
  line.clear();
  for (int c; (c = std::fgetc(fromAspell_)) != EOF;) {
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return false;
}

std::vector<host::Text> AspellPipe::suggest(const host::Text& word) {
  if (!ok_) return {};
  // The caret makes the line data whatever character it starts with.
  if (std::fprintf(toAspell_, "^%s\n", host::toUtf8(word).c_str()) < 0 ||
      std::fflush(toAspell_) != 0) {
    ok_ = false;
    return {};
  }
  // One answer line per word Aspell finds on the line, then a blank one; the first counts.
  // "& WORD COUNT OFFSET: s1, s2, ..." has suggestions, "# WORD OFFSET" none, "*" is listed.
  std::vector<host::Text> out;
  bool answered = false;
  std::string line;
  while (true) {
    if (!readLine(line)) {
      ok_ = false;
      return {};
    }
    if (line.empty()) break;
    if (answered) continue;
    answered = true;
    if (line.front() != '&') continue;
    const std::size_t colon = line.find(": ");
    for (std::size_t at = colon == std::string::npos ? line.size() : colon + 2; at < line.size();) {
      const std::size_t comma = std::min(line.find(", ", at), line.size());
      out.push_back(host::text(line.substr(at, comma - at)));
      at = comma + 2;
    }
  }
  return out;
}

}  // namespace lexivet::bench
