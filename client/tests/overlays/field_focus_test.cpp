// The first keys after a tap that opens a field on the page, in headless
// frames of the whole program: what is typed goes into the new comment (or
// the new text) at once, with no click into the field, and none of its
// letters picks a tool.

#include <gtest/gtest.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"

namespace frame_test {
namespace {

using core::Tool;

struct PageRig : FrameRig {
  PageRig() {
    state().history.config.username = "ana";
    state().document.page_sizes.assign(1, {600, 800});
    state().document.zoom = 1;
    board::reset_page_textures(state().board, runner.context().textures(), 1);
    for (int i = 0; i < 3; ++i) frame();
  }
  Point at(float x, float y) {
    const Rect r = state().board.page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  // Each character as a keyboard gives it: the key's press with its
  // character, then the release.
  void type(std::string_view letters) {
    for (char c : letters) {
      const auto key = static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
      frame({KeyEvent{key, true, false, {}}, TextEvent{std::string(1, c)}});
      frame({KeyEvent{key, false, false, {}}});
    }
  }
};

TEST(FieldFocus, TypingRightAfterTheTapGoesIntoTheNewField) {
  // "cab": C, A and B are the keys of the comment, audio and barre tools.
  const struct {
    Tool tool;
    const char* name;
  } cases[] = {{Tool::Comment, "comment"}, {Tool::Text, "text"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRig rig;
    rig.state().tools.active_tool = core::tool_byte(c.tool);
    const Point p = rig.at(0.4f, 0.3f);
    rig.frame({PointerMoved{p}});
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    auto& repaint = *rig.runner.context().repaint_signal();
    (void)repaint.take();
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    // The field asks for the next frame at once, and has the keyboard in it;
    // the first key can come no sooner.
    const auto due = repaint.take();
    ASSERT_TRUE(due);
    EXPECT_LE(*due, Clock::now());
    rig.frame();
    rig.type("cab");
    auto& s = rig.state();
    EXPECT_EQ(s.tools.active_tool, core::tool_byte(c.tool)) << "no letter picked a tool";
    EXPECT_FALSE(s.audio_notes.recorder);
    if (c.tool == Tool::Comment) {
      ASSERT_TRUE(s.overlays.comment.anchor);
      EXPECT_EQ(s.overlays.comment.buffer, "cab");
    } else {
      ASSERT_TRUE(s.tools.text_editor_anchor);
      EXPECT_EQ(s.tools.text_editor_buffer, "cab");
    }
    // Enter keeps it, as typed.
    rig.frame({press(Key::Enter)});
    rig.frame({KeyEvent{Key::Enter, false, false, {}}});
    rig.frame();
    auto txn = s.document.markup_doc->read();
    if (c.tool == Tool::Comment) {
      EXPECT_FALSE(s.overlays.comment.anchor);
      const auto comments = core::collect_map_records(txn, core::markup_maps::comments, core::comment_entry_as_stored);
      ASSERT_EQ(comments.size(), 1u);
      EXPECT_EQ(comments[0].text, "cab");
      EXPECT_EQ(comments[0].author, "ana");
    } else {
      EXPECT_FALSE(s.tools.text_editor_anchor);
      const auto texts = core::collect_map_records(txn, core::markup_maps::texts, core::text_entry_as_stored);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, "cab");
    }
  }
}

}  // namespace
}  // namespace frame_test
