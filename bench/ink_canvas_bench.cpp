// Input to ink through the page canvas: a 500-sample pencil stroke and a
// 500-sample magic pen stroke drawn on a board in headless frames, one
// pointer sample a frame, from the press to the committed record.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/tools/tool.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

// A headless 800 by 600 canvas holding one 600 by 800 page at zoom 1, so a page unit is one pixel.
// The runner is declared before the state because members are destroyed in reverse: the state goes
// first, while the runner whose texture store it was set up with still exists. The constructor's
// two empty frames must lay the page out, since the benchmark reads page_rects.at(0) straight
// afterwards.
struct Board {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  Board() {
    state.document.source = app::LocalDocument{};
    app::record_of<records::ToolbarState>(state).show_tool_settings = false;
    state.document.page_sizes.assign(1, {600, 800});
    state.document.zoom = 1.0f;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), runner.context().textures(), 1);
    for (int i = 0; i < 2; ++i) frame({});
  }
  void frame(std::vector<toolkit::RawEvent> events) {
    runner.frame_of(
        [&](toolkit::Context& context) {
          // The window starts at the origin, fills the runner's whole rectangle and has no title
          // bar, so none of the canvas is lost to decoration.
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(800, 600));
          ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          board::show_board(state, context);
          ImGui::End();
        },
        std::move(events));
  }
};

void BM_StrokeThroughCanvas(benchmark::State& bench, core::Tool tool) {
  Board board;
  app::record_of<records::ToolState>(board.state).active_tool = core::tool_byte(tool);
  const base::Rect page = app::record_of<records::BoardRecord>(board.state).page_rects.at(0);
  // One stroke takes 504 frames: a move to the start, the press, 500 moves, the release and one
  // empty frame. The moves step 0.9 pixels, so the pen travels 450 pixels, from 40 to 490 inside
  // the page's left edge, and stays on the 600-wide page.
  for (auto _ : bench) {
    const base::Point start{page.left + 40, page.top + 200};
    board.frame({toolkit::PointerMoved{start}});
    board.frame({toolkit::PointerButtonEvent{start, toolkit::PointerButton::Primary, true, {}}});
    for (int i = 1; i <= 500; ++i) {
      const float t = static_cast<float>(i);
      board.frame({toolkit::PointerMoved{{start.x + t * 0.9f, start.y + 30 * std::sin(t * 0.05f)}}});
    }
    board.frame({toolkit::PointerButtonEvent{{start.x + 450, start.y}, toolkit::PointerButton::Primary, false, {}}});
    board.frame({});
  }
  // Only the 500 moves count as items, though the other four frames are timed too.
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * 500));
}
BENCHMARK_CAPTURE(BM_StrokeThroughCanvas, pencil_500, core::Tool::Pen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrokeThroughCanvas, magic_pen_500, core::Tool::MagicPen)->Unit(benchmark::kMillisecond);

}  // namespace
