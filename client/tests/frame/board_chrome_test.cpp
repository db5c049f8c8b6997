// The chrome that floats over the board, in headless frames of the whole
// program: a score opened with the rail and the notation toolbar docked at
// the left starts right of them where the view has room, and below the
// rows at the top whatever the tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::frame {
namespace {

TEST(BoardChrome, AScoreOpensClearOfTheChromeOverTheBoard) {
  FrameRig rig;  // 800 wide: a page at 100 % leaves little room
  auto& s = rig.state();
  s.document.page_sizes.assign(3, {595, 842});
  s.document.zoom = 1;
  records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 3);
  app::record_of<records::ToolState>(s).active_tool = core::tool_byte(core::Tool::Pen);
  app::record_of<records::ToolbarState>(s).show_tool_settings = true;
  app::record_of<records::ToolbarState>(s).show_tip_bar = true;
  app::record_of<records::ToolbarState>(s).show_notation_toolbar = true;
  ASSERT_TRUE(chrome::toolbar_tips_due(s));
  for (int i = 0; i < 6; ++i) rig.frame();
  ASSERT_FALSE(app::record_of<records::BoardRecord>(s).page_rects.empty());
  const base::Rect page = app::record_of<records::BoardRecord>(s).page_rects[0];
  auto& context = rig.runner.context();
  int seen = 0;
  for (const char* beside : {"tool_rail", "notation_toolbar"}) {
    SCOPED_TRACE(beside);
    const auto r = chrome::find_rect(context, beside);
    if (!r) continue;
    ++seen;
    EXPECT_LE(r->right, page.left + 0.5f) << "the bar lies over the page's left";
  }
  EXPECT_EQ(seen, 2) << "the rail and the toolbar showed";
  EXPECT_LE(page.right, app::record_of<records::BoardRecord>(s).board_viewport->right + 0.5f)
      << "the page stays whole in the view";
}

// Every tool in turn, at two window sizes: no chrome drawn over the board
// reaches into the first page's top fifth (where its first system stands),
// and the page stays where it is when the tool changes.
TEST(BoardChrome, TheFirstSystemStaysClearOfTheChromeWhateverTheTool) {
  for (const base::Rect screen : {base::Rect{0, 0, 800, 600}, base::Rect{0, 0, 1280, 1024}}) {
    SCOPED_TRACE(screen.right);
    FrameRig rig(screen);
    auto& s = rig.state();
    s.document.page_sizes.assign(3, {595, 842});
    s.document.zoom = 1;
    records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 3);
    app::record_of<records::ToolbarState>(s).show_tool_settings = true;
    app::record_of<records::ToolbarState>(s).show_tip_bar = true;
    app::record_of<records::ToolbarState>(s).show_notation_toolbar = true;
    ASSERT_TRUE(chrome::toolbar_tips_due(s));
    std::optional<float> first_top;
    for (std::size_t t = 0; t < core::kToolCount; ++t) {
      const auto tool = static_cast<std::uint8_t>(t);
      SCOPED_TRACE(std::string(core::tool_variant_name(core::tool_from_byte(tool).value_or(core::Tool::None))));
      app::record_of<records::ToolState>(s).active_tool = tool;
      for (int i = 0; i < 4; ++i) rig.frame();
      ASSERT_FALSE(app::record_of<records::BoardRecord>(s).page_rects.empty());
      const base::Rect page = app::record_of<records::BoardRecord>(s).page_rects[0];
      if (!first_top) first_top = page.top;
      EXPECT_NEAR(page.top, *first_top, 0.5f) << "the page moved with the tool";
      const base::Rect band{page.left, page.top, page.right, page.top + page.height() / 5};
      for (const char* chrome : {"settings_pill", "tip_pill", "notation_toolbar", "tool_rail"}) {
        const auto r = chrome::find_rect(rig.runner.context(), chrome);
        if (!r) continue;
        const bool over = r->left < band.right && r->right > band.left && r->top < band.bottom && r->bottom > band.top;
        EXPECT_FALSE(over) << chrome << " reaches to " << r->bottom << " over the page's top " << page.top;
      }
    }
  }
}

// At the opening zoom, the window's width over 612 points, the page is wider
// than the room beside the docked rail and notation toolbar: it starts right
// of them (the brace and the first clef in sight) and runs on past the
// view's right edge. Ctrl+Alt+2 then fits both pages of the spread beside
// them, and back to one page fits that page.
TEST(BoardChrome, TheOpeningZoomAndTheTwoPagesClearTheDockedChrome) {
  for (const base::Rect screen : {base::Rect{0, 0, 800, 600}, base::Rect{0, 0, 1280, 1024}}) {
    SCOPED_TRACE(screen.right);
    FrameRig rig(screen);
    auto& s = rig.state();
    s.document.page_sizes.assign(4, {595, 842});
    s.document.zoom = screen.width() / 612;
    records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 4);
    app::record_of<records::ToolbarState>(s).show_notation_toolbar = true;
    auto& b = app::record_of<records::BoardRecord>(s);
    const auto chrome_right = [&] {
      float right = 0;
      for (const char* name : {"tool_rail", "notation_toolbar"})
        if (const auto r = chrome::find_rect(rig.runner.context(), name)) right = std::max(right, r->right);
      return right;
    };
    // The pages of the current page's row, once laid out.
    const auto row = [&]() -> std::vector<base::Rect> {
      if (!b.board_viewport || chrome_right() <= 0 || b.page_rects.size() < 4) return {};
      const std::size_t first = app::record_of<records::ToolbarState>(s).page_view_mode == core::PageViewMode::TwoPage
                                    ? s.document.current_page / 2 * 2
                                    : s.document.current_page;
      std::vector<base::Rect> out{b.page_rects[first]};
      if (app::record_of<records::ToolbarState>(s).page_view_mode == core::PageViewMode::TwoPage)
        out.push_back(b.page_rects[first + 1]);
      return out;
    };
    const auto clear_of_the_chrome = [&] {
      const auto pages = row();
      return !pages.empty() && pages.front().left >= chrome_right() - 0.5f;
    };
    const auto whole_in_view = [&] {
      const auto pages = row();
      return clear_of_the_chrome() && pages.back().right <= b.board_viewport->right + 0.5f &&
             pages.back().right > b.board_viewport->right - 40;
    };
    EXPECT_TRUE(rig.frames_until(clear_of_the_chrome)) << "the page's left edge is under the docked chrome";
    const toolkit::Modifiers ctrl_alt{.alt = true, .ctrl = true, .command = true};
    for (const auto mode : {core::PageViewMode::TwoPage, core::PageViewMode::Single}) {
      SCOPED_TRACE(mode == core::PageViewMode::TwoPage ? "two pages" : "one page");
      rig.frame({press(toolkit::Key::Num2, ctrl_alt)}, ctrl_alt);
      ASSERT_EQ(app::record_of<records::ToolbarState>(s).page_view_mode, mode);
      EXPECT_TRUE(rig.frames_until([&] {
        return row().size() == (mode == core::PageViewMode::TwoPage ? 2u : 1u) && whole_in_view();
      })) << "the row ends at "
          << (row().empty() ? 0 : row().back().right) << ", the view at " << b.board_viewport->right;
      if (row().size() == 2) {
        EXPECT_NEAR(row()[0].top, row()[1].top, 0.5f) << "side by side";
      }
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::frame
