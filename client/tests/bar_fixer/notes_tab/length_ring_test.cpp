// The note-length ring in headless frames: which part a point is on, what
// a click there chooses, and the slot of the current length drawn in the
// accent.
#include "tolvarine/client/bar_fixer/notes_tab/length_ring.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::WidgetRig;

// Follows a click through the ring in three stages: length_ring_hit turns an offset from the
// centre into a part, length_ring_choice turns that part and the current length into a new length,
// and length_ring does both in a frame and draws the result. The first two are tested as plain
// functions on tables, the last with real clicks. The ring only reports a choice; the caller has
// to store it as the current length.
TEST(LengthRing, APointIsOnASlotTheCentreOrOutside) {
  auto at = [](float degrees, float distance) {
    // Degrees run clockwise from the top. Screen y grows downwards, hence the minus before the
    // cosine.
    const double a = degrees * std::acos(-1.0) / 180;
    return length_ring_hit(distance * static_cast<float>(std::sin(a)), -distance * static_cast<float>(std::cos(a)));
  };
  struct Case {
    float degrees, distance;
    RingHit hit;
  };
  // Six slots of 60 degrees, each centred on a multiple of 60: slot 0 runs from 330 to 30, so 29
  // and 340 are in it and 30 is already slot 1. By distance, 16 is still the centre, 17 a slot,
  // and 44 the last point on the ring.
  for (const Case& c :
       {Case{0, 30, {RingPart::Slot, 0}}, Case{29, 30, {RingPart::Slot, 0}}, Case{30, 30, {RingPart::Slot, 1}},
        Case{90, 30, {RingPart::Slot, 2}}, Case{180, 30, {RingPart::Slot, 3}}, Case{269, 30, {RingPart::Slot, 4}},
        Case{300, 30, {RingPart::Slot, 5}}, Case{340, 30, {RingPart::Slot, 0}}, Case{120, 17, {RingPart::Slot, 2}},
        Case{120, 16, {RingPart::Centre, 0}}, Case{0, 44, {RingPart::Slot, 0}}, Case{0, 44.5f, {RingPart::Outside, 0}}})
    EXPECT_EQ(at(c.degrees, c.distance), c.hit) << c.degrees << " at " << c.distance;
}

TEST(LengthRing, TheCentreTogglesTheDotOfTheCurrentLength) {
  using Length = std::optional<std::pair<std::uint32_t, std::uint32_t>>;
  const RingHit centre{RingPart::Centre, 0};
  struct Case {
    RingHit hit;
    NoteLength current;
    Length chosen;
  };
  // Slot n stands for 1 / 2^n, so slot 2 is 1/4 and its dotted form 3/8; slot 0 dotted is 3/2.
  // Without a current length the centre has nothing to dot. A slot gives the plain length even
  // when the current one is dotted.
  for (const Case& c :
       {Case{centre, {true, 2, false}, std::pair{3u, 8u}}, Case{centre, {true, 2, true}, std::pair{1u, 4u}},
        Case{centre, {true, 0, false}, std::pair{3u, 2u}}, Case{centre, {false, 2, false}, std::nullopt},
        Case{{RingPart::Slot, 5}, {false, 0, false}, std::pair{1u, 32u}},
        Case{{RingPart::Slot, 1}, {true, 1, true}, std::pair{1u, 2u}}, Case{{}, {true, 2, false}, std::nullopt}})
    EXPECT_EQ(length_ring_choice(c.hit, c.current), c.chosen);
}

TEST(LengthRing, AClickChoosesAndTheCurrentSlotIsInTheAccent) {
  NoteLength current{true, 2, false};
  std::optional<std::pair<std::uint32_t, std::uint32_t>> chosen;
  WidgetRig rig([&](toolkit::Context& c) {
    ImGui::SetCursorScreenPos({40, 40});
    // Only a real choice is stored, so the last one outlives the frames without a click.
    if (auto l = length_ring(c, current, "Note length")) chosen = l;
  });
  rig.frame();
  const auto rect = chrome::remembered_button_rect(rig.context(), "Note length");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->width(), 88);
  const toolkit::Point c = ui::center(*rect);
  rig.click(c);
  EXPECT_EQ(chosen, (std::pair{3u, 8u})) << "the centre dots a quarter";
  // The body captures this by reference, so the next frame draws and toggles the dotted quarter.
  current = {true, 2, true};
  rig.click(c);
  EXPECT_EQ(chosen, (std::pair{1u, 4u})) << "and undots it again";
  rig.click({c.x + 26, c.y - 15});  // 60 degrees: the half
  EXPECT_EQ(chosen, (std::pair{1u, 2u}));
  // Cleared first, or the earlier half would hide that the corner click chose nothing.
  chosen.reset();
  // The corner lies about 60.8 from the centre, beyond the radius of 44, yet inside the square of
  // 88.
  rig.click({c.x + 43, c.y + 43});
  EXPECT_FALSE(chosen) << "a corner of the square is outside the ring";

  current = {true, 3, false};
  // Takes the pointer off the ring, so no hovered slot can affect the colours that are read next.
  rig.move({0, 0});
  const toolkit::Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.context()));
  int accented = 0;
  for (const auto& circle : rig.shapes<toolkit::CircleShape>())
    if (circle.fill == accent) {
      ++accented;
      // Slot 3 sits at 180 degrees, where the sine is zero but for rounding, so the circle is
      // right below the centre. Its outer edge is at 30.36 + 11.64 = 42, inside the radius of 44.
      EXPECT_NEAR(circle.center.x, c.x + 30.36f * std::sin(static_cast<float>(std::acos(-1.0))), 1e-3f);
      EXPECT_NEAR(circle.center.y, c.y + 30.36f, 1e-3f) << "the eighth, straight down";
      EXPECT_FLOAT_EQ(circle.radius, 11.64f);
    }
  EXPECT_EQ(accented, 1);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
