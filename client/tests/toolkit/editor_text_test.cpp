#include "tolvarine/client/toolkit/editor_text.hpp"

#include <gtest/gtest.h>

using namespace tolvarine::client::toolkit;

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
