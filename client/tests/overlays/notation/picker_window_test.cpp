// The notation picker in a real OpenGL window under Xvfb: its cells show
// their glyphs in the symbol fonts over the white page. Skipped where no
// display exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the
// temporary folder.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "board/page_window.hpp"
#include "exported_ink.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/core/markup/notation_palette.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"
#include "tolvarine/render/context.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;

namespace tolvarine::client::overlays {
namespace {

constexpr float kScreen = 500;
std::optional<records::NotationPickerCells> g_cells;  // as the last frame laid them out

std::optional<base::Rect> g_palette_view;  // the palette's visible part in the last frame

// The palette's scrolling area, once it is laid out.
ImGuiWindow* palette_area() {
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("/palette_") != std::string_view::npos && w->WasActive) return w;
  return nullptr;
}

struct PickerApp : board::PageWindowApp {
  float scroll = 0;  // the palette's offset asked for
  PickerApp(Context& context, const Image& page, const char* recent = "Coda", float side = kScreen)
      : board::PageWindowApp(context, page, side) {
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::NotationStamp);
    state.history.config.notation_recent = recent;
    tools::open_notation_editor_at(state, 0, {0.1f, 0.1f});
  }
  void after_board() override {
    g_cells = app::record_of<records::ToolState>(state).stamps.notation.cells;
    g_palette_view.reset();
    if (ImGuiWindow* area = palette_area()) {
      if (area->Scroll.y != scroll) ImGui::SetScrollY(area, scroll);
      const ImRect r = area->InnerClipRect;
      g_palette_view = base::Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
    }
  }
};

// Pixels of the image inside the rectangle for which `near` holds.
template <class Near>
int pixels_where(const Image& image, base::Rect r, Near near) {
  int n = 0;
  for (int y = static_cast<int>(r.top) + 1; y < static_cast<int>(r.bottom) - 1; ++y)
    for (int x = static_cast<int>(r.left) + 1; x < static_cast<int>(r.right) - 1; ++x) {
      if (x < 0 || y < 0 || x >= int(image.width) || y >= int(image.height)) continue;
      if (near(&image.rgba[(std::size_t(y) * image.width + x) * 4])) ++n;
    }
  return n;
}

}  // namespace

TEST(StampsWindow, TheNotationPickerShowsItsSymbols) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = Image::solid(300, 400, {255, 255, 255, 255});
  auto shot = capture_frames(
      kScreen, kScreen, [&](CreationContext& creation) { return std::make_unique<PickerApp>(creation.context, page); },
      4);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(g_cells);
  // The recent Coda, then Sharp, Flat and Natural: each cell has its
  // dark fill and the light ink of its glyph.
  const core::NotationSymbol shown[] = {core::NotationSymbol::Coda, core::NotationSymbol::Sharp,
                                        core::NotationSymbol::Flat, core::NotationSymbol::Natural};
  for (const core::NotationSymbol s : shown) {
    SCOPED_TRACE(std::string(core::variant_name(s)));
    const auto cell = std::find_if(g_cells->cells.begin(), g_cells->cells.end(),
                                   [&](auto& c) { return c.symbol == s; });
    ASSERT_NE(cell, g_cells->cells.end());
    const auto fill = [](const std::uint8_t* p) {
      return std::abs(p[0] - 32) < 12 && std::abs(p[1] - 27) < 12 && std::abs(p[2] - 23) < 12;
    };
    const auto ink = [](const std::uint8_t* p) { return p[0] > 110 && p[1] > 100 && p[2] > 90; };
    EXPECT_GE(pixels_where(*shot, cell->rect, fill), 100);
    EXPECT_GE(pixels_where(*shot, cell->rect, ink), 4);
  }
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "notation-picker-window.ppm");
}

using test::ink_box;

// The forte of the picker's first cell shows with the shape the exported PDF
// gives the same mark: as tall (or as tall as the cell lets it be) and as
// wide for its height (it once showed as a smudge).
TEST(StampsWindow, APaletteCellDrawsItsForteAsTheExportedPdfDoes) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const Image page = Image::solid(300, 400, {255, 255, 255, 255});
  g_cells.reset();
  auto shot = capture_frames(
      kScreen, kScreen,
      [&](CreationContext& creation) { return std::make_unique<PickerApp>(creation.context, page, "DynamicF"); }, 4);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(g_cells);
  const auto cell = std::find_if(g_cells->cells.begin(), g_cells->cells.end(),
                                 [](auto& c) { return c.symbol == core::NotationSymbol::DynamicF; });
  ASSERT_NE(cell, g_cells->cells.end());
  const base::Rect inside{cell->rect.left + 2, cell->rect.top + 2, cell->rect.right - 2, cell->rect.bottom - 2};
  const auto on_screen = ink_box(shot->rgba.data(), shot->width, shot->height, inside,
                                 [](const std::uint8_t* p) { return p[0] > 140 && p[1] > 130 && p[2] > 120; });
  ASSERT_TRUE(on_screen);

  // The cell draws the glyph at 24 points times its share (at least 0.75):
  // a stamp of the size that gives that font size, exported and drawn at
  // one pixel a point.
  const core::NotationSymbolInfo& info = core::notation_symbol_info(core::NotationSymbol::DynamicF);
  core::NotationStampData stamp;
  stamp.id = "forte";
  stamp.symbol = core::NotationSymbol::DynamicF;
  stamp.pos = {0.5f, 0.5f};
  stamp.color = {0, 0, 0, 255};
  stamp.size = std::max(info.scale, 0.75f) * 24.0f / info.scale;
  auto drawn = test::exported_stamp_picture(stamp, 200, 200);
  ASSERT_TRUE(drawn) << drawn.error();
  const auto in_pdf = ink_box(drawn->pixels.data(), drawn->width, drawn->height, {0, 0, 200, 200},
                              [](const std::uint8_t* p) { return p[0] < 128 && p[1] < 128 && p[2] < 128; });
  ASSERT_TRUE(in_pdf);
  ASSERT_GT(in_pdf->height(), 8);
  // As tall as the PDF draws it, unless the cell made it smaller to fit.
  const float fits = std::min(in_pdf->height(), inside.height() - 8);
  EXPECT_GE(on_screen->height(), 0.75f * fits) << on_screen->height() << " against " << in_pdf->height();
  EXPECT_LE(on_screen->height(), 1.25f * in_pdf->height() + 2);
  const float screen_aspect = on_screen->width() / on_screen->height();
  const float pdf_aspect = in_pdf->width() / in_pdf->height();
  EXPECT_NEAR(screen_aspect, pdf_aspect, 0.25f * pdf_aspect);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "forte-cell-window.ppm");
}

namespace palette_cells {

// A coverage picture (0 to 1 a pixel) of one symbol's ink.
struct Ink {
  int width = 0, height = 0;
  std::vector<float> coverage;
  float at(int x, int y) const { return coverage[std::size_t(y) * width + x]; }
};

// The ink box of a coverage picture: where it passes 0.3; none when empty.
std::optional<base::Rect> box_of(const Ink& ink) {
  int x0 = ink.width, y0 = ink.height, x1 = -1, y1 = -1;
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.at(x, y) > 0.3f) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (x1 < 0) return std::nullopt;
  return base::Rect{float(x0), float(y0), float(x1 + 1), float(y1 + 1)};
}

// The text drawn by FreeType from a font's bytes at `em` pixels, glyph
// after glyph along their advances; empty when the font lacks a character.
Ink freetype_ink(std::span<const std::uint8_t> font, std::string_view text, int em) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Ink out;
  if (FT_Init_FreeType(&library) != 0) return out;
  if (FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face) == 0 &&
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0) {
    out.width = 8 * em;
    out.height = 6 * em;
    out.coverage.assign(std::size_t(out.width) * out.height, 0);
    int pen = em, baseline = 4 * em;
    bool whole = true;
    for (std::size_t pos = 0; pos < text.size() && whole;) {
      const char32_t c = base::next_scalar(text, pos);
      const FT_UInt index = FT_Get_Char_Index(face, c);
      whole = index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0;
      if (!whole) break;
      const FT_Bitmap& b = face->glyph->bitmap;
      for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x) {
          const int px = pen + face->glyph->bitmap_left + int(x), py = baseline - face->glyph->bitmap_top + int(y);
          if (px >= 0 && py >= 0 && px < out.width && py < out.height)
            out.coverage[std::size_t(py) * out.width + px] = std::max(out.coverage[std::size_t(py) * out.width + px],
                                                                      b.buffer[y * b.pitch + x] / 255.0f);
        }
      pen += int(face->glyph->advance.x >> 6);
    }
    if (!whole) out = {};
  }
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return out;
}

// Where the ink's weight lies in its box (0 to 1 across and down) and how
// much of the box it covers.
struct Weight {
  float x = 0, y = 0, fill = 0;
};
Weight weight_of(const Ink& ink, base::Rect box) {
  double sum = 0, sx = 0, sy = 0;
  for (int y = int(box.top); y < int(box.bottom); ++y)
    for (int x = int(box.left); x < int(box.right); ++x) {
      const float c = ink.at(x, y);
      sum += c;
      sx += c * ((x + 0.5) - box.left) / box.width();
      sy += c * ((y + 0.5) - box.top) / box.height();
    }
  if (!(sum > 0)) return {};
  return {float(sx / sum), float(sy / sum), float(sum / (box.width() * box.height()))};
}

// How the music font draws a symbol: the stamp's own text when the music
// font has every character of it (its copy of the Musical Symbols block
// too), else the symbol's face; a word symbol in the oblique sans.
Ink reference_ink(core::NotationSymbol symbol) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(symbol);
  if (info.font == core::NotationFont::Italic)
    return freetype_ink(ui::embedded_font_dejavu_sans_oblique(), info.glyph, 96);
  Ink own = freetype_ink(ui::embedded_font_bravura(), info.glyph, 96);
  if (!own.coverage.empty()) return own;
  return freetype_ink(ui::embedded_font_bravura(), core::notation_symbol_face(symbol).text, 96);
}

}  // namespace palette_cells

// Every cell of the palette shows its symbol as the music font draws it:
// its ink, measured on the screen, has the reference's proportions and
// shape (no "?" box, no note without its head, no dot turned to a flag)
// and a size that reads.
TEST(StampsWindow, EveryPaletteCellShowsItsSymbolAsTheMusicFontDrawsIt) {
  using namespace palette_cells;
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  constexpr float kTall = 1000;
  const Image page = Image::solid(300, 400, {255, 255, 255, 255});
  std::set<core::NotationSymbol> checked;
  for (const float scroll : {0.0f, 2000.0f}) {  // the top, then as far down as it goes
    g_cells.reset();
    auto shot = capture_frames(
        kTall, kTall,
        [&](CreationContext& creation) {
          auto app = std::make_unique<PickerApp>(creation.context, page, "Coda", kTall);
          app->scroll = scroll;
          return app;
        },
        6);
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_TRUE(g_cells && g_palette_view);
    // The cell's dark fill and its glyph's light ink (the picker's own look).
    const auto lum = [](const std::uint8_t* p) { return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]; };
    const float fill = 0.3f * 32 + 0.59f * 27 + 0.11f * 23, glyph = 0.3f * 237 + 0.59f * 228 + 0.11f * 214;
    for (const auto& cell : g_cells->cells) {
      const base::Rect r = cell.rect;
      const base::Rect view = *g_palette_view;
      if (cell.section == core::kRecentSection || r.top < view.top || r.bottom > view.bottom) continue;
      if (!checked.insert(cell.symbol).second) continue;
      SCOPED_TRACE(std::string(core::variant_name(cell.symbol)));
      Ink ink{int(r.width()) - 4, int(r.height()) - 4, {}};
      for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
          const int sx = int(r.left) + 2 + x, sy = int(r.top) + 2 + y;
          const auto* p = &shot->rgba[(std::size_t(sy) * shot->width + sx) * 4];
          ink.coverage.push_back(std::clamp((lum(p) - fill) / (glyph - fill), 0.0f, 1.0f));
        }
      const Ink want = reference_ink(cell.symbol);
      ASSERT_FALSE(want.coverage.empty());
      const auto on_screen = box_of(ink), in_font = box_of(want);
      ASSERT_TRUE(on_screen && in_font);
      EXPECT_GE(std::max(on_screen->width(), on_screen->height()), 10) << "too small to read";
      const float aspect = std::log(on_screen->width() / on_screen->height());
      const float wanted = std::log(in_font->width() / in_font->height());
      EXPECT_NEAR(aspect, wanted, 0.35f) << on_screen->width() << " x " << on_screen->height();
      // The weight where the font puts it: a note's head at the stem's
      // end, a dot beside its note.
      const Weight seen = weight_of(ink, *on_screen), drawn = weight_of(want, *in_font);
      EXPECT_NEAR(seen.x, drawn.x, 0.12f);
      EXPECT_NEAR(seen.y, drawn.y, 0.12f);
      EXPECT_GT(seen.fill, 0.5f * drawn.fill);
      EXPECT_LT(seen.fill, 2.0f * drawn.fill + 0.1f);
    }
    if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
      keep_screenshot(*shot, "palette-cells-" + std::to_string(int(scroll)) + ".ppm");
  }
  EXPECT_EQ(checked.size(), core::kNotationSymbolCount) << "every symbol's cell was on the screen";
}

}  // namespace tolvarine::client::overlays
