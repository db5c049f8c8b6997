// The MIDI file of a twenty-page piano reading's parts, made by hand: two
// parts (the hands) of 400 bars in 4/4, the right hand in two voices (running
// eighths over half notes), the left hand in chords of three, a tie over
// every fourth bar line, and every sixteen bars a repeat whose last two bars
// are first and second endings. Per call: the whole file along the playing
// order; the counter gives its size in bytes.

#include <benchmark/benchmark.h>

#include <vector>

#include "tolvarine/score_reader/midi/midi_file.hpp"

namespace {

using namespace tolvarine::score_reader;
using tolvarine::score_reader::musicxml::ChordNote;

ChordNote key(std::uint8_t midi, bool tie_start = false, bool tie_stop = false) {
  ChordNote n;
  n.midi = midi;
  n.tie_start = tie_start;
  n.tie_stop = tie_stop;
  return n;
}

BarEvent event(std::uint32_t onset, std::uint32_t duration, std::uint32_t den, std::vector<ChordNote> notes) {
  BarEvent e;
  e.onset = {onset, den};
  e.duration = {duration, den};
  e.notes = std::move(notes);
  return e;
}

QualityOutput piano_parts() {
  constexpr std::size_t kBars = 400;
  QualityOutput out;
  out.parts.resize(2);
  out.parts[0].name = "Piano right hand";
  out.parts[1].name = "Piano left hand";
  for (std::size_t b = 0; b < kBars; ++b) {
    const auto root = static_cast<std::uint8_t>(60 + b % 7);
    const bool tie_out = b % 4 == 3, tie_in = b % 4 == 0 && b > 0;
    for (ExportPart& part : out.parts) {
      PartMeasure m;
      m.length = {1, 1};
      m.key.has_key = true;
      m.repeat_forward = b % 16 == 0;
      m.repeat_backward = b % 16 == 14;
      if (b % 16 == 14) m.ending = std::vector<std::uint8_t>{1};
      if (b % 16 == 15) m.ending = std::vector<std::uint8_t>{2};
      part.measures.push_back(std::move(m));
    }
    PartMeasure& right = out.parts[0].measures.back();
    right.voices.resize(2);
    for (std::uint32_t k = 0; k < 8; ++k)
      right.voices[0].push_back(event(k, 1, 8, {key(static_cast<std::uint8_t>(root + 12 + k))}));
    constexpr std::uint8_t kHeld = 55;
    right.voices[1] = {event(0, 1, 2, {key(kHeld, false, tie_in)}), event(1, 1, 2, {key(kHeld, tie_out)})};
    PartMeasure& left = out.parts[1].measures.back();
    left.voices.resize(1);
    for (std::uint32_t k = 0; k < 4; ++k) {
      const auto bass = static_cast<std::uint8_t>(root - 24);
      left.voices[0].push_back(event(
          k, 1, 4, {key(bass), key(static_cast<std::uint8_t>(bass + 4)), key(static_cast<std::uint8_t>(bass + 7))}));
    }
  }
  return out;
}

void BM_MidiFile(benchmark::State& state) {
  const QualityOutput parts = piano_parts();
  QualitySettings settings;
  settings.follow_repeats = state.range(0) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    MidiFile file = write_midi(parts, settings);
    bytes = file.bytes.size();
    benchmark::DoNotOptimize(file.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MidiFile)->Arg(1)->Arg(0)->ArgName("follow_repeats")->Unit(benchmark::kMillisecond);

}  // namespace
