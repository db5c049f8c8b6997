// The program's start-up to its first frame, and one frame with nothing to
// do, both headless (the same frame code the window runs, without the GPU).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>

#include "tolvarine/client/app/creator.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

core::LoadedSettings fresh_settings() {
  core::LoadedSettings settings;
  settings.path = std::filesystem::temp_directory_path() / "tolvarine-bench-history.json";
  settings.config.tip_ledger_migrated = true;
  return settings;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    toolkit::HeadlessRunner runner;
    runner.create([](toolkit::CreationContext& c) {
      return std::unique_ptr<toolkit::App>(app::app_creator(c, fresh_settings(), {}));
    });
    benchmark::DoNotOptimize(runner.frame());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
  toolkit::HeadlessRunner runner;
  runner.create([](toolkit::CreationContext& c) {
    return std::unique_ptr<toolkit::App>(app::app_creator(c, fresh_settings(), {}));
  });
  runner.frame();
  for (auto _ : state) benchmark::DoNotOptimize(runner.frame());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
