// The program's start-up to its first frame, and one frame with nothing to
// do, both headless (the same frame code the window runs, without the GPU);
// a page texture's update in a real window.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>
#include <vector>

#include "support/counting_allocator.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

core::LoadedSettings fresh_settings() {
  core::LoadedSettings settings;
  settings.path = std::filesystem::temp_directory_path() / "tolvarine-bench-history.json";
  settings.config.tip_ledger_migrated = true;
  return settings;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    toolkit::HeadlessRunner runner;
    runner.create([](toolkit::CreationContext& c) {
      return std::unique_ptr<toolkit::App>(program::app_creator(c, fresh_settings(), {}));
    });
    benchmark::DoNotOptimize(runner.frame());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
  toolkit::HeadlessRunner runner;
  runner.create([](toolkit::CreationContext& c) {
    return std::unique_ptr<toolkit::App>(program::app_creator(c, fresh_settings(), {}));
  });
  runner.frame();
  for (auto _ : state) benchmark::DoNotOptimize(runner.frame());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// A shell with a score open and its page sizes in (20 pages), nothing
// changing between frames.
struct ScoreRig {
  toolkit::HeadlessRunner runner;
  program::Shell* shell = nullptr;
  ScoreRig() {
    const std::vector<std::string> args = {"tolvarine",
                                           std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/ly_piano.pdf"};
    runner.create([&](toolkit::CreationContext& c) {
      auto s = program::app_creator(c, fresh_settings(), args);
      shell = s.get();
      return std::unique_ptr<toolkit::App>(std::move(s));
    });
    auto& d = shell->state().document;
    for (int i = 0; i < 1000 && d.page_render_rx; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      runner.frame();
    }
    d.page_sizes.assign(20, {612.0f, 792.0f});
    runner.frame();
  }
};

void BM_SteadyFrameWithScore(benchmark::State& state) {
  ScoreRig rig;
  if (!app::is_local(rig.shell->state().document)) state.SkipWithError("the score did not open");
  const auto before = counted_allocations();
  for (auto _ : state) benchmark::DoNotOptimize(rig.runner.frame());
  state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(counted_allocations() - before) /
                                                               static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFrameWithScore)->Unit(benchmark::kMicrosecond);

// A steady frame over the reading of a 100-page score (the piano page's
// reading a hundred times): the top bar asks every frame whether the score
// has a bar to play.
void BM_SteadyFrameWithAHundredPageReading(benchmark::State& state) {
  ScoreRig rig;
  auto& d = rig.shell->state().document;
  for (int i = 0; i < 4000 && (d.reading_job || !d.reading); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rig.runner.frame();
  }
  if (!d.reading || d.reading->pages.empty()) {
    state.SkipWithError("the score was not read");
    return;
  }
  auto hundred = std::make_shared<score_reader::Carried>(*d.reading);
  hundred->pages.assign(100, d.reading->pages.front());
  d.reading = std::move(hundred);
  d.page_sizes.assign(100, {612.0f, 792.0f});
  rig.runner.frame();
  for (auto _ : state) benchmark::DoNotOptimize(rig.runner.frame());
}
BENCHMARK(BM_SteadyFrameWithAHundredPageReading)->Unit(benchmark::kMicrosecond);

// One frame that takes 100 messages of the page-render worker.
void BM_FrameWith100WorkerResults(benchmark::State& state) {
  ScoreRig rig;
  auto& d = rig.shell->state().document;
  for (auto _ : state) {
    state.PauseTiming();
    auto [tx, rx] = base::make_channel<app::PdfRenderMsg>();
    for (int i = 0; i < 99; ++i)
      (void)tx.send(
          app::PdfRenderMsg{app::PdfRenderMsg::PageSizes{std::vector<std::pair<float, float>>(20, {612, 792})}});
    (void)tx.send(app::PdfRenderMsg{app::PdfRenderMsg::Done{}});
    d.page_render_rx = std::move(rx);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rig.runner.frame());
  }
}
BENCHMARK(BM_FrameWith100WorkerResults)->Unit(benchmark::kMicrosecond);

// One board frame over a score of N letter pages at zoom 1 with their
// textures ready: every page is laid out and registered, the images of the
// pages on screen are painted.
void BM_BoardFrame(benchmark::State& state) {
  toolkit::HeadlessRunner runner;
  app::AppState app_state = app::construct_app_state(fresh_settings());
  const auto pages = static_cast<std::size_t>(state.range(0));
  app_state.document.page_sizes.assign(pages, {612, 792});
  records::reset_page_textures(app::record_of<records::BoardRecord>(app_state), runner.context().textures(), pages);
  auto body = [&](toolkit::Context& context) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(800, 600));
    ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    board::show_board(app_state, context);
    ImGui::End();
  };
  runner.frame_of(body);
  for (auto _ : state) benchmark::DoNotOptimize(runner.frame_of(body));
}
BENCHMARK(BM_BoardFrame)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

// The interface's font atlas built from the program's fonts and the
// system's fallbacks, as the program builds it before its first frame.
void BM_FontAtlasBuild(benchmark::State& state) {
  toolkit::HeadlessRunner runner;
  ui::install_font_definitions(runner.context());
  ui::InstalledFonts* fonts = ui::installed_fonts(runner.context());
  for (auto _ : state) fonts->rebuild();
}
BENCHMARK(BM_FontAtlasBuild)->Unit(benchmark::kMillisecond);

// A page picture given to its texture in a real OpenGL window (run it under
// xvfb-run): the time the frame's thread spends on it, for an A4 page at 300
// dots an inch as RGBA and as RGB. Graphics drivers hold either as four
// bytes a pixel; the difference is their conversion of RGB on this thread.
void BM_PageTextureUpdate(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const auto channels = static_cast<std::uint8_t>(state.range(0));
  constexpr std::uint32_t kWidth = 2480, kHeight = 3508;
  const toolkit::Image page{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * channels, 200),
                            channels};
  struct Updates : toolkit::App {
    const toolkit::Image& page;
    std::vector<double>& seconds;
    toolkit::Texture texture;
    Updates(const toolkit::Image& p, std::vector<double>& s) : page(p), seconds(s) {}
    void update(toolkit::Context& context) override {
      if (!texture) {
        texture = context.textures().load_kept("page", page);
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      (void)texture.update_kept(page);
      glFinish();
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    void save(toolkit::Storage&) override {}
  };
  for (auto _ : state) {
    std::vector<double> seconds;
    auto shot = toolkit::capture_frames(
        200, 200, [&](toolkit::CreationContext&) { return std::make_unique<Updates>(page, seconds); }, 6);
    if (!shot || seconds.empty()) {
      state.SkipWithError("no OpenGL window");
      return;
    }
    std::sort(seconds.begin(), seconds.end());
    state.SetIterationTime(seconds[seconds.size() / 2]);
  }
  state.SetLabel(channels == 3 ? "RGB" : "RGBA");
}
BENCHMARK(BM_PageTextureUpdate)->Arg(4)->Arg(3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
