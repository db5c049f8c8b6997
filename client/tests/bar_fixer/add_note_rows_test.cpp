// The repair palette's rows in headless frames: the step buttons' changes
// and their idle colours, which value buttons show active, the dot on the
// note values, the glyph sizes, and when "Slur" is active and "Flip" shown.
#include "tolvarine/client/bar_fixer/add_note_rows.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::WidgetRig;

// The palette's change is caught by the drawing callback, and each button is then clicked at the
// place where the last frame drew it.
TEST(AddNoteRows, StepButtonsGiveTheirChangesAndAreNeverActive) {
  std::optional<std::int8_t> got;
  WidgetRig rig([&](toolkit::Context& c) {
    // The callback runs on every frame, so a change is kept when reported and a later frame
    // without a click does not wipe it.
    if (auto change = step_buttons(c)) got = change;
  });
  rig.frame();
  const auto idle = chrome::repair_button_colors(std::nullopt, false);
  // The corner rounding of 11 picks which rectangles are compared with the idle fill; other shapes
  // in the frame are passed over.
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.rounding.nw == 11) {
      EXPECT_EQ(r.fill, idle.fill);
    }
  // Changes count staff steps, not semitones: an octave is 7 in either direction, and down is
  // negative.
  const std::pair<const char*, std::int8_t> cases[] = {
      {"Up a step", 1}, {"Down a step", -1}, {"Up an octave", 7}, {"Down an octave", -7}};
  for (const auto& [label, change] : cases) {
    // Cleared before each click, so the previous button's change cannot pass for this one's.
    got.reset();
    // The lookup finds a button by its label among those already drawn, which is why a frame has
    // to come before the first click.
    const auto rect = chrome::remembered_button_rect(rig.context(), label);
    ASSERT_TRUE(rect) << label;
    rig.click(ui::middle(*rect));
    EXPECT_EQ(got, change) << label;
  }
}

// A value button is active when three things agree: notes are being placed, the button's kind
// (note or rest) matches the rest mode, and its value is the session's.
TEST(AddNoteRows, WhichValueShowsActive) {
  struct Case {
    bool placing, rest_mode;
    std::int32_t value;
    std::uint32_t asked;
    bool rest, active;
  };
  // With value 8 chosen, {true, true, 8, 8} is active for the rest button and inactive for the
  // note button; outside placing, even a matching value stays idle.
  const Case cases[] = {
      {true, false, 8, 8, false, true},   {true, false, 8, 4, false, false},
      {false, false, 8, 8, false, false}, {true, true, 8, 8, false, false},  // rests placed: no note value is active
      {true, true, 8, 8, true, true},     {true, false, 8, 8, true, false},
  };
  for (const Case& c : cases) {
    core::BarFixerSession s = core::new_bar_fixer_session();
    s.placing_notes = c.placing;
    s.rest_mode = c.rest_mode;
    s.note_value = c.value;
    EXPECT_EQ(value_active(s, c.asked, c.rest), c.active);
  }
}

// Glyphs are checked by text and size together, then one click of each kind shows which field of
// the result it fills.
TEST(AddNoteRows, ValuesTheirGlyphsAndTheDot) {
  core::BarFixerSession s = core::new_bar_fixer_session();
  s.dotted = true;
  NoteValueClicks notes;
  std::optional<std::uint32_t> rest;
  WidgetRig rig([&](toolkit::Context& c) {
    const NoteValueClicks n = note_value_buttons(c, s);
    // An empty result is dropped, so the last real click survives the frames drawn after it.
    if (n.value || n.dotted) notes = n;
    if (auto r = rest_value_buttons(c, s)) rest = r;
  });
  rig.frame();
  std::vector<std::pair<std::string, float>> glyphs;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.family == "smufl") glyphs.emplace_back(t.text, t.size);
  // Sizes are compared exactly, which works because those asked for here are whole numbers that a
  // float holds without rounding.
  const auto has = [&glyphs](const std::string& text, float size) {
    return std::find(glyphs.begin(), glyphs.end(), std::pair<std::string, float>{text, size}) != glyphs.end();
  };
  EXPECT_TRUE(has("\uE1D5\uE1E7", 18)) << "a dotted quarter";
  EXPECT_TRUE(has("\uE1DB\uE1E7", 16));
  EXPECT_TRUE(has("\uE1DD\uE1E7", 14));
  EXPECT_TRUE(has("\uE1E7", 44)) << "Dotted";
  EXPECT_TRUE(has("\uE4E5", 20)) << "rests carry no dot";
  EXPECT_FALSE(has("\uE4E5\uE1E7", 20));
  ASSERT_EQ(note_value_table().size(), 7u);
  ASSERT_EQ(rest_value_table().size(), 7u);

  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "16th")));
  // A value is the denominator of its fraction of a whole note: 16 for "16th", and 2 for "Half
  // rest" below.
  EXPECT_EQ(notes.value, 16u);
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Dotted")));
  EXPECT_TRUE(notes.dotted);
  rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Half rest")));
  EXPECT_EQ(rest, 2u);
}

// Each case sets up the slur tool and the draft separately, since "Slur" depends on the tool's
// step and "Flip" on the draft as well.
TEST(AddNoteRows, SlurIsActiveWhileItWaitsAndFlipNeedsADraftedSlur) {
  struct Case {
    std::optional<std::uint8_t> step;
    bool slur_draft;
    bool active, flip;
  };
  // Steps 0 and 1 still wait for input and keep "Slur" active. At step 2 it goes idle, and "Flip"
  // appears if the draft is an inserted slur.
  const Case cases[] = {
      {std::nullopt, false, false, false},
      {0, false, true, false},
      {1, false, true, false},
      {2, true, false, true},
      {2, false, false, false},  // drafted, then the draft became something else
  };
  for (const Case& c : cases) {
    core::BarFixerSession s = core::new_bar_fixer_session();
    if (c.step) {
      s.slur_tool.emplace();
      s.slur_tool->step = *c.step;
    }
    if (c.slur_draft) {
      s.draft_patch.emplace();
      s.draft_patch->operation = core::patch_operation::InsertSlur{};
    }
    SlurClicks got;
    WidgetRig rig([&](toolkit::Context& ctx) {
      const SlurClicks r = slur_buttons(ctx, s);
      // Clicks are gathered with "or" over all frames, so a click reported in one frame is still
      // seen after the next.
      got.slur |= r.slur;
      got.flip |= r.flip;
    });
    rig.frame();
    const auto slur = chrome::remembered_button_rect(rig.context(), "Slur");
    ASSERT_TRUE(slur);
    const auto active = chrome::repair_button_colors(std::nullopt, true);
    bool shown_active = false;
    // The place and the fill must both match, so another button drawn in the active fill cannot
    // count as "Slur".
    for (const auto& r : rig.shapes<toolkit::RectShape>()) shown_active |= r.rect == *slur && r.fill == active.fill;
    EXPECT_EQ(shown_active, c.active);
    EXPECT_EQ(chrome::remembered_button_rect(rig.context(), "Flip").has_value(), c.flip);
    // "Slur" has to answer a click in every case, whether it is drawn active or idle.
    rig.click(ui::middle(*slur));
    EXPECT_TRUE(got.slur);
    if (c.flip) {
      rig.click(ui::middle(*chrome::remembered_button_rect(rig.context(), "Flip")));
      EXPECT_TRUE(got.flip);
    }
  }
}

// The icon is drawn in a box 16 high, so its middle line is y = 8 and the two arcs must lie
// equally far from it.
TEST(AddNoteRows, FlipIsAnArcAndItsDimmedMirror) {
  const auto shapes = flip_icon({0, 0, 16, 16}, toolkit::rgb(200, 100, 0));
  ASSERT_EQ(shapes.size(), 2u);
  const auto& a = std::get<toolkit::PathShape>(shapes[0].kind);
  const auto& b = std::get<toolkit::PathShape>(shapes[1].kind);
  // With 13 points, index 6 is the middle one of the curve, where the mirroring is measured below.
  ASSERT_EQ(a.points.size(), 13u);
  ASSERT_EQ(b.points.size(), 13u);
  EXPECT_EQ(a.stroke.width, 1.6f);
  EXPECT_EQ(a.stroke.color, toolkit::rgb(200, 100, 0));
  // The dimming is in the alpha, 140 out of 255; the first arc keeps the colour it was given.
  EXPECT_EQ(b.stroke.color.a, 140);
  // Mirrored about the middle line.
  EXPECT_FLOAT_EQ(a.points[6].y - 8, 8 - b.points[6].y);
  // Smaller y is higher on the page, so the full-strength arc is the upper one.
  EXPECT_LT(a.points[6].y, 8);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
