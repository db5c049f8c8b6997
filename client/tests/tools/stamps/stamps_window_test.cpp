// Every kind of stamp the stamp and staff tools place, on one white page of
// the board in a real OpenGL window under Xvfb: each one's ink shows in its
// own colour round its anchor. Skipped where no display exists;
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the temporary folder.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <optional>

#include "board/page_window.hpp"
#include "exported_ink.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"
#include "tolvarine/render/context.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;

namespace tolvarine::client::tools {

namespace {

constexpr float kScreen = 500;
base::Rect g_page;  // the page on the screen, as the last frame placed it

struct Mark {
  const char* name;
  core::Point pos;
  core::Color color;
};

// One stamp of every kind, each in a colour of its own.
const Mark kMarks[] = {
    {"right-hand finger", {0.15f, 0.1f}, {200, 0, 0, 255}},  {"left-hand finger", {0.4f, 0.1f}, {0, 150, 0, 255}},
    {"string number", {0.65f, 0.1f}, {0, 0, 200, 255}},      {"notation", {0.85f, 0.12f}, {150, 0, 150, 255}},
    {"violin bow", {0.15f, 0.3f}, {0, 140, 140, 255}},       {"violin position", {0.45f, 0.3f}, {160, 90, 0, 255}},
    {"piano pedal", {0.75f, 0.3f}, {90, 90, 0, 255}},        {"touch mark", {0.15f, 0.5f}, {0, 90, 200, 255}},
    {"harmonic voicing", {0.45f, 0.5f}, {200, 0, 120, 255}}, {"violin harmonic", {0.75f, 0.5f}, {120, 60, 180, 255}},
    {"staff bar", {0.1f, 0.75f}, {30, 120, 30, 255}},
};

struct StampsApp : board::PageWindowApp {
  StampsApp(Context& context, const Image& page) : board::PageWindowApp(context, page, kScreen) { place(); }
  void place() {
    auto& t = app::record_of<records::ToolState>(state);
    t.remembered.zelk_size = 36;
    auto color = [&](std::size_t i) { t.remembered.zelk_color = kMarks[i].color; };
    auto with_id = [](auto record, const Mark& m) {
      record.id = tools::new_prefixed_id<decltype(record)>();
      record.pos = m.pos;
      record.color = m.color;
      record.size = 36;
      return record;
    };
    tools::store_placed_record(state, with_id(core::ZelkStampData{}, kMarks[0]));
    core::LhStampData lh = with_id(core::LhStampData{}, kMarks[1]);
    lh.finger = core::LeftHandFinger::F3;
    tools::store_placed_record(state, lh);
    tools::store_placed_record(state, with_id(core::StringStampData{}, kMarks[2]));
    tools::store_placed_record(state, with_id(core::NotationStampData{}, kMarks[3]));
    color(4);
    tools::place_violin_stamp(state, 0, kMarks[4].pos, 0);
    color(5);
    tools::place_violin_stamp(state, 0, kMarks[5].pos, 8);
    color(6);
    tools::place_piano_stamp(state, 0, kMarks[6].pos, 5);
    color(7);
    tools::place_touch_mark(state, 0, kMarks[7].pos, {});
    color(8);
    tools::place_voicing_mark(state, 0, kMarks[8].pos, {4, 2});
    t.remembered.violin_harmonic_color = kMarks[9].color;
    tools::place_violin_harmonic(state, 0, kMarks[9].pos, 300, 400, 1);
    auto armed = tools::staff_armed(state);
    armed.color = kMarks[10].color;
    state.history.config.last_staff_armed = armed;
    const std::string staff = tools::place_staff_bar(state, 0, kMarks[10].pos.x * 300, kMarks[10].pos.y * 400,
                                                     std::nullopt, 300, 400);
    tools::edit_staff_bar(state, staff, core::staff_edit::Insert{{{2, {}}}, false, core::NoteValue::Quarter, 0});
    tools::edit_staff_bar(state, staff, core::staff_edit::Insert{{{6, {}}}, false, core::NoteValue::Half, 1});
    t.selection.reset();
  }
  void after_board() override {
    if (!app::record_of<records::BoardRecord>(state).page_rects.empty())
      g_page = app::record_of<records::BoardRecord>(state).page_rects[0];
  }
};

}  // namespace

TEST(StampsWindow, EveryStampKindShowsItsInk) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = Image::solid(300, 400, {255, 255, 255, 255});
  auto shot = capture_frames(
      kScreen, kScreen, [&](CreationContext& creation) { return std::make_unique<StampsApp>(creation.context, page); },
      4);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_GT(g_page.width(), 0);
  for (const Mark& m : kMarks) {
    SCOPED_TRACE(m.name);
    const int cx = static_cast<int>(g_page.left + m.pos.x * g_page.width());
    const int cy = static_cast<int>(g_page.top + m.pos.y * g_page.height());
    // Pixels near the mark's colour in a box round (and, for the staff,
    // right of) its anchor.
    int ink = 0;
    const int right = m.pos.x < 0.11f ? 120 : 20;
    for (int y = cy - 20; y <= cy + 20; ++y)
      for (int x = cx - 20; x <= cx + right; ++x) {
        if (x < 0 || y < 0 || x >= int(shot->width) || y >= int(shot->height)) continue;
        const auto* p = &shot->rgba[(std::size_t(y) * shot->width + x) * 4];
        if (std::abs(p[0] - m.color[0]) < 60 && std::abs(p[1] - m.color[1]) < 60 && std::abs(p[2] - m.color[2]) < 60)
          ++ink;
      }
    EXPECT_GE(ink, 6);
  }
  // The paper between the marks stays white.
  const auto* paper = &shot->rgba[(std::size_t(g_page.top + 0.4f * g_page.height()) * shot->width +
                                   std::size_t(g_page.left + 0.3f * g_page.width())) *
                                  4];
  EXPECT_GE(paper[0], 250);
  EXPECT_GE(paper[2], 250);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "stamps-window.ppm");
}

namespace {

// Whether a pixel is near `color` (each channel within 80).
auto near_color(core::Color color) {
  return [color](const std::uint8_t* p) {
    return std::abs(p[0] - color[0]) < 80 && std::abs(p[1] - color[1]) < 80 && std::abs(p[2] - color[2]) < 80;
  };
}

constexpr core::Color kForteRed{200, 0, 0, 255};
constexpr base::Rect kWhole{0, 0, 1e6f, 1e6f};

core::NotationStampData forte_stamp() {
  core::NotationStampData stamp;
  stamp.id = "forte-1";
  stamp.symbol = core::NotationSymbol::DynamicF;
  stamp.pos = {0.5f, 0.5f};
  stamp.color = kForteRed;
  stamp.size = 36;
  return stamp;
}

struct ForteApp : board::PageWindowApp {
  ForteApp(Context& context, const Image& page) : board::PageWindowApp(context, page, kScreen) {
    tools::store_placed_record(state, forte_stamp());
    app::record_of<records::ToolState>(state).selection.reset();
  }
  void after_board() override {
    if (!app::record_of<records::BoardRecord>(state).page_rects.empty())
      g_page = app::record_of<records::BoardRecord>(state).page_rects[0];
  }
};

}  // namespace

// A music symbol stamped on the page shows on screen as large as the
// exported PDF draws it (it once showed as a speck a quarter of its size).
TEST(StampsWindow, AForteShowsAsLargeAsTheExportedPdfDrawsIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = Image::solid(300, 400, {255, 255, 255, 255});
  auto shot = capture_frames(
      kScreen, kScreen, [&](CreationContext& creation) { return std::make_unique<ForteApp>(creation.context, page); },
      4);
  ASSERT_TRUE(shot) << shot.error();
  const auto on_screen = test::ink_box(shot->rgba.data(), shot->width, shot->height, kWhole, near_color(kForteRed));
  ASSERT_TRUE(on_screen);

  // The same mark exported onto a blank page of the same size, drawn at the
  // screen's scale (one pixel a point at zoom 1).
  const core::NotationStampData stamp = forte_stamp();
  auto drawn = test::exported_stamp_picture(stamp, 300, 400);
  ASSERT_TRUE(drawn) << drawn.error();
  const auto in_pdf = test::ink_box(drawn->pixels.data(), drawn->width, drawn->height, kWhole, near_color(kForteRed));
  ASSERT_TRUE(in_pdf);
  EXPECT_GT(in_pdf->height(), 10);
  EXPECT_NEAR(on_screen->width(), in_pdf->width(), 0.2f * in_pdf->width() + 2);
  EXPECT_NEAR(on_screen->height(), in_pdf->height(), 0.2f * in_pdf->height() + 2);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "forte-window.ppm");
}

}  // namespace tolvarine::client::tools
