// The score follower on one core: a second of 48 kHz playing through the
// whole tracker (onsets with YIN, the spectral chord test, the page-end
// aligner, the section and cued followers), and how long after the last
// note of a page has begun the page turn comes out of it. The playing is
// synthesised here: a melody with a chord every bar, 0.5 s a beat.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "tolvarine/core/listening/tracker.hpp"

namespace {

using namespace tolvarine::core::listening;

constexpr std::uint32_t kRate = 48000;
constexpr double kBeat = 0.5;
constexpr double kLeadIn = 0.5;

// 24 beats: three notes and a chord a bar; the last two bars close the page.
Section page() {
  Section s;
  s.kind = Section::PageTurn;
  s.target = 1;
  const std::uint8_t melody[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 72, 71, 69};
  for (std::size_t i = 0; i < 24; ++i) {
    std::vector<std::uint8_t> p;
    if (i % 4 == 3) p = {55, 59, 62};
    else p = {melody[(i / 4 * 3 + i % 4) % 12]};
    s.events.push_back({p, double(i), 1.0, i / 4 + 1, i >= 16});
  }
  s.end_beat = 24;
  return s;
}

std::vector<float> play(const Section& s) {
  std::vector<float> out(std::size_t((kLeadIn + s.end_beat * kBeat + 1) * kRate), 0.0f);
  for (const ScoreEvent& e : s.events) {
    const auto first = std::size_t((kLeadIn + e.start_beat * kBeat) * kRate);
    for (std::size_t i = 0; i < std::size_t(0.95 * kBeat * kRate); ++i) {
      const double t = double(i) / kRate;
      double v = 0;
      for (const std::uint8_t p : e.pitches) {
        const double f = 440.0 * std::exp2((p - 69.0) / 12.0);
        for (int k = 1; k <= 4; ++k) v += std::sin(2 * std::numbers::pi * f * k * t) / (k * k);
      }
      out[first + i] += float(0.15 * std::min(1.0, t / 0.005) * std::exp(-2.5 * t) * v / double(e.pitches.size()));
    }
  }
  return out;
}

void BM_TrackerOneSecondAt48k(benchmark::State& state) {
  const Section s = page();
  const std::vector<float> audio = play(s);
  CuedNotes cued;
  cued.events = s.events;
  for (std::size_t i = 0; i < s.events.size(); i += 4) cued.marks.push_back({double(i), i / 4 + 1});
  cued.end_beat = s.end_beat;
  const double seconds = double(audio.size()) / kRate;
  std::vector<TrackerOutput> out;
  for (auto _ : state) {
    AudioTracker tracker(kRate, {});
    tracker.set_anchors({s}, 0);
    tracker.set_follow_sections(std::vector<Section>{s});
    tracker.start_cued_following(cued, kLeadIn, kBeat);
    for (std::size_t at = 0; at < audio.size(); at += 480) {
      out.clear();
      tracker.process(std::span(audio).subspan(at, std::min<std::size_t>(480, audio.size() - at)), out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Wall seconds per second of input (the target: under 10 ms, 1 %).
  state.counters["wall_per_input_second"] = benchmark::Counter(
      seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackerOneSecondAt48k)->Unit(benchmark::kMillisecond);

// From the start of the page's last note (the turn is due then: it lasts a
// beat, and the turn comes a beat before the page ends) to the Turn handed
// out: the audio the tracker needs to hear plus the time it takes on it, in
// the microphone's 10 ms blocks.
void BM_PageTurnAfterLastNote(benchmark::State& state) {
  const Section s = page();
  const std::vector<float> audio = play(s);
  const double last_note = kLeadIn + s.events.back().start_beat * kBeat;
  double heard_ms = 0, work_ms = 0;
  for (auto _ : state) {
    AudioTracker tracker(kRate, {});
    tracker.set_anchors({s}, 0);
    std::vector<TrackerOutput> out;
    for (std::size_t at = 0; at < audio.size(); at += 480) {
      out.clear();
      const auto t0 = std::chrono::steady_clock::now();
      tracker.process(std::span(audio).subspan(at, std::min<std::size_t>(480, audio.size() - at)), out);
      const auto t1 = std::chrono::steady_clock::now();
      if (!out.empty() && std::holds_alternative<TrackerTurn>(out.back())) {
        heard_ms = (double(at + 480) / kRate - last_note) * 1000;
        work_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        break;
      }
    }
  }
  // The audio heard past the last note's start when the turn comes (0 or
  // less: foreseen from the tempo), and the work on the block that gave it.
  state.counters["heard_after_last_note_ms"] = heard_ms;
  state.counters["block_work_ms"] = work_ms;
  state.counters["turn_after_last_note_ms"] = std::max(heard_ms, 0.0) + work_ms;
}
BENCHMARK(BM_PageTurnAfterLastNote)->Unit(benchmark::kMillisecond);

}  // namespace
