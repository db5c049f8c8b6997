// Presses that may become drags on the LilyPond score: a read note chosen
// and moved by staff steps, the printed view and empty paper.
#include "tolvarine/core/bar_fixer/page_press.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/score_rig.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;

TEST(PagePress, APressOnAReadNoteChoosesItAndADragMovesItByStaffSteps) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  const Point head = rig.head(1);
  press_on_page(rig.s, rig.host, 0, head.x, head.y);
  ASSERT_TRUE(rig.s.selected_note);
  EXPECT_EQ(rig.s.selected_note->head_center, head);
  ASSERT_TRUE(rig.s.drag.active);
  EXPECT_EQ(rig.s.drag.start_value, 0);
  EXPECT_NEAR(rig.s.drag.step, rig.s_space, 1e-5) << "a quarter of the staff's height";

  // One staff space up is two steps; the draft moves the head there.
  drag_selected_note(rig.s, rig.host, head.y - rig.s_space);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::ReplaceNotehead>(rig.s.draft_patch->operation));
  EXPECT_EQ(note_step(rig.s, {}, head, 0).step, 2);
  drag_selected_note(rig.s, rig.host, head.y - 1.5f * rig.s_space);
  EXPECT_EQ(note_step(rig.s, {}, head, 0).step, 3);

  // Pressed again, the note keeps its draft and the drag starts from it.
  press_on_page(rig.s, rig.host, 0, head.x, head.y);
  ASSERT_TRUE(rig.s.draft_patch);
  ASSERT_TRUE(rig.s.drag.active);
  EXPECT_EQ(rig.s.drag.start_value, 3);
}

TEST(PagePress, NoDragFromEmptyPaperThePrintedViewOrWhilePlacing) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  press_on_page(rig.s, rig.host, 0, rig.head(1).x, 0.97f);
  EXPECT_FALSE(rig.s.drag.active);

  ASSERT_TRUE(rig.tap(rig.head(1)));
  rig.s.comparing_printed = true;
  press_on_page(rig.s, rig.host, 0, rig.head(2).x, rig.head(2).y);
  EXPECT_FALSE(rig.s.drag.active);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kPrintedBarMessage));
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(1)) << "the printed bar is not changed";

  rig.s.comparing_printed = false;
  rig.s.placing_notes = true;
  press_on_page(rig.s, rig.host, 0, rig.head(2).x, rig.head(2).y);
  EXPECT_FALSE(rig.s.drag.active);
  EXPECT_TRUE(rig.s.edits.empty()) << "a press places nothing; the tap does";
}

}  // namespace
}  // namespace tolvarine::core
