// Loading an annotation file stored as JSON: about 20 MB of records of every
// common kind, read in one pass through load_sidecar (every binary layout is
// tried and fails first, as in real use).
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>

#include "tolvarine/core/sidecar/json.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace {

using namespace tolvarine::core;

// Writes the shortest digits that read back as the same float, such as 0.5. to_chars adds no
// terminating null, so the string must be cut at the returned end.
std::string number(float v) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

// Built on the first call and kept for the whole run, so both benchmarks parse the same text and
// views into it stay valid.
const std::string& large_text() {
  static const std::string text = [] {
    // The fixed seed repeats the same coordinates on each run, which keeps timings comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto point = [&] {
      std::string xy = "[";
      xy += number(unit(rng));
      xy += ',';
      xy += number(unit(rng));
      xy += ']';
      return xy;
    };
    std::string s = "{\"pdf_path\":\"/home/ada/scores/sonata.pdf\",\"strokes\":{";
    for (int i = 0; i < 12000; ++i) {
      // A comma goes before every entry but the first, since JSON allows no trailing one.
      if (i) s += ',';
      // Starting from a 12-digit number keeps every id the same length: i = 11999 gives
      // 100000011999.
      const std::string id = "stroke-0190a1b2-c3d4-7e5f-8a9b-" + std::to_string(100000000000 + i);
      s += "\"" + id + "\":{\"id\":\"" + id + "\",\"author\":\"Ada\",\"page_index\":" + std::to_string(i % 40) +
           ",\"points\":[";
      // Most of the text comes from here: 12000 strokes of 60 points make 720,000 pairs.
      for (int p = 0; p < 60; ++p) {
        if (p) s += ',';
        s += point();
      }
      s += "],\"color\":[20,30,200,255],\"thickness\":2.5}";
    }
    s += "},\"texts\":{},\"barres\":{},\"comments\":{},\"audios\":{},\"zelk_stamps\":{";
    for (int i = 0; i < 20000; ++i) {
      if (i) s += ',';
      const std::string id = "zelk-" + std::to_string(i);
      // Stamps are arrays, with fields told apart by position, unlike the keyed stroke and mask
      // objects.
      s += "\"" + id + "\":[\"" + id + "\",\"Ada\",3," + point() + ",\"M\",[0,0,0,255],20.0]";
    }
    s += "},\"masks\":{";
    for (int i = 0; i < 5000; ++i) {
      if (i) s += ',';
      const std::string id = "mask-" + std::to_string(i);
      s += "\"" + id + "\":{\"id\":\"" + id +
           "\",\"author\":\"Ada\",\"page_index\":2,\"shape\":\"Box\",\"start\":" + point() + ",\"end\":" + point() +
           ",\"style\":\"Ivory\",\"flash_ms\":null,\"created_at\":1700000000000}";
    }
    s += "},\"score_map\":\"\"}";
    return s;
  }();
  return text;
}

void BM_LoadJsonSidecar(benchmark::State& st) {
  // Fetched before the loop, so building the text is not timed.
  const std::string& text = large_text();
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (auto _ : st) {
    auto state = load_sidecar(bytes);
    if (!state) st.SkipWithError("the JSON file did not load");
    benchmark::DoNotOptimize(state);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
  st.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadJsonSidecar)->Unit(benchmark::kMillisecond);

// Parses the same text without load_sidecar, so the gap to BM_LoadJsonSidecar shows what going
// through the loader costs.
void BM_ReadJsonOnly(benchmark::State& st) {
  const std::string& text = large_text();
  for (auto _ : st) {
    auto state = read_sidecar_json_text(text);
    benchmark::DoNotOptimize(state);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_ReadJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace
