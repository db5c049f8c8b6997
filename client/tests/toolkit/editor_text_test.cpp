#include "tolvarine/client/toolkit/editor_text.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

TEST(EditorText, CharactersBeyondSixteenBitsTravelAsStandInsAndComeBack) {
  const std::string texts[] = {
      "plain",
      "\U0001F600 and \U0001F600",
      "\U0001D11E\U0001D122 clefs",
      "pua \uE050 kept",
  };
  for (const std::string& text : texts) {
    const std::string shown = to_editor_text(text);
    EXPECT_FALSE(needs_editor_form(shown)) << text;
    EXPECT_EQ(from_editor_text(shown), text) << text;
  }
  // Ill-formed bytes are left as they are.
  EXPECT_EQ(to_editor_text("a\xF0\x9F"), "a\xF0\x9F");
  EXPECT_EQ(from_editor_text(to_editor_text("a\xF0\x9F")), "a\xF0\x9F");
  // One character keeps one stand-in, and the stand-ins differ.
  EXPECT_EQ(editor_char(U'\U0001F600'), editor_char(U'\U0001F600'));
  EXPECT_NE(editor_char(U'\U0001F600'), editor_char(U'\U0001F601'));
  EXPECT_GE(editor_char(U'\U0001F601'), 0xE000u);
  EXPECT_LE(editor_char(U'\U0001F601'), 0xF8FFu);
  EXPECT_EQ(editor_char(U'A'), U'A');
}

namespace {

// Two single-line fields, one over the other, each over a text of the user's.
struct TwoFields {
  HeadlessRunner runner;
  std::string texts[2];
  base::Rect rects[2];

  void frame(std::vector<RawEvent> events = {}) {
    runner.frame_of(
        [&](Context&) {
          ImGui::SetNextWindowPos({0, 0});
          ImGui::SetNextWindowSize({400, 200});
          ImGui::Begin("fields", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          for (int i = 0; i < 2; ++i) {
            const std::string id = "##field" + std::to_string(i);
            (void)edit_in_editor_form(texts[i], [&](std::string& t) { return ImGui::InputText(id.c_str(), &t); });
            rects[i] = {ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y, ImGui::GetItemRectMax().x,
                        ImGui::GetItemRectMax().y};
          }
          ImGui::End();
        },
        std::move(events));
  }
  void key(Key k, Modifiers m = {}) {
    runner.next_input().modifiers = m;
    frame({KeyEvent{k, true, false, m}});
    frame({KeyEvent{k, false, false, m}});
    runner.next_input().modifiers = {};
  }
  // Clicks into a field and puts the caret at its end.
  void click(base::Point at) {
    frame({PointerMoved{at}});
    frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  }
  void focus_at_end(int i) {
    click({(rects[i].left + rects[i].right) / 2, (rects[i].top + rects[i].bottom) / 2});
    key(Key::End);
  }
  // Clicks below the fields: none is active, and each shows its text anew.
  void leave_fields() { click({200, 180}); }
};

// The code the next character to need a stand-in is given: the highest of
// the private-use area that stands for no other character.
char32_t next_free_code() {
  for (char32_t c = 0xF8FF; c >= 0xE000; --c) {
    std::string one;
    base::append_utf8(one, c);
    if (from_editor_text(one) == one) return c;
  }
  return 0;
}

std::string utf8(char32_t c) {
  std::string out;
  base::append_utf8(out, c);
  return out;
}

}  // namespace

// A private-use character of the user's is never turned into the character
// whose stand-in has its code, whichever of them reaches a field first; typed
// into and copied and pasted across fields, both come back exactly.
TEST(EditorText, PrivateUseCharactersOfTheUserComeBackAsThemselves) {
  enum class First { EmojiInTheSameText, EmojiInAnotherField, PrivateUseCharacter };
  struct Case {
    First first;
    char32_t emoji;  // one no other test gives a stand-in
  };
  const Case cases[] = {
      {First::EmojiInTheSameText, U'\U0001FA70'},
      {First::EmojiInAnotherField, U'\U0001FA71'},
      {First::PrivateUseCharacter, U'\U0001FA72'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first));
    TwoFields fields;
    const char32_t code = next_free_code();
    ASSERT_NE(code, 0u);
    const std::string own = utf8(code), emoji = utf8(c.emoji);
    std::string text;
    switch (c.first) {
      case First::EmojiInTheSameText: text = emoji + " and " + own; break;
      case First::EmojiInAnotherField:
        fields.texts[1] = emoji;
        fields.frame();
        EXPECT_EQ(editor_char(c.emoji), code);
        text = own + " and " + emoji;
        break;
      case First::PrivateUseCharacter:
        fields.texts[0] = own;
        fields.frame();
        fields.focus_at_end(0);
        fields.frame({TextEvent{"!"}});
        fields.frame();
        EXPECT_EQ(fields.texts[0], own + "!");
        fields.leave_fields();
        fields.texts[1] = emoji;
        fields.frame();
        EXPECT_NE(editor_char(c.emoji), code);
        text = own + " and " + emoji;
        break;
    }
    fields.texts[0] = text;
    fields.texts[1] = "";
    fields.frame();
    fields.focus_at_end(0);
    fields.frame({TextEvent{"!"}});
    fields.frame();
    EXPECT_EQ(fields.texts[0], text + "!");
    // Dear ImGui's copy and paste, from the first field into the second.
    fields.key(Key::A, {.ctrl = true, .command = true});
    fields.key(Key::C, {.ctrl = true, .command = true});
    fields.focus_at_end(1);
    fields.key(Key::V, {.ctrl = true, .command = true});
    fields.frame();
    EXPECT_EQ(fields.texts[1], text + "!");
    EXPECT_EQ(fields.texts[0], text + "!");
  }
}

}  // namespace tolvarine::client::toolkit
