// A frame of the library screen over a library of 10,000 scores, headless
// (the same frame code the window runs, without the GPU): the whole frame,
// and the screen's own work in it beyond drawing (the folder tree, the
// groups and the mode counts, and the list of scores the table pages
// through), per mode; the home screen at rest and during an import.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/tests/library/worker/large_imports.hpp"
#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/settings/devices.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
namespace cl = core::library;
namespace fs = std::filesystem;

namespace {

struct PanelRig {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1400, 1000}};
  program::Shell* shell = nullptr;
  fs::path dir;
  explicit PanelRig(int scores = 10'000) {
    dir = fs::temp_directory_path() / ("tolvarine-library-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    core::LoadedSettings settings;
    settings.path = dir / "history.json";
    settings.config.tip_ledger_migrated = true;
    runner.create([&](toolkit::CreationContext& c) {
      const std::vector<std::string> args = {"tolvarine"};
      auto s = program::app_creator(c, settings, args);
      shell = s.get();
      return std::unique_ptr<toolkit::App>(std::move(s));
    });
    runner.frame();
    auto& lib = app::record_of<library::LibraryState>(shell->state());
    if (!lib.controller) return;
    auto& m = lib.controller->manifest;
    const cl::ScoreRecord model = m.scores.front();
    for (int i = 0; i < scores; ++i) {
      cl::ScoreRecord s = model;
      s.id = "bench-" + std::to_string(i);
      s.title = "Etude " + std::to_string(i + 1) + " in the old style";
      s.composers = {"Composer " + std::to_string(i % 200)};
      s.tags = {"tag" + std::to_string(i % 50), "tag" + std::to_string(i % 7)};
      s.genres = {"genre" + std::to_string(i % 12)};
      s.rating = static_cast<std::uint8_t>(i % 6);
      s.difficulty = static_cast<std::uint8_t>(i % 6);
      s.duration_seconds = 60 + i % 600;
      s.virtual_folder_path = "Folder " + std::to_string(i % 20) + "/Part " + std::to_string(i % 3);
      s.sha256_hash = std::to_string(i);
      if (i % 10 == 0) s.bookmarks.push_back({"bm" + std::to_string(i), "Coda", 1, {}, 0});
      m.scores.push_back(std::move(s));
    }
    cl::mark_library_changed(*lib.controller);
    runner.frame();
    runner.frame();
  }
  ~PanelRig() {
    app::record_of<library::LibraryState>(shell->state()).controller.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  library::LibraryChoices& choices() { return app::record_of<library::LibraryState>(shell->state()).screen.choices; }
};

// The whole frame of the screen in a mode (drawing included).
void BM_LibraryPanelFrame(benchmark::State& state) {
  PanelRig rig;
  if (!app::record_of<library::LibraryState>(rig.shell->state()).controller) state.SkipWithError("no library");
  // The library's own scope (the screen opens on the recent scores).
  app::record_of<library::LibraryState>(rig.shell->state()).screen.scope = library::LibraryScope::Library;
  rig.choices().mode = static_cast<library::LibraryMode>(state.range(0));
  if (rig.choices().mode == library::LibraryMode::Folders) rig.choices().selected_folder = "Folder 3";
  rig.runner.frame();
  for (auto _ : state) benchmark::DoNotOptimize(rig.runner.frame());
}
BENCHMARK(BM_LibraryPanelFrame)->Arg(0)->Arg(1)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// The texts typed into the search field, one keystroke at a time.
constexpr const char* kTyped[] = {"e", "et", "etu", "etud", "etude", "etude 1", "etude 12", "etude 12 in"};

// The search results at 10,000 and 100,000 scores: a frame after each
// keystroke (range 1), or frames while the text stays (range 0).
void BM_SearchResultsFrame(benchmark::State& state) {
  PanelRig rig(static_cast<int>(state.range(0)));
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  lib.screen.scope = library::LibraryScope::Library;
  std::size_t k = 0;
  lib.screen.search_text = kTyped[0];
  rig.runner.frame();
  for (auto _ : state) {
    if (state.range(1)) lib.screen.search_text = kTyped[k++ % 8];
    benchmark::DoNotOptimize(rig.runner.frame());
  }
}
BENCHMARK(BM_SearchResultsFrame)->ArgsProduct({{10'000, 100'000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The search results of a library of 10,000, 50,000 or 100,000 scores while the
// text is typed: from each keystroke to the first frame that lists its
// results (the time), and the longest frame meanwhile
// ("longest_frame_ms"). Over 20,000 scores the search runs beside the frame;
// the bookmark and setlist hits are found beside it too (range 1: 1), or
// on it (0, as for a small library).
void BM_SearchKeystrokeToResultsOnScreen(benchmark::State& state) {
  PanelRig rig(static_cast<int>(state.range(0)));
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  lib.screen.scope = library::LibraryScope::Library;
  if (!state.range(1)) rig.choices().list_beside_from = ~std::size_t{0};
  std::size_t k = 0;
  double longest = 0;
  auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rig.runner.frame());
    longest = std::max(longest,
                       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  auto listed = [&] {
    const auto& kept = rig.choices().listed;
    const auto& hits = rig.choices().listed_hits;
    return !kept.searching && kept.query.text == lib.screen.search_text && !hits.finding &&
           hits.text == lib.screen.search_text;
  };
  lib.screen.search_text = "x";
  do rig.runner.frame();
  while (!listed());
  for (auto _ : state) {
    lib.screen.search_text = kTyped[k++ % 8];
    do frame();
    while (!listed());
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_SearchKeystrokeToResultsOnScreen)
    ->ArgsProduct({{10'000, 50'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Whole frames of the library screen while a library of n scores takes an
// import of n more (a tenth already held) and saves it: the longest frame
// from the import's answer until the save is written and the screen lists
// the library as merged, the frames, and when the screen listed it
// ("listed_ms", from the answer). Over 20,000 scores the screen lists the
// library beside the frame (range 1: 1), or on it (0, as a small library).
void BM_ScreenFramesDuringAnImport(benchmark::State& state, const char* kind) {
  const auto n = static_cast<std::size_t>(state.range(0));
  PanelRig rig(0);
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  lib.screen.scope = library::LibraryScope::Library;
  if (!state.range(1)) rig.choices().list_beside_from = ~std::size_t{0};
  auto& c = *lib.controller;
  const cl::UserLibraryManifest library = cl::large_imports::library_of(n);
  double longest = 0;
  double listed_ms = 0;
  std::size_t frames = 0;
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    c.manifest = library;
    c.manifest.user_key = "local_default";
    cl::mark_library_changed(c);
    rig.runner.frame();
    rig.runner.frame();
    cl::wait_for_library_saves(c);
    do rig.runner.frame();
    while (!library::listing_is_current(lib));
    auto [sender, receiver] = base::make_channel<cl::LibraryRequest>();
    auto [results, from_worker] = base::make_channel<cl::LibraryResult>();
    c.worker = cl::LibraryWorkerLink{std::move(sender), std::move(from_worker), 1, {""}, {}};
    cl::LibraryResult answer = cl::large_imports::answer(kind, n);
    state.ResumeTiming();
    (void)results.send(std::move(answer));
    const auto sent = std::chrono::steady_clock::now();
    bool first = true;
    bool listed = false;
    do {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(rig.runner.frame());
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      longest = std::max(longest, times.back());
      ++frames;
      first = false;
      if (!listed && c.applying.empty() && library::listing_is_current(lib)) {
        listed = true;
        listed_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
      }
    } while (first || !c.applying.empty() || !cl::library_saved(c) || !listed);
    state.PauseTiming();
    c.worker.reset();
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  std::sort(times.begin(), times.end());
  state.counters["median_frame_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["listed_ms"] = listed_ms / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_ScreenFramesDuringAnImport, forscore, "forscore")
    ->ArgsProduct({{10'000, 50'000, 100'000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFramesDuringAnImport, zip, "zip")
    ->ArgsProduct({{10'000, 50'000, 100'000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The frames of the home screen over a library of n scores of the user's
// own (beside the samples) that nothing changes, for a user who plays the
// guitar: the library card's Library scope (range 1: 0), whose All Scores
// lists the samples that suit the guitar first, or its Recent scope (1),
// which before any score was opened shows those samples as tiles. The
// median and the longest frame ("median_ms", "worst_ms").
void BM_HomeScreenFramesAtRest(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  PanelRig rig(n);
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  rig.shell->state().history.config.instrument_profile = {core::InstrumentKind::Guitar};
  for (auto& s : lib.controller->manifest.scores)
    if (s.id.starts_with("bench-")) s.is_sample = false;
  cl::mark_library_changed(*lib.controller);
  // Until the Library scope lists the library as it is now (beside the
  // frame from 20,000 scores), then frames enough for the sections' reveal.
  lib.screen.scope = library::LibraryScope::Library;
  do rig.runner.frame();
  while (!library::listing_is_current(lib));
  if (state.range(1)) lib.screen.scope = library::LibraryScope::Recent;
  for (int i = 0; i < 60; ++i) rig.runner.frame();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rig.runner.frame());
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
}
BENCHMARK(BM_HomeScreenFramesAtRest)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// What the screen computes in a frame beyond drawing: the model (kept while
// the library is unchanged), the mode counts and the listed scores.
void BM_LibraryPanelWork(benchmark::State& state) {
  PanelRig rig;
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  auto& ch = rig.choices();
  ch.mode = static_cast<library::LibraryMode>(state.range(0));
  if (ch.mode == library::LibraryMode::Tags) ch.selected_tag = "tag3";
  for (auto _ : state) {
    const auto& model = library::panel_model(lib, ch);
    benchmark::DoNotOptimize(library::mode_counts(lib.controller->manifest, model));
    benchmark::DoNotOptimize(library::listed_scores(lib, ch));
  }
}
BENCHMARK(BM_LibraryPanelWork)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// The same when the library changed since the last frame: the model is
// made again.
void BM_LibraryPanelWorkAfterAChange(benchmark::State& state) {
  PanelRig rig;
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  auto& ch = rig.choices();
  for (auto _ : state) {
    ++lib.controller->listing_revision;
    const auto& model = library::panel_model(lib, ch);
    benchmark::DoNotOptimize(library::mode_counts(lib.controller->manifest, model));
    benchmark::DoNotOptimize(library::listed_scores(lib, ch));
  }
}
BENCHMARK(BM_LibraryPanelWorkAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The model alone when the library changed: the folder tree, the groups,
// the bookmark count and the index of the ids over 10,000 scores.
void BM_LibraryPanelModelAfterAChange(benchmark::State& state) {
  PanelRig rig;
  auto& lib = app::record_of<library::LibraryState>(rig.shell->state());
  if (!lib.controller) state.SkipWithError("no library");
  library::LibraryPanelModel model;
  std::uint64_t revision = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(library::panel_model(model, lib.controller->manifest, ++revision, std::nullopt));
}
BENCHMARK(BM_LibraryPanelModelAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The two heavy parts of the model, alone.
void BM_FolderTreeOf10000(benchmark::State& state) {
  PanelRig rig;
  const auto& m = app::record_of<library::LibraryState>(rig.shell->state()).controller->manifest;
  for (auto _ : state)
    benchmark::DoNotOptimize(cl::build_library_folder_tree(m.scores, m.watched_roots, m.virtual_folders));
}
BENCHMARK(BM_FolderTreeOf10000)->Unit(benchmark::kMillisecond);

void BM_GroupsOf10000(benchmark::State& state) {
  PanelRig rig;
  const auto& m = app::record_of<library::LibraryState>(rig.shell->state()).controller->manifest;
  for (auto _ : state) benchmark::DoNotOptimize(cl::collect_score_rows(m.scores, std::nullopt));
}
BENCHMARK(BM_GroupsOf10000)->Unit(benchmark::kMillisecond);

}  // namespace
