// The bar fixer's gestures on a page of a LilyPond score in headless frames:
// a click chooses the note, a drag moves it by staff steps with the
// vertical resize pointer, and a click in the Fonts tab picks a font.
#include <gtest/gtest.h>
#include <imgui.h>

#include "bar_fixer/rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/page_lists.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;

// The rig opens the score with the bar fixer as the active tool and lays out three pages. The tool
// is set before sync_open and the frames that follow, so the first frame already runs under it.
struct FixerRig : board::BoardRig {
  FixerRig() {
    state.document.pdf_bytes = bar_fixer::score_bytes();
    state.document.reading = bar_fixer::score_reading();
    app::record_of<records::ToolState>(state).active_tool = records::kBarFixerTool;
    bar_fixer::sync_open(state);
    pages(3, {298, 420}, 1.0f);
    settle(2);
  }
  // Turns a point given in fractions of the first page into screen coordinates. On a page
  // rectangle with left 100 and width 400, x 0.5 becomes 300. The rectangle is read from the
  // board's record at each call, so pages must have been laid out first.
  base::Point at(base::Point p) const {
    const base::Rect r = app::record_of<records::BoardRecord>(state).page_rects.at(0);
    return {r.left + p.x * r.width(), r.top + p.y * r.height()};
  }
  float page_height() const { return app::record_of<records::BoardRecord>(state).page_rects.at(0).height(); }
  // The pointer is moved to the place in a frame of its own, then pressed and released in separate
  // frames, as a real click arrives. The last, empty frame lets the effects of the release settle
  // before a test looks at the state.
  void click(base::Point p) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
  }
};

// Takes the first measure with more than the asked number of heads, so two indices can come from
// different measures. If there is none, the result is the page's corner, not a failure.
base::Point head_of_first_bar(std::size_t note) {
  for (const auto& m : bar_fixer::score_reading()->pages.at(0).measures)
    if (m.music && m.music->heads.size() > note) return m.music->heads[note];
  return {};
}

TEST(BarFixerPageInput, AClickChoosesTheNoteUnderThePointer) {
  FixerRig rig;
  ASSERT_FALSE(bar_fixer::score_reading()->pages.empty());
  const base::Point head = head_of_first_bar(2);
  rig.click(rig.at(head));
  const auto& s = app::record_of<bar_fixer::BarFixerRecord>(rig.state).session;
  ASSERT_TRUE(s.selected_note);
  // The head went from page fractions to screen coordinates and back, so it is compared with a
  // tolerance and not for equality.
  EXPECT_NEAR(s.selected_note->head_center.x, head.x, 1e-4);
  EXPECT_NEAR(s.selected_note->head_center.y, head.y, 1e-4);
}

TEST(BarFixerPageInput, ADragMovesTheNoteWithTheVerticalResizePointer) {
  FixerRig rig;
  ASSERT_FALSE(bar_fixer::score_reading()->pages.empty());
  const base::Point head = head_of_first_bar(1);
  const auto& staff = bar_fixer::score_reading()->pages[0].staves.at(0);
  // The five lines of a staff enclose four spaces. The staff's edges are fractions of the page, so
  // the page height turns the result into screen units.
  const float space = (staff.bottom - staff.top) / 4 * rig.page_height();
  const base::Point from = rig.at(head);
  rig.frame({PointerMoved{from}});
  rig.frame({PointerButtonEvent{from, PointerButton::Primary, true, {}}});
  bool resize_shown = false;
  // Three staff spaces, past the distance that makes a press a drag.
  for (int i = 1; i <= 6; ++i) {
    // Each frame moves the pointer half a staff space further up, as 3 * i / 6 is 0.5, 1.0 and so
    // on to 3.0. Screen y grows downwards, hence the minus.
    rig.frame({PointerMoved{{from.x, from.y - 3 * space * static_cast<float>(i) / 6}}});
    resize_shown |= ImGui::GetMouseCursor() == ImGuiMouseCursor_ResizeNS;
  }
  EXPECT_TRUE(bar_fixer::bar_fixer_dragging(rig.state));
  rig.frame({PointerButtonEvent{{from.x, from.y - 3 * space}, PointerButton::Primary, false, {}}});
  rig.frame();
  EXPECT_TRUE(resize_shown);
  EXPECT_FALSE(bar_fixer::bar_fixer_dragging(rig.state));
  const auto& s = app::record_of<bar_fixer::BarFixerRecord>(rig.state).session;
  ASSERT_TRUE(s.draft_patch);
  ASSERT_TRUE(s.selected_note);
  // The draft is measured from the original head: three spaces of two steps each make 6.
  EXPECT_EQ(core::note_step(s, {}, s.selected_note->head_center, 0).step, 6) << "a staff space up is two steps";
}

TEST(BarFixerPageInput, AClickInTheFontsTabPicksTheFontThere) {
  FixerRig rig;
  // Index 2 is the Fonts tab, and it must be set before the click, since the open tab decides what
  // a press on the page picks.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 2;
  const auto& boxes = bar_fixer::page_glyph_boxes(rig.state, 0);
  ASSERT_FALSE(boxes.empty());
  // The boxes are grouped under font names and given in page fractions, so the middle of the first
  // one goes through at() to become a screen point.
  const base::Rect box = boxes.begin()->second.at(0);
  rig.click(rig.at({(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_font,
            std::optional<std::string>(boxes.begin()->first));
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar)
      << "the Notes tab's tap did not run";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
