#pragma once
// The central board in headless frames, for the board's tests.

#include <imgui.h>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::board {

// A board filling an 800 by 600 screen, with pages whose textures are
// ready, and no chrome row above the pages unless a test asks for one.
struct BoardRig {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  BoardRig() {
    state.document.source = app::LocalDocument{};
    app::record_of<records::ToolbarState>(state).show_tool_settings = false;
    app::record_of<records::ToolbarState>(state).show_tip_bar = false;
  }
  void pages(std::size_t count, std::pair<float, float> size = {600, 800}, float zoom = 0.5f) {
    state.document.page_sizes.assign(count, size);
    state.document.zoom = zoom;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), runner.context().textures(), count);
  }
  // Runs in each frame before the board, as the frame body's earlier stages do.
  std::function<void(toolkit::Context&)> before_board;
  void frame(std::vector<toolkit::RawEvent> events = {}) {
    runner.frame_of(
        [&](toolkit::Context& context) {
          if (before_board) before_board(context);
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(800, 600));
          ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
          ImGui::Begin("central", nullptr,
                       ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
          ImGui::PopStyleVar();
          board::show_board(state, context);
          ImGui::End();
        },
        std::move(events));
  }
  // Frames until the requested scrolls have been applied.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) frame();
  }
  std::vector<toolkit::MeshShape> meshes() {
    std::vector<toolkit::MeshShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind)) out.push_back(*m);
    return out;
  }
  // The scroll offset as the first page's place shows it.
  float offset(float inset = 0) const {
    return app::record_of<records::BoardRecord>(state).board_viewport->top + inset -
           app::record_of<records::BoardRecord>(state).page_rects.at(0).top;
  }
  BoardRig(const BoardRig&) = delete;
};

}  // namespace tolvarine::client::board
