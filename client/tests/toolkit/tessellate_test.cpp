// Meshes turned into draw-list vertices: ImGui interpolates straight
// colours, so a fade to a fully transparent vertex keeps the colour it fades
// from (as premultiplied colours interpolate) instead of darkening through
// black; meshes without such a fade keep their shared vertices. Texts keep
// the glyphs whose ink reaches into the clip.
#include "toolkit/tessellate.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::toolkit {

using namespace tolvarine::client;
using toolkit::Color;

TEST(TessellateMesh, AFadeToNothingKeepsItsColourAllTheWayOut) {
  struct Case {
    const char* name;
    Color color;
    bool premultiplied_out;
    int vertices;  // written to the list
  };
  const Case cases[] = {
      {"a coloured band", toolkit::premultiplied(200, 100, 50, 150), false, 18},  // three of its own per triangle
      {"a shadow's black", toolkit::premultiplied(0, 0, 0, 120), false, 8},
      {"a multiplying mesh", toolkit::premultiplied(200, 100, 50, 150), true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const toolkit::MeshShape band = ui::fade_band_mesh({0, 0, 100, 2}, c.color);
    std::vector<ImDrawVert> written;
    ui::WidgetRig rig([&](toolkit::Context&) {
      ImDrawList& list = *ImGui::GetWindowDrawList();
      const int before = list.VtxBuffer.Size;
      toolkit::tessellate_mesh(list, band, c.premultiplied_out);
      written.assign(list.VtxBuffer.begin() + before, list.VtxBuffer.end());
    });
    rig.frame();
    ASSERT_EQ(static_cast<int>(written.size()), c.vertices);
    const ImU32 straight = c.premultiplied_out ? IM_COL32(c.color.r, c.color.g, c.color.b, c.color.a)
                                               : toolkit::im_color(c.color);
    for (const ImDrawVert& vertex : written) {
      const bool clear = (vertex.col & IM_COL32_A_MASK) == 0;
      if (c.vertices == 8 && clear) EXPECT_EQ(vertex.col, 0u) << "written as it is";
      else if (clear) EXPECT_EQ(vertex.col, straight & ~IM_COL32_A_MASK) << "the band's colour at alpha 0";
      else EXPECT_EQ(vertex.col, straight);
    }
  }
}

// A music glyph hangs far below its line box (the font is sized by its em,
// its line metric is four ems tall). Placed so its line box ends above the
// clip while the lower half of its ink lies inside, it is still drawn: ImGui
// by itself leaves such a line out whole.
TEST(TessellateText, AMusicGlyphWhoseLineBoxEndsAboveTheClipIsDrawnWhereItsInkReachesIn) {
  constexpr float kSize = 40, kClipTop = 200;
  const std::string sharp = "\uE262";
  int written = -1;
  float ink_top = 0, ink_bottom = 0, lowest = 0;
  ui::WidgetRig rig([&](toolkit::Context& context) {
    const toolkit::TextLayout laid = context.lay_out_text(sharp, kSize, "smufl");
    ink_top = laid.ink.top;
    ink_bottom = laid.ink.bottom;
    const toolkit::Point at{100, kClipTop - (laid.ink.top + laid.ink.bottom) / 2};
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.PushClipRect({0, kClipTop}, {400, 400});
    const int before = list.VtxBuffer.Size;
    toolkit::tessellate(list, {toolkit::TextShape{at, sharp, kSize, {0, 0, 0, 255}, "smufl"}}, &context);
    written = list.VtxBuffer.Size - before;
    for (int i = before; i < list.VtxBuffer.Size; ++i) lowest = std::max(lowest, list.VtxBuffer[i].pos.y);
    list.PopClipRect();
  });
  rig.frame();
  ASSERT_GT((ink_top + ink_bottom) / 2, kSize) << "its line box ends above the clip";
  EXPECT_GT(written, 0);
  EXPECT_GT(lowest, kClipTop + (ink_bottom - ink_top) / 4) << "its lower half";
}

}  // namespace tolvarine::client::toolkit
