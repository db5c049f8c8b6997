// The installed font families: the italic family the notation stamps' words
// use, the scripts the text families share, an atlas built on another
// thread before the context, and the atlas kept in a file between starts.
#include <imgui.h>
#include <imgui_freetype.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tolvarine/base/files.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/atlas_file.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

namespace tolvarine::client {
namespace ui {
namespace {

namespace fs = std::filesystem;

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
// So are the music family's, built apart from the text families and set
// below them in the atlas's texture.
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
    float pixels = 15.0f;
    unsigned flags = 0;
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
      {ui::kSmufl,
       {{"Bravura", {0x0020, 0x0020, 0xE000, 0xF8FF, 0}}},
       {0xE050, 0xE0A4, 0xE262, 0xE4E5, 0xE1D5},
       40.0f,
       ImGuiFreeTypeBuilderFlags_Bitmap},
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
      config.FontBuilderFlags = c.flags;
      ImFont* added = alone.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(data.bytes.data()),
                                                 static_cast<int>(data.bytes.size()), c.pixels, &config,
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

std::vector<std::uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The atlas kept in the state folder between starts.
class FontAtlasFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tolvarine-atlas-file-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    folder_ = name;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The atlas prepared as the program's start prepares it (on a thread of
  // its own, with no widget context), from `definitions` at `size`.
  static std::shared_ptr<ui::PreparedFonts> prepare(const fs::path& state, float size = 15.0f,
                                                    ui::FontDefinitions definitions = ui::build_font_definitions()) {
    std::shared_ptr<ui::PreparedFonts> prepared;
    std::thread([&] { prepared = ui::prepare_fonts(std::move(definitions), size, state); }).join();
    return prepared;
  }
  // Prepared and its file written: what the first start leaves.
  static void keep(const fs::path& state, float size = 15.0f) {
    auto prepared = prepare(state, size);
    auto write = ui::take_atlas_file_write(*prepared);
    ASSERT_TRUE(write);
    ASSERT_TRUE(ui::write_atlas_file(*write));
  }
  // A context of its own with the prepared atlas installed.
  static std::unique_ptr<HeadlessRunner> installed(std::shared_ptr<ui::PreparedFonts> prepared) {
    auto runner = std::make_unique<HeadlessRunner>();
    ui::offer_prepared_fonts(runner->context(), std::move(prepared));
    ui::install_font_definitions(runner->context());
    return runner;
  }
  fs::path file() const { return ui::atlas_file_path(folder_); }

  fs::path folder_;
};

// The vertices a frame draws for text of each family: its places, texture
// places and colours.
std::vector<float> drawn_text(HeadlessRunner& runner) {
  ImDrawData* draw = runner.frame_of([](toolkit::Context& context) {
    float y = 10;
    for (const std::string_view family : {ui::kProportional, ui::kSerif, ui::kMonospace, ui::kSmufl})
      if (ImFont* font = context.family(std::string(family))) {
        ImGui::GetForegroundDrawList()->AddText(
            font, 17.0f, {10, y}, IM_COL32_WHITE,
            "Allegro \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd7\xa9 \xe2\x99\xaf \xee\x81\x90");
        y += 30;
      }
  });
  std::vector<float> out;
  for (int i = 0; draw && i < draw->CmdListsCount; ++i)
    for (const ImDrawVert& v : draw->CmdLists[i]->VtxBuffer)
      out.insert(out.end(), {v.pos.x, v.pos.y, v.uv.x, v.uv.y, static_cast<float>(v.col)});
  return out;
}

// A later start loads the kept atlas in place of building one: the same
// pixels and glyphs, the same text drawn, and it grows as a built one does.
TEST_F(FontAtlasFile, AKeptAtlasIsLoadedAsTheOneBuilt) {
  auto first = prepare(folder_);
  EXPECT_FALSE(ui::prepared_from_file(*first));
  auto write = ui::take_atlas_file_write(*first);
  ASSERT_TRUE(write);
  EXPECT_FALSE(ui::take_atlas_file_write(*first));  // written once
  ASSERT_TRUE(ui::write_atlas_file(*write));
  EXPECT_FALSE(fs::exists(base::part_path(file())));
  auto later = prepare(folder_);
  ASSERT_TRUE(ui::prepared_from_file(*later));
  EXPECT_FALSE(ui::take_atlas_file_write(*later));  // nothing new to keep
  auto built = installed(std::move(first));
  auto loaded = installed(std::move(later));
  const AtlasPicture expected = picture_of(built->context());
  ASSERT_EQ(expected.fonts.size(), 8u);
  EXPECT_TRUE(picture_of(loaded->context()) == expected);
  const std::vector<float> text = drawn_text(*built);
  EXPECT_GT(text.size(), 200u);
  EXPECT_EQ(drawn_text(*loaded), text);
  for (HeadlessRunner* runner : {built.get(), loaded.get()})
    EXPECT_TRUE(ui::installed_fonts(runner->context())->require("\U0001D11E"));
  const AtlasPicture grown = picture_of(built->context());
  EXPECT_FALSE(grown == expected);
  EXPECT_TRUE(picture_of(loaded->context()) == grown);
}

// An atlas kept from other fonts or at another size is built again, and
// its file replaced by the new one's.
TEST_F(FontAtlasFile, AnAtlasOfOtherFontsIsBuiltAgainAndReplaced) {
  keep(folder_, 15.0f);
  auto other_size = prepare(folder_, 16.0f);
  EXPECT_FALSE(ui::prepared_from_file(*other_size));
  ui::FontDefinitions fewer = ui::build_font_definitions();
  fewer.families.erase(std::string(ui::kSmufl));
  auto other_fonts = prepare(folder_, 15.0f, fewer);
  EXPECT_FALSE(ui::prepared_from_file(*other_fonts));
  EXPECT_NE(ui::atlas_key(fewer, 15.0f), ui::atlas_key(ui::build_font_definitions(), 15.0f));
  auto write = ui::take_atlas_file_write(*other_size);
  ASSERT_TRUE(write);
  ASSERT_TRUE(ui::write_atlas_file(*write));
  EXPECT_TRUE(ui::prepared_from_file(*prepare(folder_, 16.0f)));
  EXPECT_FALSE(ui::prepared_from_file(*prepare(folder_, 15.0f)));
}

// A damaged file is never trusted: the atlas is built as without one (the
// same atlas), and its file written anew.
TEST_F(FontAtlasFile, ADamagedFileIsBuiltAgain) {
  keep(folder_);
  const auto whole = read_file(file());
  ASSERT_GT(whole.size(), 1000u);
  auto reference = installed(prepare(fs::path{}));
  const AtlasPicture expected = picture_of(reference->context());
  const struct {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  } cases[] = {
      {"a pixel changed", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
      {"the header's checksum changed", [](auto& b) { b[20] ^= 1; }},
      {"cut short", [](auto& b) { b.resize(b.size() - 100); }},
      {"a byte more", [](auto& b) { b.push_back(0); }},
      {"another magic", [](auto& b) { b[0] = 'X'; }},
      {"only the header", [](auto& b) { b.resize(24); }},
      {"empty", [](auto& b) { b.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = whole;
    c.damage(bytes);
    write_file(file(), bytes);
    auto prepared = prepare(folder_);
    EXPECT_FALSE(ui::prepared_from_file(*prepared));
    auto write = ui::take_atlas_file_write(*prepared);
    ASSERT_TRUE(write);
    EXPECT_TRUE(picture_of(installed(std::move(prepared))->context()) == expected);
    ASSERT_TRUE(ui::write_atlas_file(*write));
    EXPECT_EQ(read_file(file()), whole);
  }
}

// A folder that cannot be made keeps no atlas, and the fonts are built as
// ever.
TEST_F(FontAtlasFile, AFolderThatCannotBeMadeKeepsNoAtlas) {
  write_file(folder_ / "plain", {1, 2, 3});
  const fs::path state = folder_ / "plain" / "state";
  auto prepared = prepare(state);
  EXPECT_FALSE(ui::prepared_from_file(*prepared));
  auto write = ui::take_atlas_file_write(*prepared);
  ASSERT_TRUE(write);
  const auto written = ui::write_atlas_file(*write);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(state.string()), std::string::npos);
  EXPECT_EQ(read_file(folder_ / "plain"), (std::vector<std::uint8_t>{1, 2, 3}));
  auto runner = installed(std::move(prepared));
  EXPECT_TRUE(runner->context().family(std::string(ui::kProportional)));
}

}  // namespace
}  // namespace ui
}  // namespace tolvarine::client
