#include "tolvarine/client/ui/bidi/search_field.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::ui {

namespace {

struct FieldRig {
  HeadlessRunner runner;
  std::string text;
  ImRect frame;
  int caret = -1, anchor = -1;

  explicit FieldRig(std::string initial) : text(std::move(initial)) {
    ui::install_font_definitions(runner.context());
    frame_with({});
  }
  void frame_with(std::vector<RawEvent> events) {
    runner.frame_of(
        [&](Context& context) {
          ImGui::SetNextWindowPos({0, 0});
          ImGui::SetNextWindowSize({400, 100});
          ImGui::Begin("w");
          ui::SearchFieldInputs in;
          in.hint = "Search PDF";
          in.width = 300;
          in.height = 28;
          ui::bidi_search_field(context, in, text);
          frame = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
          if (auto* state = ImGui::GetInputTextState(ImGui::GetItemID())) {
            caret = state->Stb.cursor;
            anchor = state->Stb.select_start;
          }
          ImGui::End();
        },
        std::move(events));
  }
  void press(float x, bool shift = false) {
    const base::Point at{x, (frame.Min.y + frame.Max.y) / 2};
    Modifiers m;
    m.shift = shift;
    runner.next_input().modifiers = m;
    frame_with({PointerMoved{at}, PointerButtonEvent{at, PointerButton::Primary, true, m}});
    runner.next_input().modifiers = m;
    frame_with({PointerButtonEvent{at, PointerButton::Primary, false, m}});
  }
  std::vector<TextShape> texts() {
    std::vector<TextShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) out.push_back(*t);
    return out;
  }
};

}  // namespace

TEST(BidiSearchField, RightToLeftTextStandsAtTheRightEdgeInDisplayOrder) {
  FieldRig rig("\u05E9\u05DC\u05D5\u05DD");
  const auto texts = rig.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "\u05DD\u05D5\u05DC\u05E9");
  EXPECT_GT(texts[0].pos.x, rig.frame.GetCenter().x);
  FieldRig plain("Bach");
  EXPECT_TRUE(plain.texts().empty());  // the toolkit's own editor draws it
}

TEST(BidiSearchField, PressingPlacesTheCaretOnTheGlyphs) {
  FieldRig rig("\u05E9\u05DC\u05D5\u05DD");
  rig.press(rig.frame.Max.x - 2);  // right of the text: before the first character
  EXPECT_EQ(rig.caret, 0);
  rig.press(rig.frame.Min.x + 10);  // left of it: after the last
  EXPECT_EQ(rig.caret, 4);
  EXPECT_EQ(rig.anchor, 4);
  rig.press(rig.frame.Max.x - 2, true);  // Shift keeps the anchor
  EXPECT_EQ(rig.caret, 0);
  EXPECT_EQ(rig.anchor, 4);
  rig.press(rig.frame.Min.x + 10);  // without Shift the range collapses
  EXPECT_EQ(rig.caret, 4);
  EXPECT_EQ(rig.anchor, 4);
}

TEST(BidiSearchField, DoubleAndTripleClicksSelectTheWordAndTheText) {
  FieldRig rig("שלום, עולם");
  const float first_word = rig.frame.Max.x - 12;  // the first word reads from the right edge
  rig.press(first_word);
  rig.press(first_word);
  EXPECT_EQ(rig.anchor, 0);
  EXPECT_EQ(rig.caret, 5);  // the comma belongs to the word
  rig.press(first_word);
  EXPECT_EQ(rig.anchor, 0);
  EXPECT_EQ(rig.caret, 10);
  bool painted = false;  // the selection is painted by the field while it has focus
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* r = std::get_if<RectShape>(&s.shape.kind)) painted |= r->rect.right - r->rect.left > 20;
  EXPECT_TRUE(painted);
}

// Emoji typed into the search reach its text, after the letters typed with
// them and before those typed after, in left-to-right and right-to-left text.
TEST(BidiSearchField, TypedEmojiReachTheSearchInTheirOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> typed;  // one frame's text events
    std::string after;
    int caret;  // in the field's units: one for each character
  };
  const Case cases[] = {
      {"", {"Bach \U0001F3BB"}, "Bach \U0001F3BB", 6},
      {"", {"\U0001F3B9", "Bach"}, "\U0001F3B9Bach", 5},
      {"\u05E9\u05DC\u05D5\u05DD ", {"\U0001F44D"}, "\u05E9\u05DC\u05D5\u05DD \U0001F44D", 6},
  };
  for (const Case& c : cases) {
    FieldRig rig(c.text);
    rig.press(rig.frame.Min.x + 4);
    if (!c.text.empty()) rig.frame_with({KeyEvent{Key::End, true, false, {}}, KeyEvent{Key::End, false, false, {}}});
    std::vector<RawEvent> events;
    for (const std::string& t : c.typed) events.push_back(TextEvent{t});
    rig.frame_with(events);
    rig.frame_with({});
    EXPECT_EQ(rig.text, c.after) << c.after;
    EXPECT_EQ(rig.caret, c.caret) << c.after;
  }
}

}  // namespace tolvarine::client::ui
