#pragma once
// One page on the board of a real OpenGL window, for the window tests: the
// application state showing a picture as its only page at zoom 1, and each
// frame the board in a window filling a square screen.

#include <imgui.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client::board {

struct PageWindowApp : toolkit::App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  float screen;
  PageWindowApp(toolkit::Context& context, const toolkit::Image& page, float screen_size) : screen(screen_size) {
    ui::apply_app_theme(context, core::AppTheme::SonataGold);
    state.document.source = app::LocalDocument{};
    app::record_of<records::ToolbarState>(state).show_tool_settings = false;
    app::record_of<records::ToolbarState>(state).show_tip_bar = false;
    state.document.page_sizes = {{static_cast<float>(page.width), static_cast<float>(page.height)}};
    state.document.zoom = 1;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), context.textures(), 1);
    records::store_page_image(app::record_of<records::BoardRecord>(state), context.textures(), 0, page);
  }
  // Runs after the board in every frame.
  virtual void after_board() {}
  void update(toolkit::Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(screen, screen));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("central", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    board::show_board(state, context);
    ImGui::End();
    after_board();
  }
  void save(toolkit::Storage&) override {}
};

}  // namespace tolvarine::client::board
