/*
 * Paints each choice dial once at a fixed centre and checks the circles, texts and lines that come
 * out. A case gives the pointer's offset from the centre; the painter turns it into a picked
 * label, or none near the middle, and the test reads the pick from colour, size and the text in
 * the centre. Shapes are addressed by index, so the order in which a dial paints them is part of
 * what is checked.
 */
#include "tolvarine/client/tools/dials/choice_dials.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using toolkit::CircleShape;
using toolkit::Color;
using toolkit::LineShape;
using toolkit::TextShape;
using ui::WidgetRig;

constexpr base::Point kCentre{300, 250};

// Expected colours come from one fixed theme, so the checks hold only while a new rig starts with
// that theme.
Color gold(ui::PaletteRow row) { return ui::palette(row, core::AppTheme::SonataGold); }

// One frame of a dial; its circles, texts and lines.
struct Painted {
  // Shapes are sorted by kind and keep their painting order within a kind; the order between a
  // circle and a text is lost.
  std::vector<CircleShape> circles;
  std::vector<TextShape> texts;
  std::vector<LineShape> lines;
};
Painted paint(const std::function<void(DialPainter)>& dial) {
  WidgetRig rig([&](toolkit::Context& c) { dial(DialPainter{c}); });
  rig.frame();
  return {rig.shapes<CircleShape>(), rig.shapes<TextShape>(), rig.shapes<LineShape>()};
}

// Returns the first match, or null. A picked label can appear twice, on the ring and in the
// centre, and as the centre is painted last this finds the one on the ring. The pointer leads into
// p, so p must outlive it.
const TextShape* text(const Painted& p, std::string_view s) {
  for (const auto& t : p.texts)
    if (t.text == s) return &t;
  return nullptr;
}

TEST(ChoiceDialPainters, RingDials) {
  using K = core::PianoGuideKind;
  struct Case {
    const char* name;
    std::function<void(DialPainter, base::Point)> dial;
    base::Point offset;
    std::size_t labels;
    const char* picked;  // ring label highlighted, or none
    const char* centre;
  };
  // Labels run clockwise from the top in equal steps, 24 degrees for the 15 fingerings, and the
  // nearest one is picked. Straight right is 90 / 24 = 3.75, so step 4, the fifth label "5". An
  // offset of (-40, -12) is about 287 degrees, or 11.9, so step 12, which is "L3" after 1 to 5, R1
  // to R5, L1 and L2. A distance of 13 is still inside the dead zone of 14.
  const Case cases[] = {
      {"fingering on the centre",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, false); },
       {0, 0},
       15,
       nullptr,
       "\u00B7"},
      {"fingering inside the dead zone",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, false); },
       {0, -13},
       15,
       nullptr,
       "\u00B7"},
      {"fingering straight up",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, false); },
       {0, -40},
       15,
       "1",
       "1"},
      {"fingering to the right",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, false); },
       {40, 0},
       15,
       "5",
       "5"},
      {"editorial left three",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, true); },
       {-40, -12},
       15,
       "L3",
       "(L3)"},
      {"plain left three",
       [](DialPainter p, base::Point o) { paint_fingering_dial(p, kCentre, o, false); },
       {-40, -12},
       15,
       "L3",
       "L3"},
      {"pedal", [](DialPainter p, base::Point o) { paint_pedal_dial(p, kCentre, o); }, {0, -30}, 5, "Ped.", "Ped."},
      {"touch", [](DialPainter p, base::Point o) { paint_touch_dial(p, kCentre, o); }, {0, 30}, 4, "Roll", "Roll"},
      {"hand shape",
       [](DialPainter p, base::Point o) { paint_hand_shape_dial(p, kCentre, o); },
       {30, -10},
       5,
       "Root",
       "Triad"},
      {"hand distribution",
       [](DialPainter p, base::Point o) { paint_piano_guide_dial(p, kCentre, o, K::HandDistribution); },
       {0, -30},
       5,
       "RH",
       "RH"},
      {"substitution",
       [](DialPainter p, base::Point o) { paint_piano_guide_dial(p, kCentre, o, K::Substitution); },
       {0, -30},
       10,
       "1\u20132",
       "1\u20132"},
      {"pedal line",
       [](DialPainter p, base::Point o) { paint_piano_guide_dial(p, kCentre, o, K::PedalLine); },
       {0, -30},
       0,
       nullptr,
       "\u00B7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Painted p = paint([&](DialPainter d) { c.dial(d, c.offset); });
    // Disc, outer ring, dead-zone ring, then one highlight circle when picked.
    ASSERT_EQ(p.circles.size(), c.picked ? 4u : 3u);
    EXPECT_EQ(p.circles[0], (CircleShape{kCentre, 84, gold(ui::PaletteRow::CardSurface), {}}));
    EXPECT_EQ(p.circles[1], (CircleShape{kCentre, 84, {}, {1.5f, gold(ui::PaletteRow::Border)}}));
    EXPECT_EQ(p.circles[2], (CircleShape{kCentre, 14, {}, {1.0f, gold(ui::PaletteRow::Border)}}));
    // One more than the ring's labels, for the text in the centre, which is there even when
    // nothing is picked.
    ASSERT_EQ(p.texts.size(), c.labels + 1);
    const TextShape& centre = p.texts.back();
    EXPECT_EQ(centre.text, c.centre);
    EXPECT_EQ(centre.size, 13);
    EXPECT_EQ(centre.color, gold(ui::PaletteRow::BodyText));
    // Stops before the last text, the centre, which has its own size and would otherwise be taken
    // for a ring label when it repeats the picked one.
    for (std::size_t i = 0; i + 1 < p.texts.size(); ++i) {
      const TextShape& t = p.texts[i];
      const bool picked = c.picked && t.text == c.picked;
      EXPECT_EQ(t.size, picked ? 17 : 14) << t.text;
      if (picked) {
        EXPECT_EQ(t.color, gold(ui::PaletteRow::Accent));
      }
    }
    if (!c.picked) continue;
    // The highlight sits under the picked label, in the hover colour at 0.35.
    const CircleShape& h = p.circles[3];
    const Color hover = gold(ui::PaletteRow::AccentHover);
    EXPECT_EQ(h.radius, 15);
    // 0.35 of 255 is 89.25, so 89. The red channel below is scaled by the same factor, so the
    // colour is stored multiplied by its alpha.
    EXPECT_EQ(h.fill.a, 89);
    EXPECT_EQ(h.fill.r, static_cast<std::uint8_t>(hover.r * 0.35f + 0.5f));
    // The ring of labels has a radius of 64; with its own 15 the highlight reaches 79 and stays
    // inside the disc of 84.
    EXPECT_NEAR(std::hypot(h.center.x - kCentre.x, h.center.y - kCentre.y), 64, 1e-3);
    const TextShape* label = text(p, c.picked);
    ASSERT_TRUE(label);
    // A text's position is its top-left corner, so a label centred on the highlight starts to the
    // left of and above the highlight's centre.
    EXPECT_LT(label->pos.x, h.center.x);
    EXPECT_LT(label->pos.y, h.center.y);
  }
}

TEST(ChoiceDialPainters, FingeringHandColours) {
  const Painted p = paint([](DialPainter d) { paint_fingering_dial(d, kCentre, {0, 0}, false); });
  // Lightened 45 % towards white: 1C 42 96 and C8 78 00.
  EXPECT_EQ(text(p, "R2")->color, (Color{0x82, 0x97, 0xC5, 255}));
  EXPECT_EQ(text(p, "L5")->color, (Color{0xE0, 0xB4, 0x72, 255}));
  EXPECT_EQ(text(p, "3")->color, gold(ui::PaletteRow::BodyText));
  // Ring order: "1" at the top, "R1" a third of the way round.
  EXPECT_LT(text(p, "1")->pos.y, kCentre.y - 50);
  // "R1" is the sixth label, at 5 x 24 = 120 degrees from the top, which puts it below the centre.
  EXPECT_GT(text(p, "R1")->pos.y, kCentre.y);
}

TEST(ChoiceDialPainters, PositionDial) {
  struct Case {
    base::Point offset;
    // With 15 labels of 24 degrees, straight right picks the fifth, "V". The last row lies about 2
    // degrees left of the top and must still round to "I", not to the last label.
    const char* picked;
  } cases[] = {{{0, 0}, nullptr}, {{0, -9}, nullptr}, {{0, -30}, "I"}, {{30, 0}, "V"}, {{-1, -30}, "I"}};
  for (const Case& c : cases) {
    // The sum only marks the case in a failure message; it differs in all five rows.
    SCOPED_TRACE(c.offset.x + c.offset.y);
    const Painted p = paint([&](DialPainter d) { paint_position_dial(d, kCentre, c.offset); });
    // Unlike the ring dials this one has neither a dead-zone ring nor a highlight circle, so the
    // pick shows in the label's colour alone.
    ASSERT_EQ(p.circles.size(), 2u);
    EXPECT_EQ(p.circles[0], (CircleShape{kCentre, 92, gold(ui::PaletteRow::DeepPanel), {}}));
    EXPECT_EQ(p.circles[1], (CircleShape{kCentre, 92, {}, {1.5f, gold(ui::PaletteRow::Border)}}));
    ASSERT_EQ(p.texts.size(), 15u);
    for (const TextShape& t : p.texts) {
      EXPECT_EQ(t.size, 11);
      const bool picked = c.picked && t.text == c.picked;
      EXPECT_EQ(t.color, gold(picked ? ui::PaletteRow::Accent : ui::PaletteRow::BodyText)) << t.text;
    }
    // A small cross of two diagonal lines takes the place of the centre text, and is there with or
    // without a pick.
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].a, (base::Point{kCentre.x - 2.52f, kCentre.y - 2.52f}));
    EXPECT_EQ(p.lines[1].b, (base::Point{kCentre.x - 2.52f, kCentre.y + 2.52f}));
    EXPECT_EQ(p.lines[0].stroke, (toolkit::Stroke{1.4f, gold(ui::PaletteRow::BodyText)}));
  }
}

TEST(ChoiceDialPainters, FollowTheTheme) {
  WidgetRig rig([](toolkit::Context& c) { paint_pedal_dial(DialPainter{c}, kCentre, {0, 0}); });
  // The theme is changed after the rig is built and before its frame, so the dial must look up its
  // colours while painting.
  rig.theme(core::AppTheme::DarkRosewood);
  rig.frame();
  EXPECT_EQ(rig.shapes<CircleShape>()[0].fill, ui::palette(ui::PaletteRow::CardSurface, core::AppTheme::DarkRosewood));
}

}  // namespace
}  // namespace tolvarine::client::tools
