// The failures the host reports while a scenario plays. Each is an error of the file unless the
// scenario looks at the status line that told it (expect status, status-has or messages): a
// file that printed an error never passes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/engine_listener.h"

namespace lexivet::scenario {

class ReportedFailures final : public host::EngineListener {
 public:
  struct Reported {
    std::size_t line;   // of the command that set it off
    std::string said;   // as standard error has it
    std::string shown;  // as the status line showed it
  };

  explicit ReportedFailures(const std::size_t& line) : line_(line) {}
  void failureReported(const host::Failure& failure) override;

  // The scenario has seen the status line say `status`: the failures it told are expected.
  void seen(const std::string& status);
  [[nodiscard]] const std::vector<Reported>& unseen() const { return unseen_; }

 private:
  const std::size_t& line_;
  std::vector<Reported> unseen_;
};

}  // namespace lexivet::scenario
