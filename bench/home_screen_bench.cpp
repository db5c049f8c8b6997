// One headless frame of the home screen with a library of 10,000 scores:
// the grid lays out one page of 48 cards however large the library is (the
// "cards" counter reads the cards drawn in the last frame).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

void BM_HomeScreenFrameTenThousandScores(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-home-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    toolkit::HeadlessRunner runner({0, 0, 1400, 4000});
    program::Shell* shell = nullptr;
    runner.create([&](toolkit::CreationContext&) {
      core::LoadedSettings settings;
      settings.path = dir / "history.json";
      settings.config.tip_ledger_migrated = true;
      auto s = std::make_unique<program::Shell>(app::construct_app_state(std::move(settings)));
      shell = s.get();
      return std::unique_ptr<toolkit::App>(std::move(s));
    });
    runner.frame();
    auto& library = *app::record_of<library::LibraryState>(shell->state()).controller;
    const core::library::ScoreRecord model = library.manifest.scores.front();
    for (int i = 0; i < 10000; ++i) {
      core::library::ScoreRecord s = model;
      s.id = "bench-" + std::to_string(i);
      s.title = "Etude " + std::to_string(i + 1);
      s.composers = {"Composer " + std::to_string(i % 97)};
      s.sha256_hash = "none";  // no picture to make
      s.is_sample = false;
      library.manifest.scores.push_back(std::move(s));
    }
    core::library::mark_library_changed(library);
    // The library card's own scope, where the grid pages its cards (the
    // card opens on the recent scores).
    app::record_of<library::LibraryState>(shell->state()).screen.scope = client::library::LibraryScope::Library;
    for (int i = 0; i < 40; ++i) runner.frame();  // the sections have arrived
    for (auto _ : state) benchmark::DoNotOptimize(runner.frame());
    std::size_t cards = 0;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == "Info") ++cards;
    state.counters["cards"] = static_cast<double>(cards);
    app::record_of<library::LibraryState>(shell->state()).controller.reset();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_HomeScreenFrameTenThousandScores)->Unit(benchmark::kMicrosecond);

}  // namespace
