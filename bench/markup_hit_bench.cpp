// The markup under the pointer on a page of 2,000 marks spread over every
// annotation kind: a pointer that misses them all (every layer decodes every
// record of the page) and one on the line the strokes and voice highlights
// share, found by the voice highlight layer.

#include <benchmark/benchmark.h>

#include "../core/tests/markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"

namespace {

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;

constexpr std::size_t kMarks = 2'000;

void run(benchmark::State& st, Point pointer) {
  crdt::Doc doc(1);
  write_markup_doc(markup_doc_fixtures::annotation_state(kMarks), doc);
  const MayHit anyone = [](std::string_view, std::string_view) { return true; };
  auto txn = doc.read();
  for (auto _ : st) benchmark::DoNotOptimize(hit_test_markup(pointer, 0, 1200, 1600, 1.5f, txn, anyone));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kMarks));
}

void BM_HitTestMarkupMiss(benchmark::State& st) { run(st, {0.9f, 0.9f}); }
BENCHMARK(BM_HitTestMarkupMiss)->Unit(benchmark::kMicrosecond);

void BM_HitTestMarkupOnLine(benchmark::State& st) { run(st, {0.2f, 0.3f}); }
BENCHMARK(BM_HitTestMarkupOnLine)->Unit(benchmark::kMicrosecond);

}  // namespace
