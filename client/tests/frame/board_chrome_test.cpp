// The chrome that floats over the board, in headless frames of the whole
// program: a score opened with the rail and the notation toolbar docked at
// the left starts right of them where the view has room, and below the
// rows at the top whatever the tool.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace frame_test {
namespace {

TEST(BoardChrome, AScoreOpensClearOfTheChromeOverTheBoard) {
  FrameRig rig;  // 800 wide: a page at 100 % leaves little room
  auto& s = rig.state();
  s.document.page_sizes.assign(3, {595, 842});
  s.document.zoom = 1;
  board::reset_page_textures(app::record_of<board::BoardRecord>(s), rig.runner.context().textures(), 3);
  app::record_of<tools::ToolState>(s).active_tool = core::tool_byte(core::Tool::Pen);
  app::record_of<chrome::ToolbarState>(s).show_tool_settings = true;
  app::record_of<chrome::ToolbarState>(s).show_tip_bar = true;
  app::record_of<chrome::ToolbarState>(s).show_notation_toolbar = true;
  ASSERT_TRUE(chrome::toolbar_tips_due(s));
  for (int i = 0; i < 6; ++i) rig.frame();
  ASSERT_FALSE(app::record_of<board::BoardRecord>(s).page_rects.empty());
  const base::Rect page = app::record_of<board::BoardRecord>(s).page_rects[0];
  auto& context = rig.runner.context();
  int seen = 0;
  for (const char* beside : {"tool_rail", "notation_toolbar"}) {
    SCOPED_TRACE(beside);
    const auto r = chrome::find_chrome_rect(context, beside);
    if (!r) continue;
    ++seen;
    EXPECT_LE(r->right, page.left + 0.5f) << "the bar lies over the page's left";
  }
  EXPECT_EQ(seen, 2) << "the rail and the toolbar showed";
  EXPECT_LE(page.right, app::record_of<board::BoardRecord>(s).board_viewport->right + 0.5f)
      << "the page stays whole in the view";
}

// Every tool in turn, at two window sizes: no chrome drawn over the board
// reaches into the first page's top fifth (where its first system stands),
// and the page stays where it is when the tool changes.
TEST(BoardChrome, TheFirstSystemStaysClearOfTheChromeWhateverTheTool) {
  for (const Rect screen : {Rect{0, 0, 800, 600}, Rect{0, 0, 1280, 1024}}) {
    SCOPED_TRACE(screen.right);
    FrameRig rig(screen);
    auto& s = rig.state();
    s.document.page_sizes.assign(3, {595, 842});
    s.document.zoom = 1;
    board::reset_page_textures(app::record_of<board::BoardRecord>(s), rig.runner.context().textures(), 3);
    app::record_of<chrome::ToolbarState>(s).show_tool_settings = true;
    app::record_of<chrome::ToolbarState>(s).show_tip_bar = true;
    app::record_of<chrome::ToolbarState>(s).show_notation_toolbar = true;
    ASSERT_TRUE(chrome::toolbar_tips_due(s));
    std::optional<float> first_top;
    for (std::size_t t = 0; t < core::kToolCount; ++t) {
      const auto tool = static_cast<std::uint8_t>(t);
      SCOPED_TRACE(std::string(core::tool_variant_name(core::tool_from_byte(tool).value_or(core::Tool::None))));
      app::record_of<tools::ToolState>(s).active_tool = tool;
      for (int i = 0; i < 4; ++i) rig.frame();
      ASSERT_FALSE(app::record_of<board::BoardRecord>(s).page_rects.empty());
      const base::Rect page = app::record_of<board::BoardRecord>(s).page_rects[0];
      if (!first_top) first_top = page.top;
      EXPECT_NEAR(page.top, *first_top, 0.5f) << "the page moved with the tool";
      const base::Rect band{page.left, page.top, page.right, page.top + page.height() / 5};
      for (const char* chrome : {"settings_pill", "tip_pill", "notation_toolbar", "tool_rail"}) {
        const auto r = chrome::find_chrome_rect(rig.runner.context(), chrome);
        if (!r) continue;
        const bool over = r->left < band.right && r->right > band.left && r->top < band.bottom && r->bottom > band.top;
        EXPECT_FALSE(over) << chrome << " reaches to " << r->bottom << " over the page's top " << page.top;
      }
    }
  }
}

}  // namespace
}  // namespace frame_test
