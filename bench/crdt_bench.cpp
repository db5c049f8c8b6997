// The collaborative document under the workloads of bench/yjs_bench.mjs,
// which runs the same ones with yjs:
//   insert:       100,000 inserts of 200-byte values across 30 maps, 1,000 transactions
//   encode:       the whole state of that document as one update
//   apply_state:  that update applied to a fresh document
//   apply_remote: 10,000 small remote updates applied one by one
// BM_PeakMemory runs the four once, first, and reports the process's peak
// resident size (compare with `node bench/yjs_bench.mjs memory`).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "tolvarine/crdt/document.hpp"

using namespace tolvarine::crdt;

namespace {

constexpr int kMaps = 30, kTransactions = 1000, kPerTransaction = 100, kRemote = 10000;

std::vector<std::string> map_names() {
  std::vector<std::string> names;
  for (int i = 0; i < kMaps; ++i) names.push_back("map_" + std::to_string(i));
  return names;
}

void fill(Doc& doc) {
  auto names = map_names();
  std::vector<MapRef> maps;
  for (const auto& n : names) maps.push_back(doc.get_or_create_map(n));
  Bytes value(200);
  int n = 0;
  for (int t = 0; t < kTransactions; ++t) {
    auto txn = doc.write();
    for (int i = 0; i < kPerTransaction; ++i, ++n) {
      value[0] = static_cast<std::uint8_t>(n);
      value[1] = static_cast<std::uint8_t>(n >> 8);
      maps[n % kMaps].insert(txn, "record-" + std::to_string(n), Value::bytes(value));
    }
  }
}

std::vector<Bytes> remote_updates() {
  Doc remote(424242);
  auto m = remote.get_or_create_map("strokes_map");
  std::vector<Bytes> updates;
  remote.observe_updates(
      [&](std::span<const std::uint8_t> u, const auto&) { updates.emplace_back(u.begin(), u.end()); });
  for (int i = 0; i < kRemote; ++i) {
    auto txn = remote.write();
    m.insert(txn, "stroke-" + std::to_string(i % 1000), Value::bytes(Bytes(16, static_cast<std::uint8_t>(i))));
  }
  return updates;
}

void apply_all(Doc& doc, const std::vector<Bytes>& updates) {
  for (const auto& u : updates) {
    if (!doc.apply_update_v1(u, "remote")) std::abort();
  }
}

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_PeakMemory(benchmark::State& state) {
  long before = peak_rss_kb();
  for (auto _ : state) {
    Doc doc(1);
    fill(doc);
    Bytes update = doc.read().encode_state_as_update_v1();
    Doc fresh(2);
    if (!fresh.apply_update_v1(update)) std::abort();
    auto updates = remote_updates();
    Doc target(3);
    apply_all(target, updates);
  }
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["peak_rss_kb"] = static_cast<double>(peak_rss_kb());
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Insert(benchmark::State& state) {
  for (auto _ : state) {
    Doc doc(1);
    fill(doc);
    benchmark::DoNotOptimize(doc.client_id());
  }
}
BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond);

void BM_EncodeState(benchmark::State& state) {
  Doc doc(1);
  fill(doc);
  for (auto _ : state) benchmark::DoNotOptimize(doc.read().encode_state_as_update_v1());
}
BENCHMARK(BM_EncodeState)->Unit(benchmark::kMillisecond);

void BM_ApplyState(benchmark::State& state) {
  Doc doc(1);
  fill(doc);
  Bytes update = doc.read().encode_state_as_update_v1();
  for (auto _ : state) {
    Doc fresh(2);
    if (!fresh.apply_update_v1(update)) std::abort();
  }
}
BENCHMARK(BM_ApplyState)->Unit(benchmark::kMillisecond);

void BM_ApplyRemoteUpdates(benchmark::State& state) {
  auto updates = remote_updates();
  for (auto _ : state) {
    Doc doc(3);
    apply_all(doc, updates);
  }
}
BENCHMARK(BM_ApplyRemoteUpdates)->Unit(benchmark::kMillisecond);

}  // namespace
