// Meshes turned into draw-list vertices: ImGui interpolates straight
// colours, so a fade to a fully transparent vertex keeps the colour it fades
// from (as premultiplied colours interpolate) instead of darkening through
// black; meshes without such a fade keep their shared vertices.
#include "toolkit/tessellate.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "ui/widget_rig.hpp"

namespace tessellate_test {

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
    test::WidgetRig rig([&](toolkit::Context&) {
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

}  // namespace tessellate_test
