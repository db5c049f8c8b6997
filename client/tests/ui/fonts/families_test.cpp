// The installed font families: the italic family the notation stamps' words
// use, the scripts the text families share, and an atlas built on another
// thread before the context.
#include <imgui.h>
#include <imgui_freetype.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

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

// The serif and monospaced families take the Arabic, Persian, Hebrew and
// music fonts' glyphs from the proportional family's: each is the picture
// and the box a family of its own fonts gets from ImGui's FreeType builder.
TEST(FontFamilies, SharedScriptsAreDrawnAsEachFamilysOwnFontsWouldDrawThem) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  const ui::FontDefinitions& definitions = ui::installed_fonts(context)->definitions();
  ImFontAtlas& installed = *ImGui::GetIO().Fonts;
  unsigned char* installed_pixels = nullptr;
  int installed_width = 0, installed_height = 0;
  installed.GetTexDataAsRGBA32(&installed_pixels, &installed_width, &installed_height);
  struct Source {
    const char* name;
    std::vector<ImWchar> ranges;
  };
  const std::vector<ImWchar> arabic{0x0600, 0x06FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
  const std::vector<ImWchar> tail_ranges{0x0400, 0x04FF, 0x2190, 0x21FF, 0};
  const struct {
    std::string_view family;
    std::vector<Source> sources;
    std::vector<ImWchar> shown;
  } cases[] = {
      {ui::kSerif,
       {{"EBGaramond", {0x0020, 0x007E, 0}},
        {"DejaVuSans", tail_ranges},
        {"Vazirmatn", arabic},
        {"NotoSansArabic", arabic},
        {"NotoSansHebrew", {0x0590, 0x05FF, 0}}},
       {0x0416, 0x2192, 0x0628, 0x06AF, 0xFB56, 0xFDF2, 0xFEFB, 0x05D0}},
      {ui::kMonospace,
       {{"DejaVuSansMono", {0x0020, 0x007E, 0x2669, 0x266F, 0}},
        {"Vazirmatn", arabic},
        {"NotoSansArabic", arabic},
        {"NotoSansHebrew", {0x0590, 0x05FF, 0}},
        {"NotoMusic", {0x2669, 0x266F, 0}}},
       {0x0628, 0xFB56, 0xFDF2, 0xFEFB, 0x05D0, 0x266B, 0x266F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family));
    ImFontAtlas alone;
    alone.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFont* reference = nullptr;
    for (const Source& source : c.sources) {
      const ui::FontData& data = definitions.fonts.at(source.name);
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      config.FontNo = static_cast<int>(data.face_index);
      config.MergeMode = reference != nullptr;
      ImFont* added = alone.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(data.bytes.data()),
                                                 static_cast<int>(data.bytes.size()), 15.0f, &config,
                                                 source.ranges.data());
      if (!reference) reference = added;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    alone.GetTexDataAsRGBA32(&pixels, &width, &height);
    ImFont* family = context.family(std::string(c.family));
    ASSERT_TRUE(family && reference);
    for (ImWchar shown : c.shown) {
      SCOPED_TRACE(shown);
      const ImFontGlyph* want = reference->FindGlyphNoFallback(shown);
      const ImFontGlyph* got = family->FindGlyphNoFallback(shown);
      ASSERT_TRUE(want);
      ASSERT_TRUE(got);
      EXPECT_FLOAT_EQ(got->X0, want->X0);
      EXPECT_FLOAT_EQ(got->Y0, want->Y0);
      EXPECT_FLOAT_EQ(got->X1, want->X1);
      EXPECT_FLOAT_EQ(got->Y1, want->Y1);
      EXPECT_FLOAT_EQ(got->AdvanceX, want->AdvanceX);
      // The same coverage, pixel for pixel.
      const int w = static_cast<int>(std::lround((want->U1 - want->U0) * static_cast<float>(width)));
      const int h = static_cast<int>(std::lround((want->V1 - want->V0) * static_cast<float>(height)));
      ASSERT_EQ(std::lround((got->U1 - got->U0) * static_cast<float>(installed_width)), w);
      ASSERT_EQ(std::lround((got->V1 - got->V0) * static_cast<float>(installed_height)), h);
      const int wx = static_cast<int>(std::lround(want->U0 * static_cast<float>(width)));
      const int wy = static_cast<int>(std::lround(want->V0 * static_cast<float>(height)));
      const int gx = static_cast<int>(std::lround(got->U0 * static_cast<float>(installed_width)));
      const int gy = static_cast<int>(std::lround(got->V0 * static_cast<float>(installed_height)));
      int differing = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          differing += pixels[(static_cast<std::size_t>(wy + y) * width + wx + x) * 4 + 3] !=
                       installed_pixels[(static_cast<std::size_t>(gy + y) * installed_width + gx + x) * 4 + 3];
      EXPECT_EQ(differing, 0);
      EXPECT_GT(w * h, 0);
    }
  }
}

// What a context's atlas holds: its pixels, and each family's glyphs (and
// those of its small text style) with their boxes, places and advances.
struct AtlasPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  std::map<std::string, std::vector<float>> fonts;
  bool operator==(const AtlasPicture&) const = default;
};

AtlasPicture picture_of(toolkit::Context& context) {
  context.make_current();
  AtlasPicture p;
  unsigned char* pixels = nullptr;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &p.width, &p.height);
  p.pixels.assign(pixels, pixels + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  const auto add = [&](const std::string& name, const ImFont* font) {
    auto& out = p.fonts[name];
    out = {font->FontSize, font->Ascent, font->Descent, font == ImGui::GetIO().FontDefault ? 1.0f : 0.0f};
    for (const ImFontGlyph& g : font->Glyphs)
      out.insert(out.end(), {static_cast<float>(g.Codepoint), static_cast<float>(g.Visible), g.AdvanceX, g.X0, g.Y0,
                             g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
  };
  for (const std::string_view family :
       {ui::kProportional, ui::kMonospace, ui::kSmufl, ui::kSerif, ui::kItalic, ui::kSerifItalic}) {
    ImFont* font = context.family(std::string(family));
    if (!font) continue;
    add(std::string(family), font);
    if (ImFont* small = context.font_for_text(font, ui::kSmallTextPixels, "a"); small != font)
      add(std::string(family) + " small", small);
  }
  return p;
}

// The atlas the window's start builds on another thread while the window
// opens is the one a context builds for itself, and grows as that one does.
TEST(FontFamilies, AnAtlasPreparedOnAnotherThreadIsTheOneAContextBuilds) {
  std::shared_ptr<ui::PreparedFonts> prepared;
  std::thread([&prepared] { prepared = ui::prepare_fonts(ui::build_font_definitions()); }).join();
  HeadlessRunner built_here, adopted;
  ui::install_font_definitions(built_here.context());
  ui::offer_prepared_fonts(adopted.context(), std::move(prepared));
  ui::install_font_definitions(adopted.context());
  const AtlasPicture expected = picture_of(built_here.context());
  ASSERT_EQ(expected.fonts.size(), 8u);  // six families, two with a small text style
  EXPECT_TRUE(picture_of(adopted.context()) == expected);
  // A musical symbol beyond U+FFFF rebuilds both atlases alike.
  for (HeadlessRunner* runner : {&built_here, &adopted})
    EXPECT_TRUE(ui::installed_fonts(runner->context())->require("\U0001D11E"));
  const AtlasPicture grown = picture_of(built_here.context());
  EXPECT_FALSE(grown == expected);
  EXPECT_TRUE(picture_of(adopted.context()) == grown);
}

}  // namespace
}  // namespace tolvarine::client
