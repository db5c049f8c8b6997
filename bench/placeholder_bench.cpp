#include <benchmark/benchmark.h>
#include <string>

// Kept until module benchmarks exist: proves the benchmark wiring links.
static void BM_StringCopy(benchmark::State& state) {
  std::string s(1024, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(std::string(s));
}
BENCHMARK(BM_StringCopy);
