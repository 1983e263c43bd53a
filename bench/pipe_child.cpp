/*
 * Forks a command onto two pipes and trades lines with it through stdio streams. The constructor
 * takes the greeting with the same readLine that ask uses for answers, and ok_ keeps the outcome.
 * Once a write fails or the child's output ends, ask clears ok_ and later calls return false at
 * once.
 */
#include "pipe_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace lexivet::bench {

PipeChild::PipeChild(const std::vector<std::string>& command) {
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
  std::vector<std::string> owned = command;
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // Left open in the child, in[1] would keep it from seeing the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execvp(argv[0], argv.data());
    // A failed exec reaches the parent as end of file where the banner should be.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (child_ < 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  toChild_ = fdopen(in[1], "w");
  fromChild_ = fdopen(out[0], "r");
  std::string banner;  // "@(#) International Ispell Version ..."
  ok_ = toChild_ != nullptr && fromChild_ != nullptr && readLine(banner) &&
        banner.starts_with("@(#)");
}

PipeChild::~PipeChild() {
  // The end of its input lets the child finish, so this comes before waitpid.
  if (toChild_ != nullptr) std::fclose(toChild_);
  if (fromChild_ != nullptr) std::fclose(fromChild_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}

bool PipeChild::readLine(std::string& line) {
  line.clear();
  for (int c; (c = std::fgetc(fromChild_)) != EOF;) {
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return false;
}

bool PipeChild::ask(const std::string& line, std::vector<std::string>& answers) {
  answers.clear();
  if (!ok_) return false;
  // Unflushed, the line could stay in the buffer while readLine waits for its answer.
  if (std::fprintf(toChild_, "%s\n", line.c_str()) < 0 || std::fflush(toChild_) != 0) {
    ok_ = false;
    return false;
  }
  std::string answer;
  while (readLine(answer)) {
    if (answer.empty()) return true;
    answers.push_back(answer);
  }
  ok_ = false;
  return false;
}

}  // namespace lexivet::bench
