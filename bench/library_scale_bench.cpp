// A library of 10,000, 50,000 and 100,000 scores: each import's result
// (forScore, library archive, ZIP, watched folder) handed to the library's
// per-frame drain as its worker hands it, each holding as many new scores
// as the library holds, and a keystroke of the library's search.
// Measured: the whole merge, and the longest drain ("longest_frame_ms",
// the frame thread's longest stall, the one that hands the library to the
// saver included); the save written beside the frames is timed from that
// drain to its end ("save_ms"). A keystroke searched beside the frame: from
// the keystroke to its results ("keystroke_to_results_ms", the time), and
// the longest call on the frame's thread meanwhile. Targets: linear in the
// scores; no drain past 100 ms; a keystroke's results within 50 ms at
// 100,000 scores. Not run in CI.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

#include "../core/tests/library/worker/large_imports.hpp"
#include "tolvarine/base/channel.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace {

using namespace tolvarine::core::library;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tolvarine::core::library::large_imports;

void BM_ImportMerge(benchmark::State& state, const char* kind) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const fs::path root = fs::temp_directory_path() / ("library_scale_bench_" + std::to_string(::getpid()));
  const UserLibraryManifest library = library_of(n);
  double longest = 0, save = 0, last = 0;
  std::size_t frames = 0, added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
    c.manifest = library;
    auto [sender, receiver] = tolvarine::base::make_channel<LibraryRequest>();
    auto [results, from_worker] = tolvarine::base::make_channel<LibraryResult>();
    c.worker = LibraryWorkerLink{std::move(sender), std::move(from_worker), 1, {""}, {}};
    LibraryResult result = answer(kind, n);
    state.ResumeTiming();
    (void)results.send(std::move(result));
    added = 0;
    Clock::time_point handed{};
    // Until the merge is whole and the library handed to the saver (its
    // copy made over the last polls).
    for (bool first = true; first || !c.applying.empty() || c.dirty; first = false) {
      const auto start = Clock::now();
      const LibraryPollOutcome out = poll_library_results(c, Clock::now());
      const auto end = Clock::now();
      last = std::chrono::duration<double, std::milli>(end - start).count();
      longest = std::max(longest, last);
      added += out.added_score_ids.size();
      if (!out.error_texts.empty()) std::abort();
      ++frames;
      handed = end;
    }
    state.PauseTiming();
    if (added + n / 10 < n || c.dirty) std::abort();
    wait_for_library_saves(c);
    save = std::max(save, std::chrono::duration<double, std::milli>(Clock::now() - handed).count());
    if (!library_saved(c)) std::abort();
    c.worker.reset();
    state.ResumeTiming();
  }
  fs::remove_all(root);
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["added"] = static_cast<double>(added);
  state.counters["save_ms"] = save;
  state.counters["last_frame_ms"] = last;  // the one that hands the library over
  state.SetComplexityN(state.range(0));
}
// The three sizes, each merge timed once.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
}
BENCHMARK_CAPTURE(BM_ImportMerge, forscore, "forscore")->Apply(sizes);
BENCHMARK_CAPTURE(BM_ImportMerge, tvlib, "tvlib")->Apply(sizes);
BENCHMARK_CAPTURE(BM_ImportMerge, zip, "zip")->Apply(sizes);
BENCHMARK_CAPTURE(BM_ImportMerge, folder, "folder")->Apply(sizes);

// One keystroke in the library's search field: the score list through the
// cache the library keeps (made once, before the keystrokes), and the
// bookmark and setlist hits of the search results.
// What is typed, a keystroke at a time (the titles begin "Étude No. …").
constexpr const char* kTyped[] = {"é", "ét", "étu", "étud", "étude", "étude 1", "étude 12", "étude 12 chop"};

void BM_SearchKeystroke(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  UserLibraryManifest m = library_of(n);
  for (int s = 0; s < 20; ++s) {
    SetlistRecord set{"set_" + std::to_string(s), "Recital " + std::to_string(s), std::nullopt, {}, 1, 1};
    for (std::size_t i = 0; i < n; i += 97) set.items.push_back({m.scores[i].id, {}, {}, {}, 0});
    m.setlists.push_back(std::move(set));
  }
  ScoreSearchCache cache;
  LibraryQuery q;
  (void)search_scores(m.scores, q, false, LibrarySortKey::Title, cache, 1);
  std::size_t k = 0, found = 0;
  for (auto _ : state) {
    q.text = kTyped[k++ % 8];
    auto rows = search_scores(m.scores, q, false, LibrarySortKey::Title, cache, 1);
    auto bookmarks = search_library(m, q.text, LibrarySearchKind::Bookmarks, std::nullopt);
    auto setlists = search_library(m, q.text, LibrarySearchKind::Setlists, std::nullopt);
    found = std::max(found, rows.size() + bookmarks.size() + setlists.size());
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["most_found"] = static_cast<double>(found);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchKeystroke)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// A keystroke searched beside the frame over a library of n scores: the
// first question copies the library on the frame's thread (once per
// change, "listing_copy_ms", not in the time) and makes the search's cache
// beside it; each keystroke then asks and the frame asks again for the
// answer once woken.
void BM_SearchKeystrokeBesideTheFrame(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  LibraryController c;
  c.manifest = library_of(n);
  std::mutex mutex;
  std::condition_variable woken;
  bool ready = false;
  c.repaint = [&] {
    std::lock_guard lock(mutex);
    ready = true;
    woken.notify_all();
  };
  auto ask = [&](const LibraryQuery& q) {
    {
      std::lock_guard lock(mutex);
      ready = false;
    }
    double longest_call = 0;
    for (;;) {
      const auto start = Clock::now();
      c.slices_until = start + kSyncSlice;  // as each frame's poll sets it
      auto rows = search_library_scores_beside(c, q, false, LibrarySortKey::Title);
      longest_call = std::max(longest_call, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (rows) return std::pair(rows->size(), longest_call);
      std::unique_lock lock(mutex);
      woken.wait(lock, [&] { return ready; });
      ready = false;
    }
  };
  LibraryQuery q;
  q.text = "x";
  const double copy_ms = ask(q).second;  // the frame's call that made the copy
  std::size_t k = 0, found = 0;
  double longest_call = 0;
  for (auto _ : state) {
    q.text = kTyped[k++ % 8];
    const auto [rows, call] = ask(q);
    found = std::max(found, rows);
    longest_call = std::max(longest_call, call);
  }
  c.searcher->wait_idle();
  state.counters["most_found"] = static_cast<double>(found);
  state.counters["longest_frame_call_ms"] = longest_call;
  state.counters["listing_copy_ms"] = copy_ms;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchKeystrokeBesideTheFrame)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A copy of a library, as the saver and the searcher are handed.
void BM_LibraryCopy(benchmark::State& state) {
  const UserLibraryManifest m = library_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto copy = std::make_unique<UserLibraryManifest>(m);
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryCopy)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What the search results screen drew each frame before: every kind at
// once, the scores' hits made and dropped.
void BM_SearchAllKinds(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const UserLibraryManifest m = library_of(n);
  std::size_t k = 0;
  for (auto _ : state) {
    auto hits = search_library(m, kTyped[k++ % 8], LibrarySearchKind::All, std::nullopt);
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchAllKinds)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
