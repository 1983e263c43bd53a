// A benchmark's checker session; the benchmark is skipped, with the reason, when it cannot start.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "checker_session.h"

namespace lexivet::bench {

inline std::unique_ptr<CheckerSession> startChecker(benchmark::State& state) {
  std::string error;
  auto session = CheckerSession::start(error);
  if (!session) state.SkipWithError(error.c_str());
  return session;
}

}  // namespace lexivet::bench
