#include "tolvarine/client/ui/comment_editor/comment_editor.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/comment_editor/dwell_slider.hpp"
#include "tolvarine/client/ui/comment_editor/sign_picker.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::ui {

namespace {

// The editor as a comment screen hosts it: the selection read back from the
// field each frame.
struct EditorRig : WidgetRig {
  std::string text;
  std::optional<ui::CommentSignChoice> sign;
  std::optional<bool> private_note;
  ui::CommentEditorOutput out;
  float width = 400;

  explicit EditorRig(std::string initial) : text(std::move(initial)) {
    body = [this](toolkit::Context& c) {
      ui::CommentEditorInput in = ui::comment_editor_colors(c);
      in.width = width;
      in.text = &text;
      in.id = "comment";
      in.hint = "Add a comment...";
      in.sign = sign ? &*sign : nullptr;
      in.private_note = private_note ? &*private_note : nullptr;
      std::tie(in.selection_start, in.selection_end) = ui::comment_field_selection(c, in.id, text);
      out = ui::comment_editor_body(c, in);
    };
    frame();
  }
  bool focused() { return ImGui::GetActiveID() == out.response.id && out.response.id != 0; }
  std::pair<int, int> selection() {
    const auto* s = ImGui::GetInputTextState(out.response.id);
    return s ? std::pair{std::min(s->Stb.select_start, s->Stb.select_end),
                         std::max(s->Stb.select_start, s->Stb.select_end)}
             : std::pair{-1, -1};
  }
  // The toolbar button whose label is `label`.
  Point button(std::string_view label) {
    for (const auto& t : shapes<toolkit::TextShape>())
      if (t.text == label) return {t.pos.x + 2, t.pos.y + 3};
    ADD_FAILURE() << label;
    return {};
  }
  void focus_field_at_end() {
    click(middle(out.response.rect));
    key(toolkit::Key::End, {.ctrl = true, .command = true});
  }
};

}  // namespace

TEST(CommentEditor, FieldRowsFollowTheWidth) {
  const std::pair<float, int> cases[] = {{520, 6}, {260, 3}, {300, 3}, {400, 5}, {100, 3}, {2000, 6}};
  for (auto [width, rows] : cases) EXPECT_EQ(ui::comment_field_rows(width), rows) << width;
  EditorRig rig("");
  // The hint shows at 12 points in the muted colour.
  bool hint = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) hint |= t.text == "Add a comment..." && t.size == 12;
  EXPECT_TRUE(hint);
}

TEST(CommentEditor, FormattingButtonsRewriteAroundTheSelection) {
  // Never focused: bold goes to the end of the text, the caret between the pairs.
  EditorRig rig("Play softly");
  rig.click(rig.button("B"));
  EXPECT_EQ(rig.text, "Play softly****");
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.focused());
  EXPECT_EQ(rig.selection(), (std::pair{13, 13}));

  // A selected word becomes a link and the placeholder address is selected.
  EditorRig link("see score");
  link.focus_field_at_end();
  for (int i = 0; i < 5; ++i) link.key(toolkit::Key::Left, {.shift = true});  // "score"
  EXPECT_EQ(link.selection(), (std::pair{4, 9}));
  link.click(link.button("\U0001F517"));
  EXPECT_EQ(link.text, "see [score](url)");
  link.frame();
  link.frame();
  EXPECT_TRUE(link.focused());
  EXPECT_EQ(link.selection(), (std::pair{12, 15}));
}

TEST(CommentEditor, BackspaceAndDeleteTakeWholeClusters) {
  struct Case {
    std::string text;
    toolkit::Modifiers mods;
    std::string after;
  };
  const Case cases[] = {
      {"cafe\u0301", {}, "caf"},                               // a letter with a combining mark
      {"ok \u1100\u1161\u11A8", {.shift = true}, "ok "},       // a Hangul syllable in jamo, Shift alone
      {"\u0915\u093F", {}, ""},                                // a Devanagari letter with its vowel sign
      {"two words", {.ctrl = true, .command = true}, "two "},  // Ctrl: the field's own rule
  };
  for (const Case& c : cases) {
    EditorRig rig(c.text);
    rig.focus_field_at_end();
    rig.key(toolkit::Key::Backspace, c.mods);
    rig.frame();
    EXPECT_EQ(rig.text, c.after) << c.text;
  }
  EditorRig del("e\u0301\u0302!");
  del.focus_field_at_end();
  del.key(toolkit::Key::Home, {.ctrl = true, .command = true});
  del.key(toolkit::Key::Delete);
  EXPECT_EQ(del.text, "!");
  // Typing after a cluster edit continues from the new text.
  del.frame({toolkit::TextEvent{"?"}});
  del.frame();
  EXPECT_EQ(del.text, "?!");
}

// Characters beyond U+FFFF (emoji, musical symbols of the Unicode block) in
// the text survive an edit of the field, typed ones reach it in the order
// they were typed, and a character of the private-use area stays what it
// was.
TEST(CommentEditor, CharactersBeyondSixteenBitsSurviveEditing) {
  struct Case {
    std::string text;
    std::vector<std::string> typed;  // one frame's text events
    std::string after;
  };
  const Case cases[] = {
      {"Ta \U0001F600", {"!"}, "Ta \U0001F600!"},
      {"\uE050 \U0001F44D", {" ok"}, "\uE050 \U0001F44D ok"},
      {"x", {"\U0001D11E\U0001F3B5"}, "x\U0001D11E\U0001F3B5"},
      {"", {"a\U0001F600b"}, "a\U0001F600b"},
      {"Go ", {"\U0001F680", " now", "\U0001F44D"}, "Go \U0001F680 now\U0001F44D"},
      {"\U0001F600", {"\uE050"}, "\U0001F600"},    // a typed private-use character is dropped, as ever
      {"", {"a\U0001F600\nb"}, "a\U0001F600\nb"},  // a line break with them is kept
  };
  for (const Case& c : cases) {
    EditorRig rig(c.text);
    rig.focus_field_at_end();
    std::vector<toolkit::RawEvent> events;
    for (const std::string& t : c.typed) events.push_back(toolkit::TextEvent{t});
    rig.frame(events);
    rig.frame();
    EXPECT_EQ(rig.text, c.after) << c.text;
    // Typing goes on after the characters typed.
    rig.frame({toolkit::TextEvent{"."}});
    rig.frame();
    EXPECT_EQ(rig.text, c.after + ".") << c.text;
  }
  EditorRig rig("a\U0001F600b");
  rig.focus_field_at_end();
  rig.key(toolkit::Key::Backspace);
  rig.key(toolkit::Key::Backspace);
  rig.frame();
  EXPECT_EQ(rig.text, "a");
}

// A typed emoji shows in the field as itself: the field draws the glyph the
// atlas holds under the character's stand-in, the one painted texts use.
TEST(CommentEditor, ATypedEmojiShowsAsItself) {
  if (ui::emoji_fallback_fonts().empty()) GTEST_SKIP() << "no emoji font on this system";
  const char32_t note = U'\U0001F3B5';
  EditorRig rig("Sing ");
  rig.focus_field_at_end();
  rig.frame({toolkit::TextEvent{"\U0001F3B5"}});
  rig.frame();
  rig.frame();
  ASSERT_EQ(rig.text, "Sing \U0001F3B5");
  toolkit::Context& context = rig.runner.context();
  EXPECT_EQ(context.atlas_char(note), toolkit::editor_char(note));
  const ImFontGlyph* glyph = context.family(std::string(ui::kProportional))
                                 ->FindGlyphNoFallback(static_cast<ImWchar>(toolkit::editor_char(note)));
  ASSERT_NE(glyph, nullptr);
  EXPECT_TRUE(glyph->Visible);
  // The caret stands after it, one unit on.
  const ImGuiInputTextState* state = ImGui::GetInputTextState(rig.out.response.id);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Stb.cursor, 6);
}

TEST(CommentEditor, PrivateNoteAndSignKeepTheEditing) {
  EditorRig rig("Breathe");
  rig.private_note = false;
  rig.sign = ui::CommentSignChoice{};
  rig.frame();
  Point box{};
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == ui::kPrivateNoteLabel) box = {t.pos.x - 12, t.pos.y + 4};
  rig.click(box);
  EXPECT_EQ(rig.private_note, true);
  EXPECT_TRUE(rig.out.changed);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.focused());

  // Save and Cancel.
  rig.click(rig.button("Save"));
  EXPECT_TRUE(rig.out.save);
  rig.click(rig.button("Cancel"));
  EXPECT_TRUE(rig.out.cancel);
}

// A private note travels in the shared comments to every member's program;
// the checkbox says in one line that only the user sees it and that it is
// still sent, and the hover text does not promise more than hiding it.
TEST(CommentEditor, PrivateNoteSaysMembersProgramsReceiveIt) {
  EditorRig rig("Breathe");
  rig.private_note = false;
  rig.frame();
  std::string label;
  Point box{};
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text.starts_with("Private note")) label = t.text, box = {t.pos.x + 4, t.pos.y + 4};
  EXPECT_EQ(label, "Private note (only you see it; it is still sent to the room)");
  EXPECT_EQ(label.find("hidden from others"), std::string::npos);
  rig.move(box);
  rig.wait(0.5);
  std::string hover;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text != label && t.text != "Breathe") hover += t.text + " ";
  EXPECT_NE(hover.find("still sent"), std::string::npos) << hover;
  EXPECT_NE(hover.find("not encrypted"), std::string::npos) << hover;
  EXPECT_EQ(hover.find("Only you will see"), std::string::npos) << hover;
}

TEST(CommentSignPicker, ChipsAndTheAlarmPanel) {
  EXPECT_EQ(ui::sign_cell_width(300), 97);
  EXPECT_EQ(ui::sign_cell_width(100), 30);
  ui::CommentSignChoice choice{4000, 2, true};
  std::vector<bool> changes;
  WidgetRig rig([&](toolkit::Context& c) { changes.push_back(ui::comment_sign_picker(c, choice)); });
  rig.frame();
  auto outline = [&] {
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rounding.nw == 8) return r.stroke.color;
    return toolkit::Color{};
  };
  EXPECT_EQ(outline(), toolkit::hex_color(0xA36E17));
  auto chip = [&](std::string_view label) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == label) return Point{t.pos.x + 2, t.pos.y + 3};
    return Point{};
  };
  // Stop after caution keeps the alarm and its time; the panel turns red.
  rig.click(chip("Stop"));
  EXPECT_EQ(choice, (ui::CommentSignChoice{4000, 3, true}));
  EXPECT_EQ(outline(), toolkit::hex_color(0x881E1E));
  // The chosen chip clicked again still reports a change.
  changes.clear();
  rig.click(chip("Stop"));
  EXPECT_EQ(std::count(changes.begin(), changes.end(), true), 1);
  // Eyes switches the alarm off and keeps the time.
  rig.click(chip("Eyes"));
  EXPECT_EQ(choice, (ui::CommentSignChoice{4000, 1, false}));
  EXPECT_EQ(outline(), toolkit::Color{});
}

TEST(CommentEditor, RightToLeftTextStandsAtTheRightEdge) {
  EditorRig rig("\u05E9\u05DC\u05D5\u05DD Bach");
  const Rect field = rig.out.response.rect;
  std::optional<toolkit::TextShape> line;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.size == 14) line = t;
  ASSERT_TRUE(line);
  EXPECT_NE(line->text, rig.text);  // drawn in display order, stored in logical order
  const float right = line->pos.x + ui::text_extent(line->text, 14, rig.context().family("proportional")).x;
  EXPECT_NEAR(right, field.right - ImGui::GetStyle().FramePadding.x, 1.0);
  // Plain Latin text is the field's own, at its left edge.
  EditorRig plain("Bach");
  for (const auto& t : plain.shapes<toolkit::TextShape>()) EXPECT_NE(t.size, 14);
}

// The dwell time slider: a press along the track stores the time under it in
// milliseconds, snapped to 500; a frame without a change writes nothing.
TEST(DwellTimeSlider, APressStoresTheSnappedTimeAndStillFramesWriteNothing) {
  float seconds = 4.0f;
  std::uint32_t ms = 4321;  // what the editor held; no frame without a change touches it
  Rect track{};
  float pad = 0;  // the handle's half-width and the slider's padding, kept clear at both ends
  WidgetRig rig([&](toolkit::Context& c) {
    ui::dwell_time_slider(c, toolkit::Color{205, 45, 45, 255}, 3, seconds, ms);
    track = {ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y, ImGui::GetItemRectMax().x,
             ImGui::GetItemRectMax().y};
    pad = ImGui::GetStyle().GrabMinSize / 2 + 2;
  });
  rig.frame();
  rig.wait(0.2);
  EXPECT_EQ(ms, 4321u);
  ASSERT_GT(track.right - track.left, 100.0f) << "the slider spans the width it is given";
  // Where each time sits on the track.
  const auto at = [&](float s) {
    return Point{track.left + pad + (s - 1) / 9 * (track.right - track.left - 2 * pad), (track.top + track.bottom) / 2};
  };
  for (const float wanted : {2.5f, 7.0f, 9.75f, 1.0f}) {
    SCOPED_TRACE(wanted);
    rig.click(at(wanted));
    EXPECT_EQ(ms % 500, 0u);
    EXPECT_GE(ms, 1000u);
    EXPECT_LE(ms, 10000u);
    EXPECT_NEAR(static_cast<float>(ms), wanted * 1000, 250.0f);
  }
  rig.click(at(2.5f));
  EXPECT_EQ(ms, 2500u);
}

}  // namespace tolvarine::client::ui
