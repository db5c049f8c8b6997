// read_notation of two twenty-page piano pieces engraved here, one by
// MuseScore 3 and one by LilyPond (score_reader/tests/data/long/): the time
// per page, and the most memory one reading holds at once, counted by the
// allocator below (bytes asked for and not yet given back).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "tolvarine/score_reader/scene/notation.hpp"

namespace {

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void note_allocation(std::int64_t bytes) {
  const std::int64_t now = g_live.fetch_add(bytes) + bytes;
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted_new(std::size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) throw std::bad_alloc();
  *static_cast<std::size_t*>(raw) = size;
  note_allocation(static_cast<std::int64_t>(size));
  return static_cast<char*>(raw) + kHeader;
}

void counted_delete(void* p) noexcept {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(static_cast<std::int64_t>(*static_cast<std::size_t*>(raw)));
  std::free(raw);
}

}  // namespace

void* operator new(std::size_t size) { return counted_new(size); }
void* operator new[](std::size_t size) { return counted_new(size); }
void operator delete(void* p) noexcept { counted_delete(p); }
void operator delete[](void* p) noexcept { counted_delete(p); }
void operator delete(void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_delete(p); }

namespace {

using namespace tolvarine::score_reader;

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/long/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void read_document(benchmark::State& state, const char* file) {
  const auto bytes = fixture(file);
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  const std::size_t pages = score->page_ids.size();
  std::int64_t peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    const std::int64_t before = g_live.load();
    g_peak.store(before);
    const auto start = std::chrono::steady_clock::now();
    NotationReading reading = read_notation(*score);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, g_peak.load() - before);
    if (!reading.complete()) {
      state.SkipWithError("a page could not be read");
      return;
    }
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages));
  state.counters["ms_per_page"] = 1e3 * seconds /
                                  (static_cast<double>(state.iterations()) * static_cast<double>(pages));
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(read_document, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_document, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);

}  // namespace
