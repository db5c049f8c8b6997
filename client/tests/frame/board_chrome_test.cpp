// The chrome that floats over the board, in headless frames of the whole
// program: a score opened with the tool settings, the tip bar, the rail and
// the notation toolbar showing starts clear of all of them.
#include <gtest/gtest.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"

namespace frame_test {
namespace {

TEST(BoardChrome, AScoreOpensClearOfTheChromeOverTheBoard) {
  FrameRig rig;
  auto& s = rig.state();
  s.document.page_sizes.assign(3, {595, 842});
  s.document.zoom = 1;
  board::reset_page_textures(s.board, rig.runner.context().textures(), 3);
  s.tools.active_tool = core::tool_byte(core::Tool::Pen);
  s.toolbars.show_tool_settings = true;
  s.toolbars.show_tip_bar = true;
  s.toolbars.show_notation_toolbar = true;
  ASSERT_TRUE(chrome::toolbar_tips_due(s));
  for (int i = 0; i < 6; ++i) rig.frame();
  ASSERT_FALSE(s.board.page_rects.empty());
  const base::Rect page = s.board.page_rects[0];
  auto& context = rig.runner.context();
  int seen = 0;
  for (const char* above : {"settings_pill", "tip_pill"}) {
    SCOPED_TRACE(above);
    const auto r = chrome::find_chrome_rect(context, above);
    if (!r) continue;
    ++seen;
    EXPECT_LE(r->bottom, page.top + 0.5f) << "the pill lies over the page's top";
  }
  for (const char* beside : {"tool_rail", "notation_toolbar"}) {
    SCOPED_TRACE(beside);
    const auto r = chrome::find_chrome_rect(context, beside);
    if (!r) continue;
    ++seen;
    EXPECT_LE(r->right, page.left + 0.5f) << "the bar lies over the page's left";
  }
  EXPECT_EQ(seen, 4) << "every piece of chrome showed";
  EXPECT_LE(page.right, s.board.board_viewport->right + 0.5f) << "the page stays whole in the view";
}

}  // namespace
}  // namespace frame_test
