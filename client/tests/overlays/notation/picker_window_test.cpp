// The notation picker in a real OpenGL window under Xvfb: its cells show
// their glyphs in the symbol fonts over the white page. Skipped where no
// display exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the
// temporary folder.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "board/page_window.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::test::keep_screenshot;

namespace {

constexpr float kScreen = 500;
std::optional<tools::NotationPickerCells> g_cells;  // as the last frame laid them out

struct PickerApp : test::PageWindowApp {
  PickerApp(Context& context, const Image& page) : PageWindowApp(context, page, kScreen) {
    state.tools.active_tool = core::tool_byte(core::Tool::NotationStamp);
    state.history.config.notation_recent = "Coda";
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
