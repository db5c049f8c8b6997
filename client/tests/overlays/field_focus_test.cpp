// The focus of the fields a tap opens on the page, in headless frames of the
// whole program: the first keys after the tap go into the new comment (or
// the new text) at once, and none of its letters picks a tool; a new comment
// keeps what was typed when the focus leaves it, keeps the focus while
// nothing is typed, and its composer's own controls are no leaving; a stored
// comment's field keeps the keys until it is saved, cancelled or left.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "cut_texts.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/comments/comment_taps.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/ui/comment_editor/comment_editor.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"

namespace tolvarine::client::overlays {
namespace {

using core::Tool;

struct PageRig : frame::FrameRig {
  PageRig() {
    state().history.config.username = "ana";
    state().document.page_sizes.assign(1, {600, 800});
    state().document.zoom = 1;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state()), runner.context().textures(), 1);
    for (int i = 0; i < 3; ++i) frame();
  }
  base::Point at(float x, float y) {
    const base::Rect r = app::record_of<records::BoardRecord>(state()).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  // Each character as a keyboard gives it: the key's press with its
  // character, then the release.
  void type(std::string_view letters) {
    for (char c : letters) {
      const auto key = static_cast<toolkit::Key>(static_cast<int>(toolkit::Key::A) + (c - 'a'));
      frame({toolkit::KeyEvent{key, true, false, {}}, toolkit::TextEvent{std::string(1, c)}});
      frame({toolkit::KeyEvent{key, false, false, {}}});
    }
  }
  void enter() {
    frame({frame::press(toolkit::Key::Enter)});
    frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
    frame();
  }
  // The frames the program draws at once, as asked for (a few at most).
  void settle() {
    auto& repaint = *runner.context().repaint_signal();
    for (int i = 0; i < 8; ++i) {
      const auto due = repaint.take();
      if (!due || *due > toolkit::Clock::now()) return;
      frame();
    }
  }
  // A tap with the comment tool at (x, y) of the page.
  void open_comment(float x, float y) {
    app::record_of<records::ToolState>(state()).active_tool = core::tool_byte(Tool::Comment);
    click(at(x, y));
    settle();
  }
  // Opens the field of the one comment stored so far, as the mover's tap on
  // its pin does; the stored comment.
  core::CommentData edit_stored_comment() {
    const auto stored = stored_comments();
    EXPECT_EQ(stored.size(), 1u);
    if (stored.empty()) return {};
    app::record_of<records::ToolState>(state()).active_tool = core::tool_byte(Tool::Mover);
    comments::open_comment_for_editing(state(), stored[0]);
    frame();
    settle();
    return stored[0];
  }
  std::vector<core::CommentData> stored_comments() {
    auto txn = state().document.markup_doc->read();
    return core::collect_map_records(txn, core::markup_maps::comments, core::comment_entry_as_stored);
  }
  bool stored_under(std::string_view map, const std::string& id) {
    auto txn = state().document.markup_doc->read();
    const auto m = txn.find_map(map);
    return m && m->get(txn, id) != nullptr;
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
    app::record_of<records::ToolState>(rig.state()).active_tool = core::tool_byte(c.tool);
    const base::Point p = rig.at(0.4f, 0.3f);
    rig.frame({toolkit::PointerMoved{p}});
    rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
    auto& repaint = *rig.runner.context().repaint_signal();
    (void)repaint.take();
    rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
    // The field asks for the next frame at once, and has the keyboard in it;
    // the first key can come no sooner.
    const auto due = repaint.take();
    ASSERT_TRUE(due);
    EXPECT_LE(*due, toolkit::Clock::now());
    rig.frame();
    rig.type("cab");
    auto& s = rig.state();
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, core::tool_byte(c.tool)) << "no letter picked a tool";
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(s).recorder);
    if (c.tool == Tool::Comment) {
      ASSERT_TRUE(app::record_of<records::OverlayState>(s).comment.anchor);
      EXPECT_EQ(app::record_of<records::OverlayState>(s).comment.buffer, "cab");
    } else {
      ASSERT_TRUE(app::record_of<records::ToolState>(s).text_editor_anchor);
      EXPECT_EQ(app::record_of<records::ToolState>(s).text_editor_buffer, "cab");
    }
    // Enter keeps it, as typed.
    rig.frame({frame::press(toolkit::Key::Enter)});
    rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
    rig.frame();
    auto txn = s.document.markup_doc->read();
    if (c.tool == Tool::Comment) {
      EXPECT_FALSE(app::record_of<records::OverlayState>(s).comment.anchor);
      const auto comments = core::collect_map_records(txn, core::markup_maps::comments, core::comment_entry_as_stored);
      ASSERT_EQ(comments.size(), 1u);
      EXPECT_EQ(comments[0].text, "cab");
      EXPECT_EQ(comments[0].author, "ana");
    } else {
      EXPECT_FALSE(app::record_of<records::ToolState>(s).text_editor_anchor);
      const auto texts = core::collect_map_records(txn, core::markup_maps::texts, core::text_entry_as_stored);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, "cab");
    }
  }
}

TEST(FieldFocus, LeavingANewCommentKeepsWhatWasTyped) {
  PageRig rig;
  rig.open_comment(0.1f, 0.1f);
  rig.type("cab");
  const core::Point tap = app::record_of<records::OverlayState>(rig.state()).comment.anchor->pos;
  rig.click(rig.at(0.5f, 0.6f));
  rig.settle();
  const auto comments = rig.stored_comments();
  ASSERT_EQ(comments.size(), 1u);
  const core::CommentData& c = comments[0];
  EXPECT_EQ(c.text, "cab");
  EXPECT_EQ(c.author, "ana");
  EXPECT_EQ(c.page_index, 0);
  EXPECT_FLOAT_EQ(c.pos.x, tap.x);
  EXPECT_FLOAT_EQ(c.pos.y, tap.y);
  EXPECT_EQ(c.color, app::record_of<records::ToolState>(rig.state()).remembered.comment_color);
  EXPECT_GT(c.timestamp, 0);
  EXPECT_FALSE(rig.stored_under(core::markup_maps::private_comments, c.id));
  EXPECT_FALSE(rig.stored_under(core::markup_maps::comment_signs, c.id));
  EXPECT_TRUE(rig.state().document.markup.comments.contains(c.id));
}

// A comment begun low on the window rises to stand on it whole: its Save
// button in sight (it ran off the window's foot), and one begun at the
// right edge moves left.
TEST(FieldFocus, ANewCommentsEditorStandsWholeOnTheWindow) {
  for (const float x : {0.3f, 0.95f}) {
    SCOPED_TRACE(x);
    PageRig rig;
    // 60 points above the window's foot.
    const base::Rect page = app::record_of<records::BoardRecord>(rig.state()).page_rects.at(0);
    const float y = (540 - page.top) / page.height();
    rig.open_comment(x, y);
    for (int i = 0; i < 3; ++i) rig.frame();
    const auto save = rig.text_at("Save");
    ASSERT_TRUE(save);
    EXPECT_LE(save->y + 16, 600 - 8);
    rig.runner.context().make_current();
    const ImGuiWindow* area = ImGui::FindWindowByName("##comment_input_area_0");
    ASSERT_TRUE(area);
    EXPECT_GE(area->Pos.x, 0);
    EXPECT_GE(area->Pos.y, 0);
    EXPECT_LE(area->Pos.x + area->Size.x, 800);
    EXPECT_LE(area->Pos.y + area->Size.y, 600);
    // Still the same comment: typing goes into it.
    rig.type("ok");
    EXPECT_EQ(app::record_of<records::OverlayState>(rig.state()).comment.buffer, "ok");
  }
}

TEST(FieldFocus, ANewCommentWithNothingTypedKeepsTheFocus) {
  PageRig rig;
  rig.open_comment(0.1f, 0.1f);
  auto& repaint = *rig.runner.context().repaint_signal();
  const base::Point away = rig.at(0.5f, 0.6f);
  rig.frame({toolkit::PointerMoved{away}});
  rig.frame({toolkit::PointerButtonEvent{away, toolkit::PointerButton::Primary, true, {}}});
  // Taken back for the next frame, drawn at once.
  const auto due = repaint.take();
  ASSERT_TRUE(due);
  EXPECT_LE(*due, toolkit::Clock::now());
  rig.frame({toolkit::PointerButtonEvent{away, toolkit::PointerButton::Primary, false, {}}});
  rig.settle();
  EXPECT_TRUE(rig.stored_comments().empty());
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state()).comment.anchor);
  rig.type("ab");
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state()).comment.buffer, "ab");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(Tool::Comment));
}

TEST(FieldFocus, TheComposersOwnControlsAreNoLeaving) {
  const std::string kPrivate = tolvarine::client::ui::kPrivateNoteLabel;
  const struct {
    const char* control;
    const char* typed;
    bool stays_open;
    const char* stored;  // the comment stored at the end; none when null
  } cases[] = {
      {"B", "cab", true, "cab**x**"},          {"B", "", true, "**x**"},
      {"Eyes", "cab", true, "cabx"},           {"Eyes", "", true, "x"},
      {kPrivate.c_str(), "cab", true, "cabx"}, {kPrivate.c_str(), "", true, "x"},
      {"Save", "cab", false, "cab"},           {"Save", "", false, nullptr},
      {"Cancel", "cab", false, nullptr},       {"Cancel", "", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " after \"" + c.typed + "\"");
    PageRig rig;
    rig.open_comment(0.1f, 0.1f);
    rig.type(c.typed);
    rig.frame();  // the area has its size by now
    const auto control = rig.text_at(c.control);
    ASSERT_TRUE(control);
    rig.click(frame::nudge(*control));
    rig.settle();
    auto& e = app::record_of<records::OverlayState>(rig.state()).comment;
    EXPECT_EQ(rig.stored_comments().size(), !c.stays_open && c.stored ? 1u : 0u);
    ASSERT_EQ(e.anchor.has_value(), c.stays_open);
    if (c.stays_open) {
      // The keys are back in the field.
      rig.type("x");
      rig.enter();
    }
    const auto comments = rig.stored_comments();
    ASSERT_EQ(comments.size(), c.stored ? 1u : 0u);
    if (!c.stored) continue;
    EXPECT_EQ(comments[0].text, c.stored);
    const std::string& id = comments[0].id;
    EXPECT_EQ(rig.stored_under(core::markup_maps::private_comments, id), c.control == kPrivate);
    EXPECT_EQ(rig.stored_under(core::markup_maps::comment_signs, id), std::string_view(c.control) == "Eyes");
  }
}

// A stored comment's field takes the keys back after every press inside it
// (a blank spot, a sign) and saves when the focus leaves it for the page.
TEST(FieldFocus, AStoredCommentsFieldKeepsTheKeysAndSavesWhenLeft) {
  PageRig rig;
  rig.open_comment(0.1f, 0.1f);
  rig.type("cab");
  rig.enter();
  const core::CommentData stored = rig.edit_stored_comment();
  rig.type("x");
  auto& e = app::record_of<records::OverlayState>(rig.state()).comment;
  for (const char* inside : {"Shift+Enter for a new line", "Eyes"}) {
    SCOPED_TRACE(inside);
    const auto spot = rig.text_at(inside);
    ASSERT_TRUE(spot);
    rig.click(frame::nudge(*spot));
    rig.settle();
    ASSERT_TRUE(e.target_id) << "a press inside is no leaving";
    EXPECT_EQ(rig.stored_comments().at(0).text, "cab");
    const std::size_t before = e.buffer.size();
    rig.type("y");
    EXPECT_EQ(e.buffer.size(), before + 1) << "the keys are back in the field";
  }
  const std::string edited = e.buffer;
  EXPECT_EQ(edited.size(), 6u);
  rig.click(rig.at(0.5f, 0.6f));
  rig.settle();
  EXPECT_FALSE(e.target_id);
  ASSERT_EQ(rig.stored_comments().size(), 1u);
  EXPECT_EQ(rig.stored_comments().at(0).text, edited);
  EXPECT_TRUE(rig.stored_under(core::markup_maps::comment_signs, stored.id));
}

// The private-note checkbox only for a user with a name (a note without an
// author would be hidden from everyone); the signs for every user; both
// fields framed at 520 points plus the frame's margins.
TEST(FieldFocus, TheFieldsOfferAPrivateNoteOnlyToANamedUser) {
  const std::string kPrivate = tolvarine::client::ui::kPrivateNoteLabel;
  for (const char* name : {"ana", "", " \t"}) {
    SCOPED_TRACE(std::string("user \"") + name + "\"");
    PageRig rig;
    rig.state().history.config.username = name;
    const bool named = std::string_view(name) == "ana";
    // The frame: a rounded rectangle over its shadow, 520 and the margins wide.
    auto framed = [&] {
      for (const auto& s : rig.runner.context().shapes()) {
        const auto* c = std::get_if<toolkit::CompositeShape>(&s.shape.kind);
        if (c == nullptr) continue;
        for (const auto& inner : c->shapes)
          if (const auto* r = std::get_if<toolkit::RectShape>(&inner.kind);
              r && r->rounding.nw == 10 && r->rect.width() == 540)
            return true;
      }
      return false;
    };
    rig.open_comment(0.1f, 0.1f);
    rig.frame();
    EXPECT_EQ(rig.text_at(kPrivate).has_value(), named) << "new comment";
    EXPECT_TRUE(rig.text_at("Eyes")) << "new comment";
    EXPECT_TRUE(framed()) << "new comment";
    rig.type("cab");
    rig.enter();
    rig.edit_stored_comment();
    EXPECT_EQ(rig.text_at(kPrivate).has_value(), named) << "stored comment";
    EXPECT_TRUE(rig.text_at("Eyes")) << "stored comment";
    EXPECT_TRUE(framed()) << "stored comment";
  }
}

// Even a stale private flag marks no note of a user without a name.
TEST(FieldFocus, ANoteWithoutAnAuthorIsNeverPrivate) {
  PageRig rig;
  rig.state().history.config.username = "";
  rig.open_comment(0.1f, 0.1f);
  app::record_of<records::OverlayState>(rig.state()).comment.private_note = true;
  rig.type("cab");
  rig.enter();
  const auto stored = rig.stored_comments();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FALSE(rig.stored_under(core::markup_maps::private_comments, stored[0].id));
  EXPECT_FALSE(rig.state().document.markup.private_comments.contains(stored[0].id));
}

// An empty new comment takes the keys back only from nothing: a field the
// user opens meanwhile (here the PDF search) keeps them.
TEST(FieldFocus, AnEmptyNewCommentLeavesAnotherFieldItsKeys) {
  PageRig rig;
  rig.state().document.pdf_bytes = std::vector<std::uint8_t>{'%'};
  rig.open_comment(0.1f, 0.1f);
  rig.frame({frame::press(toolkit::Key::F, frame::kCtrl)}, frame::kCtrl);
  rig.settle();
  rig.frame();
  ASSERT_TRUE(app::record_of<pdf_search::PdfSearchRecord>(rig.state()).open);
  for (const char* c : {"x", "y", "z"}) {
    rig.frame({toolkit::TextEvent{c}});
    rig.settle();
  }
  EXPECT_EQ(app::record_of<pdf_search::PdfSearchRecord>(rig.state()).query, "xyz");
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state()).comment.buffer, "");
}

// The comment box at 800 x 600, opened at the page's left and right edges
// and low on the window, new and a stored one's: none of its texts (the
// private note's line among them) runs past the box or the screen.
TEST(CutTexts, TheCommentBoxFitsItsTexts) {
  for (const float x : {0.1f, 0.5f, 0.9f})
    for (const float y : {0.1f, 0.4f}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      PageRig rig;
      rig.open_comment(x, y);
      for (int i = 0; i < 3; ++i) rig.frame();
      auto cut = client::test::cut_texts(rig.runner.context());
      EXPECT_TRUE(cut.empty()) << client::test::describe(cut);
      rig.type("ok");
      rig.enter();
      rig.edit_stored_comment();
      for (int i = 0; i < 3; ++i) rig.frame();
      ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state()).comment.target_id);
      cut = client::test::cut_texts(rig.runner.context());
      EXPECT_TRUE(cut.empty()) << client::test::describe(cut);
    }
}

}  // namespace
}  // namespace tolvarine::client::overlays
