// The misspelt words given suggestions in turn, one an iteration, for as long as a benchmark
// runs: by a dictionary set or by a suggester alone.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <span>

#include "host/text.h"

namespace lexivet::bench {

template <typename Suggesting>
void suggestInTurn(benchmark::State& state, Suggesting& suggesting,
                   std::span<const host::Text> misspelt) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(suggesting.suggest(misspelt[i]));
    i = (i + 1) % misspelt.size();
  }
}

}  // namespace lexivet::bench
