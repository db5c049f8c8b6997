// Painting the marks of one page in a headless frame: 2,000 mixed marks
// (thin and highlighter strokes drawn as gentle arcs with a sharp turn now
// and then, texts, barres, ligados, voice highlights).
// The time is that of the painter call alone (manual time), in the frame
// that the toolkit runs around it; the page's drawing and the highlighter
// mesh are kept between frames while nothing changes, and moved with the
// page in every frame of a scroll by whole points.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

// A hand-drawn line: a gentle arc of n points, now and then a sharp turn.
std::vector<base::Point> wander(std::mt19937& rng, std::size_t n) {
  std::uniform_real_distribution<float> at(0.05f, 0.9f), bend(-0.15f, 0.15f), unit(0, 1);
  std::vector<base::Point> points{{at(rng), at(rng)}};
  float heading = unit(rng) * 6.283f;
  const float turn = bend(rng);
  for (std::size_t i = 1; i < n; ++i) {
    heading += unit(rng) < 0.1f ? 2.0f : turn;
    points.push_back({points.back().x + 0.004f * std::cos(heading), points.back().y + 0.004f * std::sin(heading)});
  }
  return points;
}

void fill(crdt::Doc& doc) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(0.05f, 0.95f);
  auto id = [](const char* kind, int i) { return std::string(kind) + "-" + std::to_string(i); };
  for (int i = 0; i < 1000; ++i)
    core::store_record_in_doc(doc, "strokes_map", id("pen", i),
                              core::StrokeData{id("pen", i), "ann", 0, wander(rng, 16), {20, 20, 200, 255}, 2});
  for (int i = 0; i < 300; ++i)
    core::store_record_in_doc(doc, "strokes_map", id("hl", i),
                              core::StrokeData{id("hl", i), "ann", 0, wander(rng, 24), {255, 230, 0, 128}, 12});
  for (int i = 0; i < 300; ++i)
    core::store_record_in_doc(doc, "texts_map", id("t", i),
                              core::TextData{id("t", i), "ann", 0, {at(rng), at(rng)}, "p dolce", {0, 0, 0, 255}, 12});
  for (int i = 0; i < 200; ++i) {
    const base::Point s{at(rng), at(rng)};
    core::store_record_in_doc(doc, "barres_map", id("b", i),
                              core::BarreData{id("b", i), "ann", 0, s, {s.x + 0.1f, s.y}, "CV", {200, 0, 0, 255}, 2});
  }
  for (int i = 0; i < 100; ++i) {
    const base::Point s{at(rng), at(rng)};
    core::store_record_in_doc(
        doc, "ligados_map", id("l", i),
        core::LigadoData{id("l", i), "ann", 0, s, {s.x + 0.08f, s.y}, -0.01f, "H", {0, 0, 0, 255}, 1.5f, 12});
  }
  for (int i = 0; i < 100; ++i)
    core::store_record_in_doc(
        doc, "voice_highlights_map", id("v", i),
        core::VoiceHighlightData{id("v", i), "ann", 0, wander(rng, 40), 1, 9, {255, 107, 107, 128}});
}

// One headless frame with the page's marks painted in its board window;
// the painter call's own time.
double paint_frame(toolkit::HeadlessRunner& runner, app::AppState& app, paint::CanvasOutput& output,
                   const paint::PagePaintInput& input) {
  double seconds = 0;
  runner.frame_of([&](toolkit::Context& context) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1200, 1600));
    ImGui::Begin("board", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    const auto start = std::chrono::steady_clock::now();
    paint::paint_page_markup(app, context, output, input);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ImGui::End();
  });
  return seconds;
}

void BM_PaintPageMarks(benchmark::State& state) {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1200, 1600}};
  app::AppState app = app::construct_app_state(core::LoadedSettings{});
  app::record_of<records::PaintState>(app).highlighter_plain_shapes = state.range(0) == 1;
  const bool scrolling = state.range(0) == 2;
  fill(*app.document.markup_doc);
  paint::CanvasOutput output;
  paint::PagePaintInput input{{}, {0, 0, 1190, 1540}, {0, 0, 1190, 1540}, 2.0f, 0};
  for (auto _ : state) {
    if (scrolling) {
      const float dy = input.page_rect.top > -20 ? -1.0f : 20.0f;
      // The page and its shown box move together, as on the board.
      input.page_rect.top += dy, input.page_rect.bottom += dy;
      input.clip_rect.top += dy, input.clip_rect.bottom += dy;
    }
    state.SetIterationTime(paint_frame(runner, app, output, input));
  }
  state.counters["shapes"] = static_cast<double>(runner.context().shapes().size());
}
// 0: the multiplying highlighter mesh; 1: plain highlighter shapes; 2: the
// mesh while the page scrolls by a point every frame.
BENCHMARK(BM_PaintPageMarks)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page of 1,000, 6,000 or 20,000 pen strokes to which every frame adds
// one more, as a busy room's updates do: the frame that paints the page
// again after the change (the page's kept drawing cannot serve it, the
// strokes' own drawings can).
void BM_PaintPageAfterARemoteStroke(benchmark::State& state) {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1200, 1600}};
  app::AppState app = app::construct_app_state(core::LoadedSettings{});
  crdt::Doc& doc = *app.document.markup_doc;
  std::mt19937 rng(11);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const std::string id = "pen-" + std::to_string(i);
    core::store_record_in_doc(doc, "strokes_map", id,
                              core::StrokeData{id, "ann", 0, wander(rng, 16), {20, 20, 200, 255}, 2});
  }
  paint::CanvasOutput output;
  const paint::PagePaintInput input{{}, {0, 0, 1190, 1540}, {0, 0, 1190, 1540}, 2.0f, 0};
  (void)paint_frame(runner, app, output, input);
  int added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string id = "remote-" + std::to_string(added++);
    core::store_record_in_doc(doc, "strokes_map", id,
                              core::StrokeData{id, "ben", 0, wander(rng, 16), {200, 20, 20, 255}, 2});
    state.ResumeTiming();
    state.SetIterationTime(paint_frame(runner, app, output, input));
  }
  state.counters["shapes"] = static_cast<double>(runner.context().shapes().size());
}
BENCHMARK(BM_PaintPageAfterARemoteStroke)
    ->Arg(1000)
    ->Arg(6000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
