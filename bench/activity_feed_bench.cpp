// The activity feed over 200 recent scores, each with an annotation file of
// a dozen comments: a frame after the first (every file known to the cache,
// a stat of each, the lists built again), a search keystroke's frame, and
// the first frame (every file read and decoded).
//
//   build/release/bench/bench_activity_feed_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tolvarine/core/room/activity_feed.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace {

using namespace tolvarine::core;
namespace fs = std::filesystem;

struct Feed {
  fs::path root;
  std::vector<HistoryItem> items;
  std::map<std::string, std::vector<CommentData>> rooms;

  Feed() {
    root = fs::temp_directory_path() / ("activity_feed_bench_" + std::to_string(::getpid()));
    fs::create_directories(root);
    for (int n = 0; n < 200; ++n) {
      const fs::path pdf = root / ("Score " + std::to_string(n) + ".pdf");
      SidecarState s;
      for (int k = 0; k < 12; ++k) {
        CommentData c;
        c.id = "comment-" + std::to_string(n) + "-" + std::to_string(k);
        c.author = k % 3 ? "Ben" : "Ana";
        c.text = "Bar " + std::to_string(k) + ": listen to the **bass** here";
        c.timestamp = 1'700'000'000'000 + n * 1000 + k;
        s.comments.emplace(c.id, c);
        if (k == 5) s.private_comments.insert(c.id);
      }
      (void)save_sidecar(sidecar_path_for(pdf), s);
      HistoryItem item;
      item.id = pdf.string();
      item.last_accessed = 1'700'000'000 + n;
      items.push_back(item);
    }
  }
  ~Feed() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

const Feed& feed() {
  static const Feed f;
  return f;
}

HistoryConfig config_of(const Feed& f) {
  HistoryConfig config;
  config.items = f.items;
  config.room_comments_cache = f.rooms;
  return config;
}

// The feed's view as a screen keeps it, after its first frame.
struct ShownFeed {
  HistoryConfig config = config_of(feed());
  FeedQuery query;
  ActivityFeed view;
  ShownFeed() {
    query.username = "Ana";
    (void)view.view(config, query);
  }
};

// The screen's frame: the feed's view after the first frame.
void BM_FeedFrameAfterTheFirst(benchmark::State& state) {
  ShownFeed shown;
  for (auto _ : state) benchmark::DoNotOptimize(shown.view.view(shown.config, shown.query).threads.size());
  state.counters["files_read"] = static_cast<double>(shown.view.files().reads());
  state.counters["builds"] = static_cast<double>(shown.view.builds());
}
BENCHMARK(BM_FeedFrameAfterTheFirst)->Unit(benchmark::kMicrosecond);

// The lists made again over files the feed already holds: a room's cached
// comments changed between two frames.
void BM_FeedListsFromCachedFiles(benchmark::State& state) {
  ShownFeed shown;
  HistoryConfig changed = shown.config;
  changed.room_comments_cache["ROOM1"] = {};
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(shown.view.view(flip ? changed : shown.config, shown.query).threads.size());
  }
  state.counters["files_read"] = static_cast<double>(shown.view.files().reads());
  state.counters["builds"] = static_cast<double>(shown.view.builds());
}
BENCHMARK(BM_FeedListsFromCachedFiles)->Unit(benchmark::kMicrosecond);

// A search keystroke: the feed's view for a query one letter longer or
// shorter than the frame before's, over files the cache already holds.
void BM_FeedSearchKeystroke(benchmark::State& state) {
  ShownFeed shown;
  const std::string typed[] = {"b", "ba", "bas", "bass", "bas", "ba"};
  std::size_t k = 0;
  for (auto _ : state) {
    shown.query.search = typed[k++ % std::size(typed)];
    benchmark::DoNotOptimize(shown.view.view(shown.config, shown.query).threads.size());
  }
  state.counters["files_read"] = static_cast<double>(shown.view.files().reads());
}
BENCHMARK(BM_FeedSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The first frame: every file read and decoded.
void BM_FeedFirstFrame(benchmark::State& state) {
  const HistoryConfig config = config_of(feed());
  FeedQuery query;
  query.username = "Ana";
  for (auto _ : state) {
    ActivityFeed fresh;
    benchmark::DoNotOptimize(fresh.view(config, query).threads.size());
  }
}
BENCHMARK(BM_FeedFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
