// Smart ink at pen-up of a 500-point magic pen stroke: recognising a shape
// (an arc that is found, a scribble that stays ink) and the corner-keeping
// smoothing of the stroke that is not recognised.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tolvarine/core/ink/shapes.hpp"

using namespace tolvarine::core;

namespace {

std::vector<Point> arc_stroke() {
  std::vector<Point> out;
  for (int i = 0; i < 500; ++i) {
    const float a = 3.14159265f * (1.0f + static_cast<float>(i) / 499.0f);
    out.push_back({300 + 200 * std::cos(a), 300 + 120 * std::sin(a)});
  }
  return out;
}

std::vector<Point> scribble_stroke() {
  std::vector<Point> out;
  for (int i = 0; i < 500; ++i) {
    const float t = static_cast<float>(i);
    out.push_back({100 + t * 0.8f + 25 * std::sin(t * 0.21f), 200 + 40 * std::sin(t * 0.05f) * std::cos(t * 0.3f)});
  }
  return out;
}

void BM_Recognise(benchmark::State& state, std::vector<Point> (*make)()) {
  const std::vector<Point> points = make();
  for (auto _ : state) {
    auto shape = recognize_ink_shape(points, true);
    benchmark::DoNotOptimize(shape);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}
BENCHMARK_CAPTURE(BM_Recognise, arc_500, arc_stroke);
BENCHMARK_CAPTURE(BM_Recognise, scribble_500, scribble_stroke);

void BM_Smooth(benchmark::State& state) {
  const std::vector<Point> points = scribble_stroke();
  for (auto _ : state) {
    auto smooth = smooth_ink_stroke(points);
    benchmark::DoNotOptimize(smooth);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_Smooth);

}  // namespace
