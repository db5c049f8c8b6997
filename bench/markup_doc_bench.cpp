// The markup document's whole read and write over 20,000 records spread over
// the 26 annotation maps, and the per-frame crop read.

#include <benchmark/benchmark.h>

#include "../core/tests/markup/doc/support.hpp"

namespace {

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;

constexpr std::size_t kRecords = 20'000;

// The records are built on the first call and kept, so later calls hand back the same const object
// and the write and read benchmarks work on identical input.
const SidecarState& state() {
  static const SidecarState s = markup_doc_fixtures::annotation_state(kRecords);
  return s;
}

void BM_WriteMarkupDoc(benchmark::State& st) {
  for (auto _ : st) {
    // A new document for each iteration means every write fills an empty one instead of
    // overwriting the last pass's records; its construction and destruction are part of the
    // measured time.
    crdt::Doc doc(1);
    write_markup_doc(state(), doc);
    benchmark::DoNotOptimize(doc.client_id());
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kRecords));
}
BENCHMARK(BM_WriteMarkupDoc)->Unit(benchmark::kMillisecond);

void BM_ReadMarkupDoc(benchmark::State& st) {
  crdt::Doc doc(1);
  // Filled before the loop, so only reading is timed.
  write_markup_doc(state(), doc);
  for (auto _ : st) {
    SidecarState s = read_markup_doc(doc);
    benchmark::DoNotOptimize(s.strokes.size());
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kRecords));
}
BENCHMARK(BM_ReadMarkupDoc)->Unit(benchmark::kMillisecond);

void BM_FrameCropRead(benchmark::State& st) {
  crdt::Doc doc(1);
  write_markup_doc(state(), doc);
  auto map = doc.get_or_create_map(markup_maps::document_crop);
  {
    auto txn = doc.write();
    map.insert(txn, kCropKey, crdt::Value::bytes(document_crop_to_bytes({0.1f, 0.1f, 0.9f, 0.9f, 90})));
    txn.commit();
  }
  for (auto _ : st) benchmark::DoNotOptimize(current_document_crop(doc));
}
BENCHMARK(BM_FrameCropRead)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "tolvarine/core/markup/doc/hits.hpp"

namespace {

// A page with 2,000 piano stamps; the query misses them all, so every record is tested.
void BM_HitTestPage2000(benchmark::State& st) {
  crdt::Doc doc(1);
  auto map = doc.get_or_create_map(markup_maps::piano_stamps);
  {
    auto txn = doc.write();
    for (int i = 0; i < 2000; ++i) {
      PianoStampData s;
      s.id = "piano-" + std::to_string(i);
      s.author = "ana";
      // Lays the stamps out in 50 columns and 40 rows; the row uses integer division. Stamp 123
      // lands at (0.46, 0.05), and the last, 1999, at (0.98, 0.975), just short of the query point
      // (0.99, 0.999).
      s.pos = {static_cast<float>(i % 50) / 50.0f, static_cast<float>(i / 50) / 40.0f};
      s.size = 1;
      map.insert(txn, s.id, crdt::Value::bytes(to_record_bytes(s)));
    }
    txn.commit();
  }
  // One read transaction serves every iteration, so opening it is not timed.
  auto txn = doc.read();
  for (auto _ : st) benchmark::DoNotOptimize(find_piano_stamp_at(txn, 0.99f, 0.999f, 0, 800, 1000, 1, 2));
}
BENCHMARK(BM_HitTestPage2000)->Unit(benchmark::kMicrosecond);

}  // namespace
