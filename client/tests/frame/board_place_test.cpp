// The board's place in headless frames of the whole program: full screen
// on a long score, where the menu row and the bottom bar go and the window
// grows to the screen, keeps the page the user reads in the middle of the
// view (it once showed pages 66 and 67 for page 30), and so does leaving it.
#include <gtest/gtest.h>

#include <optional>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/view_anchor.hpp"

namespace tolvarine::client::frame {
namespace {

TEST(BoardPlace, FullScreenKeepsThePageInTheMiddleOfTheView) {
  FrameRig rig;
  auto& s = rig.state();
  s.document.page_sizes.assign(104, {595, 842});
  s.document.zoom = 1;
  records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 104);
  rig.frames_until([&] { return !app::record_of<records::BoardRecord>(s).page_rects.empty(); });
  app::record_of<records::BoardRecord>(s).scroll_to_page = 29;
  for (int i = 0; i < 6; ++i) rig.frame();
  const auto middle = [&] {
    const base::Rect v = *app::record_of<records::BoardRecord>(s).board_viewport;
    return records::view_spot(app::record_of<records::BoardRecord>(s).page_rects, v,
                              {(v.left + v.right) / 2, (v.top + v.bottom) / 2});
  };
  const std::optional<records::ViewSpot> before = middle();
  ASSERT_TRUE(before);
  ASSERT_EQ(before->page, 29u);
  struct Step {
    const char* what;
    base::Rect screen;
    bool fullscreen;
  };
  for (const Step& step :
       {Step{"into full screen", {0, 0, 1280, 1024}, true}, Step{"out of it", {0, 0, 800, 600}, false}}) {
    SCOPED_TRACE(step.what);
    rig.frame({press(toolkit::Key::F11)});
    ASSERT_EQ(s.shell.fullscreen, step.fullscreen);
    // The window reports its new size a frame later.
    rig.runner.next_input().screen = step.screen;
    for (int i = 0; i < 6; ++i) rig.frame();
    const std::optional<records::ViewSpot> after = middle();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, before->page);
    EXPECT_NEAR(after->page_y, before->page_y, 0.03f);
    EXPECT_EQ(s.document.current_page, before->page);
  }
}

}  // namespace
}  // namespace tolvarine::client::frame
