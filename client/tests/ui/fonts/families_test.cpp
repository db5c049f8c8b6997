// The installed font families: the italic family the notation stamps' words use.
#include <imgui.h>

#include <gtest/gtest.h>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

namespace tolvarine::client {
namespace {

using toolkit::HeadlessRunner;

// The width of a glyph's ink box in the atlas.
float ink_width(ImFont* font, ImWchar c) {
  const ImFontGlyph* g = font->FindGlyphNoFallback(c);
  return g ? g->X1 - g->X0 : 0.0f;
}

TEST(FontFamilies, ItalicWordsHaveTheirOwnObliqueFace) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  ImFont* upright = context.family(std::string(ui::kProportional));
  ImFont* italic = context.family(std::string(ui::kItalic));
  ASSERT_TRUE(upright);
  ASSERT_TRUE(italic);
  EXPECT_NE(upright, italic);
  // The leaning stem of an oblique "l" covers a wider box than the upright one.
  EXPECT_GT(ink_width(italic, 'l'), ink_width(upright, 'l') + 1.0f);
  // The music symbols among the words still come from the music fallback.
  EXPECT_TRUE(italic->FindGlyphNoFallback(0x266F));
}

}  // namespace
}  // namespace tolvarine::client
