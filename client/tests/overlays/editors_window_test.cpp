// The editors over a page in a real OpenGL window under Xvfb: one
// screenshot with the fretboard, violin fingerboard and piano keyboard
// editors, the new-comment field and the barre's fret dial open together.
// Each editor's panel covers its part of the white page. TOLVARINE_KEEP_SCREENSHOTS
// keeps the screenshot in the temporary folder. Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/tools/new_records.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

constexpr float kWidth = 800, kHeight = 600;

// What the last frame showed; the app itself ends with the capture.
struct Seen {
  base::Rect page;
  bool dial_open = false, fretboard_armed = false, keyboard_open = false;
};

struct EditorsApp : toolkit::App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  Seen& seen;
  EditorsApp(toolkit::Context& context, Seen& s) : seen(s) {
    state.document.source = app::LocalDocument{};
    state.toolbars.show_tool_settings = false;
    state.toolbars.show_tip_bar = false;
    state.document.page_sizes.assign(1, {600, 800});
    state.document.zoom = 1.0f;
    board::reset_page_textures(state.board, context.textures(), 1);
    auto& o = state.overlays;
    core::FretboardDiagramData fretboard;
    fretboard.id = "f";
    fretboard.pos = {0.02f, 0.02f};
    fretboard.num_frets = 4;
    fretboard.starting_fret = 1;
    fretboard.size = 40;
    o.fretboard_editor = overlays::FretboardEditorState{fretboard, std::nullopt, 0};
    o.violin_fingerboard_editor = overlays::ViolinFingerboardEditorState{
        core::new_violin_fingerboard("v", "", 0, {0.62f, 0.02f}, core::FingerboardPreset::FirstHigh2, 1, {}),
        std::nullopt, 0};
    core::PianoKeyboardData keyboard;
    keyboard.id = "k";
    keyboard.pos = {0.02f, 0.45f};
    keyboard.octaves = 2;
    keyboard.scale = 1;
    o.piano_keyboard_editor = overlays::PianoKeyboardEditorState{keyboard, std::nullopt, 0};
    o.comment.anchor = tools::PagePoint{0, {0.62f, 0.5f}};
    o.comment.buffer = "Breathe here";
    state.tools.ranges.pending_barre = tools::PendingBarre{0, {0.4f, 0.68f}, {0.6f, 0.68f}};
  }
  void update(toolkit::Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("central", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    board::show_board(state, context);
    ImGui::End();
    if (!state.board.page_rects.empty()) seen.page = state.board.page_rects[0];
    seen.dial_open = state.overlays.barre_dial.open;
    seen.fretboard_armed = state.overlays.fretboard_editor && state.overlays.fretboard_editor->armed;
    seen.keyboard_open = state.overlays.piano_keyboard_editor.has_value();
  }
  void save(toolkit::Storage&) override {}
  std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
};

void write_ppm(const std::filesystem::path& path, const toolkit::Image& shot) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::size_t i = 0; i < std::size_t{shot.width} * shot.height; ++i)
    out.write(reinterpret_cast<const char*>(&shot.rgba[i * 4]), 3);
}

}  // namespace

TEST(EditorsWindow, EveryEditorOpenOverThePage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Seen seen;
  auto shot = toolkit::capture_frames(
      kWidth, kHeight, [&](toolkit::CreationContext& cc) { return std::make_unique<EditorsApp>(cc.context, seen); }, 4);
  ASSERT_TRUE(shot) << shot.error();
  const base::Rect page = seen.page;
  ASSERT_GT(page.width(), 0);
  const auto pixel = [&](float x, float y) {
    const std::size_t i = (std::size_t(y) * shot->width + std::size_t(x)) * 4;
    return std::array<int, 3>{shot->rgba[i], shot->rgba[i + 1], shot->rgba[i + 2]};
  };
  const auto at = [&](float fx, float fy, float dx, float dy) {
    return pixel(page.left + fx * page.width() + dx, page.top + fy * page.height() + dy);
  };
  const std::array<int, 3> white{255, 255, 255};
  // The page itself, away from every editor, is white paper.
  EXPECT_EQ(at(0.45f, 0.3f, 0, 0), white);
  // Inside each panel the page is covered.
  EXPECT_NE(at(0.02f, 0.02f, 60, 60), white);    // fretboard
  EXPECT_NE(at(0.62f, 0.02f, 100, 160), white);  // violin fingerboard
  EXPECT_NE(at(0.02f, 0.45f, 170, 100), white);  // piano keyboard
  EXPECT_NE(at(0.62f, 0.5f, 40, 20), white);     // the new comment
  EXPECT_TRUE(seen.dial_open);                   // the fret dial is up
  EXPECT_TRUE(seen.fretboard_armed);             // and nothing closed
  EXPECT_TRUE(seen.keyboard_open);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    write_ppm(std::filesystem::temp_directory_path() / "editors-open.ppm", *shot);
}
