// Encoding and decoding of 100,000 mixed annotation records: ink strokes of
// 200 points, fingering stamps, and one audio note in a hundred carrying a
// 100 KB WAV payload. The byte-payload decode is set against a plain copy of
// the same bytes into a fresh buffer.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "tolvarine/core/records/codec.hpp"

namespace {

using namespace tolvarine::core;

constexpr int kRecords = 100'000;
constexpr std::size_t kWavBytes = 100 * 1024;

// The records beside their encodings: stroke_bytes[k] encodes strokes[k], and likewise for the
// other two kinds. total_bytes sums the encodings only.
struct Mixed {
  std::vector<StrokeData> strokes;
  std::vector<ZelkStampData> stamps;
  std::vector<AudioData> audios;
  std::vector<Bytes> stroke_bytes, stamp_bytes, audio_bytes;
  std::size_t total_bytes = 0;
};

// Built once, on the first call, which each benchmark makes before its loop. The fixed seed gives
// the same records on every run with one standard library.
const Mixed& mixed() {
  static const Mixed m = [] {
    Mixed made;
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> coord(0, 1);
    for (int i = 0; i < kRecords; ++i) {
      const std::string id = "rec-0190a1b2-c3d4-7e5f-8a9b-" + std::to_string(i);
      // Multiples of 100 are even too, so this test has to come before the stroke test. Over
      // 100,000 records the split is 1,000 audio notes, 49,000 strokes and 50,000 stamps.
      if (i % 100 == 0) {
        AudioData a{id, "ana", 1, {coord(rng), coord(rng)}, Bytes(kWavBytes)};
        // Noise from the low eight bits of each draw, with no WAV header; over all the audio notes
        // it comes to about 98 MiB.
        for (auto& b : a.wav_bytes) b = static_cast<std::uint8_t>(rng());
        made.audios.push_back(std::move(a));
      } else if (i % 2 == 0) {
        StrokeData s{id, "ana", 2, {}, {10, 20, 30, 255}, 2.0f};
        for (int p = 0; p < 200; ++p) s.points.push_back({coord(rng), coord(rng)});
        made.strokes.push_back(std::move(s));
      } else {
        made.stamps.push_back(
            ZelkStampData{id, "ana", 3, {coord(rng), coord(rng)}, RightHandFinger::M, kOpaqueBlack, 20});
      }
    }
    for (const auto& r : made.strokes) made.stroke_bytes.push_back(to_record_bytes(r));
    for (const auto& r : made.stamps) made.stamp_bytes.push_back(to_record_bytes(r));
    for (const auto& r : made.audios) made.audio_bytes.push_back(to_record_bytes(r));
    // A list of pointers, so that the byte vectors are not copied into it.
    for (const auto* v : {&made.stroke_bytes, &made.stamp_bytes, &made.audio_bytes})
      for (const auto& b : *v) made.total_bytes += b.size();
    return made;
  }();
  return m;
}

// Goes through one kind after another, not in the interleaved order of creation. The byte rate
// counts encoded bytes, as in BM_DecodeMixed, so the two rates can be compared directly.
void BM_EncodeMixed(benchmark::State& state) {
  const Mixed& m = mixed();
  for (auto _ : state) {
    for (const auto& r : m.strokes) benchmark::DoNotOptimize(to_record_bytes(r));
    for (const auto& r : m.stamps) benchmark::DoNotOptimize(to_record_bytes(r));
    for (const auto& r : m.audios) benchmark::DoNotOptimize(to_record_bytes(r));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * m.total_bytes));
}
BENCHMARK(BM_EncodeMixed)->Unit(benchmark::kMillisecond);

void BM_DecodeMixed(benchmark::State& state) {
  const Mixed& m = mixed();
  for (auto _ : state) {
    for (const auto& b : m.stroke_bytes) benchmark::DoNotOptimize(decode_stroke_data(b));
    for (const auto& b : m.stamp_bytes) benchmark::DoNotOptimize(decode_zelk_stamp_data(b));
    for (const auto& b : m.audio_bytes) benchmark::DoNotOptimize(decode_audio_data(b));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * m.total_bytes));
}
BENCHMARK(BM_DecodeMixed)->Unit(benchmark::kMillisecond);

void BM_DecodeAudio100KB(benchmark::State& state) {
  // The audio note made at i = 0. The rate below counts its whole encoding, the id and other
  // fields as well as the payload.
  const Bytes& b = mixed().audio_bytes.front();
  for (auto _ : state) benchmark::DoNotOptimize(decode_audio_data(b));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_DecodeAudio100KB);

// The baseline: a fresh buffer holding a copy of the same bytes.
void BM_Memcpy100KB(benchmark::State& state) {
  const Bytes& b = mixed().audio_bytes.front();
  for (auto _ : state) {
    // Constructed inside the loop so that allocating and freeing the buffer is timed with the
    // copy; one buffer reused across iterations would time the copy alone.
    Bytes copy(b.begin(), b.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_Memcpy100KB);

void BM_DecodeStroke200(benchmark::State& state) {
  // The first stroke is the record made at i = 2, since 0 is an audio note and 1 a stamp.
  const Bytes& b = mixed().stroke_bytes.front();
  for (auto _ : state) benchmark::DoNotOptimize(decode_stroke_data(b));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_DecodeStroke200);

void BM_EncodeStroke200(benchmark::State& state) {
  // The stroke whose encoding BM_DecodeStroke200 decodes. Only time is reported here, without a
  // byte rate.
  const StrokeData& s = mixed().strokes.front();
  for (auto _ : state) benchmark::DoNotOptimize(to_record_bytes(s));
}
BENCHMARK(BM_EncodeStroke200);

}  // namespace
