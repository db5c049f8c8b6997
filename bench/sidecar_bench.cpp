// Annotation file speed: loading and saving a large current-layout file, and
// the worst case of bytes that read under no layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace {

using namespace tolvarine::core;

// 10,000 strokes of 100 points, 200 audio notes of 200 KB and a 1.5 MB PDF:
// about 50 MB.
const SidecarState& large_state() {
  static const SidecarState state = [] {
    SidecarState s;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 10000; ++i) {
      StrokeData stroke;
      stroke.id = "stroke-0190a1b2-c3d4-7e5f-8a9b-" + std::to_string(100000000000 + i);
      stroke.author = "Ada";
      stroke.page_index = static_cast<std::uint16_t>(i % 40);
      stroke.thickness = 2.5f;
      for (int p = 0; p < 100; ++p) stroke.points.push_back({unit(rng), unit(rng)});
      s.strokes.emplace(stroke.id, std::move(stroke));
    }
    for (int i = 0; i < 200; ++i) {
      AudioData audio;
      audio.id = "audio-0190a1b2-c3d4-7e5f-8a9b-" + std::to_string(100000000000 + i);
      audio.author = "Ada";
      audio.wav_bytes.assign(200 * 1024, static_cast<std::uint8_t>(i));
      s.audios.emplace(audio.id, std::move(audio));
    }
    s.pdf_path = "/home/ada/scores/sonata.pdf";
    s.embedded_pdf = Bytes(1536 * 1024, 0x25);
    return s;
  }();
  return state;
}

const Bytes& large_file() {
  static const Bytes bytes = *encode_sidecar(large_state());
  return bytes;
}

void BM_LoadCurrent50MB(benchmark::State& st) {
  const Bytes& bytes = large_file();
  for (auto _ : st) {
    auto state = load_sidecar(bytes);
    if (!state || state->strokes.size() != 10000) st.SkipWithError("load failed");
    benchmark::DoNotOptimize(state);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadCurrent50MB)->Unit(benchmark::kMillisecond);

void BM_Encode50MB(benchmark::State& st) {
  const SidecarState& state = large_state();
  for (auto _ : st) {
    auto bytes = encode_sidecar(state);
    benchmark::DoNotOptimize(bytes);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * large_file().size()));
}
BENCHMARK(BM_Encode50MB)->Unit(benchmark::kMillisecond);

// Encode, write the part file, fsync, rename.
void BM_Save50MB(benchmark::State& st) {
  const SidecarState& state = large_state();
  const auto path = std::filesystem::temp_directory_path() / "tolvarine_sidecar_bench.zelk";
  for (auto _ : st) {
    if (!save_sidecar(path, state)) st.SkipWithError("save failed");
  }
  std::filesystem::remove(path);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * large_file().size()));
}
BENCHMARK(BM_Save50MB)->Unit(benchmark::kMillisecond);

// 20 MB that read under no layout. "Readable front": 20 MB of valid strokes
// followed by a `texts` count no input can hold, so every layout from version
// 1 on reads all strokes before it fails; "random": noise behind a zero tag.
Bytes no_layout_bytes(bool readable_front) {
  Bytes bytes;
  if (readable_front) {
    SidecarState s;
    for (int i = 0; s.strokes.size() < 25000; ++i) {
      StrokeData stroke;
      stroke.id = "stroke-" + std::to_string(i);
      stroke.points.assign(100, Point{0.5f, 0.5f});
      s.strokes.emplace(stroke.id, std::move(stroke));
    }
    bytes = *encode_sidecar(s);
    const std::size_t texts_at = 2 + encoded_len(s.strokes);
    const std::uint64_t huge = ~std::uint64_t{0};
    std::memcpy(bytes.data() + texts_at, &huge, 8);
  } else {
    std::mt19937 rng(11);
    bytes.resize(20 * 1024 * 1024);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    bytes[0] = 0;
  }
  return bytes;
}

void BM_NoLayoutMatches20MB(benchmark::State& st) {
  const Bytes bytes = no_layout_bytes(st.range(0) == 1);
  for (auto _ : st) {
    auto state = load_sidecar(bytes);
    if (state) st.SkipWithError("unexpectedly loaded");
    benchmark::DoNotOptimize(state);
  }
  st.SetLabel(st.range(0) == 1 ? "readable front" : "random");
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes.size()));
}
BENCHMARK(BM_NoLayoutMatches20MB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
