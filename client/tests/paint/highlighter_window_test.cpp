// The highlighter layer in a real OpenGL window under Xvfb: a translucent
// yellow band painted over white paper and black notes multiplies the page,
// so the paper turns yellow and the notes stay black. The screenshot is
// compared with a reference computed from the blend
// (data/make_highlighter_reference.py). Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>

#include "test_paths.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;
using tolvarine::client::toolkit::load_png;
using tolvarine::client::toolkit::screenshot_difference;

namespace tolvarine::client::paint {

namespace {

constexpr float kWidth = 200, kHeight = 120;

struct PageApp : App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  PageApp() {
    core::store_record_in_doc(*state.document.markup_doc, "strokes_map", "band",
                              core::StrokeData{"band", "ann", 0, {{0.1f, 0.5f}, {0.9f, 0.5f}}, {255, 230, 0, 128}, 20});
  }
  void update(Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    // No padding and no border: the window's clip rectangle is the whole screen.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("page", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    context.paint({RectShape{{0, 0, kWidth, kHeight}, {}, rgb(255, 255, 255), {}}});
    for (float left : {40.0f, 90.0f, 140.0f})
      context.paint({RectShape{{left, 40, left + 20, 80}, {}, rgb(0, 0, 0), {}}});
    paint::CanvasOutput output;
    paint::paint_page_markup(state, context, output, {{}, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 1, 0});
    ImGui::End();
  }
  void save(Storage&) override {}
};

}  // namespace

TEST(HighlighterWindow, TheBandMultipliesThePageAndTheNotesStayBlack) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image want = load_png(std::filesystem::path(TOLVARINE_TEST_DATA) / "highlighter_multiply.png");
  ASSERT_EQ(want.width, 200u);
  auto shot = capture_frames(
      kWidth, kHeight, [](CreationContext&) { return std::make_unique<PageApp>(); }, 2);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_EQ(shot->width, want.width);
  ASSERT_EQ(shot->height, want.height);
  const auto difference = screenshot_difference(want, *shot, 24);
  const double pixels = double(want.width) * want.height;
  EXPECT_LT(difference.mean, 3.0);
  EXPECT_LT(difference.off, pixels / 50);  // the band's antialiased edges
  // Inside the band: yellow on paper, black on a note.
  const auto at = [&](int x, int y) { return &shot->rgba[(std::size_t(y) * shot->width + x) * 4]; };
  EXPECT_NEAR(at(30, 60)[0], 255, 3);
  EXPECT_NEAR(at(30, 60)[1], 242, 3);
  EXPECT_NEAR(at(30, 60)[2], 127, 3);
  EXPECT_LE(at(50, 60)[0], 3);
  EXPECT_LE(at(50, 60)[1], 3);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "highlighter-multiply.ppm");
}

}  // namespace tolvarine::client::paint
