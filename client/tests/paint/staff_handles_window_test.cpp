// The staff tool's handles, play button and armed ghost bar in a real OpenGL
// window under Xvfb: on dark paper, the handle discs come out light, the
// play disc in the theme's accent, and the ghost bar under the pointer inks
// its staff in the armed colour inside its bounds and nowhere else. Pixels
// are compared with the colours asked for within a tolerance (antialiasing).
// Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/staff_bars/edit.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;

namespace tolvarine::client::paint {

namespace {

constexpr float kPageWidth = 400, kPageHeight = 300, kZoom = 2;
// The page is 200 by 150 page points shown at twice its size.
constexpr base::Point kGhostAt{260, 220};  // screen points

core::StaffBarData worked_bar() {
  core::StaffBarData bar{};
  bar.id = "s";
  bar.author = "ann";
  bar.pos = {0.15f, 0.3f};
  bar.length = 90;
  bar.space = 6;
  bar.color = {230, 230, 230, 255};
  return bar;
}

core::StaffArmed armed() {
  core::StaffArmed a;
  a.color = {230, 30, 30, 255};
  return a;
}

struct StaffApp : App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  explicit StaffApp(Context& context) {
    ui::install_font_definitions(context);
    core::store_record_in_doc(*state.document.markup_doc, core::markup_maps::staff_bars, "s", worked_bar());
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Staff);
    app::record_of<records::ToolState>(state).staff.current_staff = "s";
    app::record_of<records::ToolState>(state).staff.ghost_armed = true;
    state.history.config.last_staff_armed = armed();
  }
  void update(Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kPageWidth, kPageHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("page", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    context.paint({RectShape{{0, 0, kPageWidth, kPageHeight}, {}, rgb(20, 20, 20), {}}});
    paint::CanvasOutput output;
    paint::paint_page_markup(
        state, context, output,
        {{true, kGhostAt}, {0, 0, kPageWidth, kPageHeight}, {0, 0, kPageWidth, kPageHeight}, kZoom, 0});
    ImGui::End();
  }
  void save(Storage&) override {}
};

}  // namespace

TEST(StaffHandlesWindow, HandlesPlayButtonAndGhostBarInkWhereExpected) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  auto shot = capture_frames(
      kPageWidth, kPageHeight, [](CreationContext& c) { return std::make_unique<StaffApp>(c.context); }, 4);
  ASSERT_TRUE(shot) << shot.error();
  const auto px = [&](float x, float y) {
    const auto xi = static_cast<std::size_t>(std::lround(x)), yi = static_cast<std::size_t>(std::lround(y));
    return &shot->rgba[(yi * shot->width + xi) * 4];
  };
  const auto near = [&](float x, float y, Color want, int tolerance) {
    const std::uint8_t* p = px(x, y);
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
  };
  const core::StaffBarData bar = worked_bar();
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  const base::Point origin{bar.pos.x * kPageWidth, bar.pos.y * kPageHeight};
  const float e = std::max(layout.handle_radius * kZoom, 5.0f);
  auto at = [&](core::ShapePoint p, float dx, float dy) {
    return base::Point{origin.x + p.x * kZoom + dx, origin.y + p.y * kZoom + dy};
  };
  // Inside each handle disc, off its marks: the light fill.
  for (const core::ShapePoint h : {layout.left_handle, layout.right_handle}) {
    const base::Point p = at(h, 0.45f * e, 0.6f * e);
    EXPECT_TRUE(near(p.x, p.y, {244, 244, 244, 255}, 12)) << p.x << "," << p.y;
  }
  // The move cross's centre and the ring: the selection blue.
  const base::Point cross = at(layout.left_handle, 0, 0);
  EXPECT_TRUE(near(cross.x, cross.y, {30, 144, 255, 255}, 40));
  // The play disc below its triangle: the accent of the theme (none stored
  // reads as Sonata Gold).
  const Color accent = ui::palette(ui::PaletteRow::Accent, core::AppTheme::SonataGold);
  const base::Point play = at(layout.corner_handle, 0, 0.85f * e);
  EXPECT_TRUE(near(play.x, play.y, accent, 12)) << px(play.x, play.y)[0];
  // The triangle's middle is white.
  const base::Point tri = at(layout.corner_handle, 0.1f * e, 0);
  EXPECT_TRUE(near(tri.x, tri.y, {255, 255, 255, 255}, 20));

  // The ghost bar's red ink lies inside its bounds, and there is enough of it.
  const core::StaffBarData ghost = core::new_staff_bar("g", "", 0, kGhostAt.x / kZoom, kGhostAt.y / kZoom, std::nullopt,
                                                       kPageWidth / kZoom, kPageHeight / kZoom, armed());
  const core::ShapeBounds b = core::staff_bar_bounds(ghost);
  const base::Point g{ghost.pos.x * kPageWidth, ghost.pos.y * kPageHeight};
  const base::Rect inside{g.x + b.min_x * kZoom - 3, g.y + b.min_y * kZoom - 3, g.x + b.max_x * kZoom + 3,
                          g.y + b.max_y * kZoom + 3};
  std::size_t in = 0, out = 0;
  for (std::size_t y = 0; y < shot->height; ++y)
    for (std::size_t x = 0; x < shot->width; ++x) {
      const std::uint8_t* p = px(static_cast<float>(x), static_cast<float>(y));
      const bool red = p[0] > 180 && p[1] < 80 && p[2] < 80;
      if (!red) continue;
      (inside.contains({static_cast<float>(x), static_cast<float>(y)}) ? in : out) += 1;
    }
  EXPECT_GT(in, 150u) << "the ghost's five staff lines";
  EXPECT_EQ(out, 0u);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "staff-handles.ppm");
}

}  // namespace tolvarine::client::paint
