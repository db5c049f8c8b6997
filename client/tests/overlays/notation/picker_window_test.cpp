// The notation picker in a real OpenGL window under Xvfb: its cells show
// their glyphs in the symbol fonts over the white page. Skipped where no
// display exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the
// temporary folder.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "board/page_window.hpp"
#include "exported_ink.hpp"
#include "tolvarine/client/screens/export/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"
#include "tolvarine/render/context.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::test::keep_screenshot;

namespace {

constexpr float kScreen = 500;
std::optional<tools::NotationPickerCells> g_cells;  // as the last frame laid them out

struct PickerApp : test::PageWindowApp {
  PickerApp(Context& context, const Image& page, const char* recent = "Coda") : PageWindowApp(context, page, kScreen) {
    state.tools.active_tool = core::tool_byte(core::Tool::NotationStamp);
    state.history.config.notation_recent = recent;
    tools::open_notation_editor_at(state, 0, {0.1f, 0.1f});
  }
  void after_board() override { g_cells = state.tools.stamps.notation.cells; }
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
