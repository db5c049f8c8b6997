// The chrome that floats over the board, in headless frames of the whole
// program: a score opened with the rail and the notation toolbar docked at
// the left starts right of them where the view has room.
#include <gtest/gtest.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"

namespace frame_test {
namespace {

TEST(BoardChrome, AScoreOpensClearOfTheChromeOverTheBoard) {
  FrameRig rig;  // 800 wide: a page at 100 % leaves little room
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
  for (const char* beside : {"tool_rail", "notation_toolbar"}) {
    SCOPED_TRACE(beside);
    const auto r = chrome::find_chrome_rect(context, beside);
    if (!r) continue;
    ++seen;
    EXPECT_LE(r->right, page.left + 0.5f) << "the bar lies over the page's left";
  }
  EXPECT_EQ(seen, 2) << "the rail and the toolbar showed";
  EXPECT_LE(page.right, s.board.board_viewport->right + 0.5f) << "the page stays whole in the view";
}

}  // namespace
}  // namespace frame_test
