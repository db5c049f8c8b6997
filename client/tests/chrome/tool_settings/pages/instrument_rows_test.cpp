// The row of the instrument pages in headless frames: chips 3 points apart
// plus the page's own spaces, the divider before the swatches, and the
// fingerboard page's "Edit Grid ⏷" by the state of the grid editor.
#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::client::chrome {
namespace {

// The smallest rectangle drawn under a text: its chip.
std::optional<base::Rect> chip_rect(PanelRig& rig, std::string_view label) {
  std::optional<TextShape> text;
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == label) text = t;
  if (!text) return std::nullopt;
  const base::Point at{text->pos.x + 1, text->pos.y + text->size / 2};
  std::optional<base::Rect> best;
  for (const RectShape& r : rig.shapes<RectShape>())
    if (r.rect.contains(at) && (!best || r.rect.width() < best->width())) best = r.rect;
  return best;
}

// The first swatch of a palette, by its colour.
std::optional<base::Rect> swatch_rect(PanelRig& rig, core::Color c) {
  std::optional<base::Rect> found;
  for (const RectShape& r : rig.shapes<RectShape>())
    if (r.fill == toolkit::Color{c[0], c[1], c[2], 255} && r.rect.width() == 14 && !found) found = r.rect;
  return found;
}

TEST(InstrumentRows, ChipsStandThreePointsApartAndTheDividerBeforeTheSwatches) {
  struct Case {
    const char* name;
    Tool tool;
    std::vector<const char*> chips;  // left to right
    std::vector<float> gaps;         // between them
  };
  const Case cases[] = {
      {"fingerboard",
       Tool::ViolinFingerboardDiagram,
       {"Edit Grid ⏷", "Preset: 1st Hi 2 ⏷", "Violin ⏷", "Scale: 100%"},
       {7, 7, 7}},
      {"keyboard", Tool::PianoKeyboardDiagram, {"Edit Keys ⏷", "2 oct", "1–5", "RH", "Scale: 100%"}, {7, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.tool(c.tool);
    rig.show();
    std::vector<base::Rect> rects;
    for (const char* chip : c.chips) {
      const auto r = chip_rect(rig, chip);
      ASSERT_TRUE(r) << c.name << ": " << chip;
      rects.push_back(*r);
    }
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
      EXPECT_NEAR(rects[i + 1].left - rects[i].right, c.gaps[i], 0.5f) << c.name << ": after " << c.chips[i];
      EXPECT_NEAR(rects[i + 1].top, rects[i].top, 0.5f) << c.name << ": " << c.chips[i + 1];
    }
    // The divider: 3 + 4 + 2 points, a line in 6 points of its own, 3 + 2.
    const auto swatch = swatch_rect(rig, {58, 58, 60, 255});
    ASSERT_TRUE(swatch) << c.name;
    EXPECT_NEAR(swatch->left - rects.back().right, 3 + 4 + 2 + 6 + 1 + 3 + 2, 1.0f) << c.name;
  }
}

TEST(InstrumentRows, EditGridFollowsTheGridEditor) {
  PanelRig rig;
  rig.tool(Tool::ViolinFingerboardDiagram);
  rig.show();
  const auto fill = [&](std::string_view label) {
    const auto r = chip_rect(rig, label);
    std::optional<toolkit::Color> out;
    for (const RectShape& s : rig.shapes<RectShape>())
      if (r && s.rect == *r) out = s.fill;
    return out;
  };
  // Without a diagram: taking no click.
  const auto plain = fill("Scale: 100%");
  rig.click(rig.text_at("Edit Grid ⏷"));
  EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  // With the diagram placed last: as the other chips, and a click opens the
  // grid over it.
  const auto f = record_of<core::ViolinFingerboardData>(rig, "fingerboard-g", [](core::ViolinFingerboardData& d) {
    d = core::apply_fingerboard_preset(d, core::FingerboardPreset::FirstHigh2);
  });
  app::record_of<records::ToolState>(rig.state).stamps.fingerboard_settings_target = f.id;
  rig.show();
  EXPECT_EQ(fill("Edit Grid ⏷"), plain);
  rig.click(rig.text_at("Edit Grid ⏷"));
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->opened_id, f.id);
  // Open: drawn selected, and a click opens nothing more.
  rig.show();
  EXPECT_NE(fill("Edit Grid ⏷"), plain);
  const auto editor = *app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor;
  rig.click(rig.text_at("Edit Grid ⏷"));
  EXPECT_EQ(*app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor, editor);
}

}  // namespace
}  // namespace tolvarine::client::chrome
