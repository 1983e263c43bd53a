// Waits for what another program or the server does in its own time: `check` is asked at once,
// then again every `every` (zero: as fast as it answers) until it holds or `within` is over.
#pragma once

#include <chrono>
#include <thread>

namespace lexivet::testing {

template <class Check>
bool eventually(std::chrono::steady_clock::duration within,
                std::chrono::steady_clock::duration every, Check check) {
  for (const auto until = std::chrono::steady_clock::now() + within;
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(every)) {
    if (check()) return true;
  }
  return false;
}

}  // namespace lexivet::testing
