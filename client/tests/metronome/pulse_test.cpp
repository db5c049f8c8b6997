// The beat glow over the board: its colour, its bands and the glow of the
// metronome playing on the simulated clock.

#include "tolvarine/client/metronome/pulse.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/metronome/engine.hpp"

#include <vector>

#include "metronome_rig.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::AppTheme;

TEST(MetronomePulse, ColourFollowsTheThemeUnlessChosen) {
  struct Case {
    AppTheme theme;
    core::Rgb colour;
  };
  const std::vector<Case> cases = {{AppTheme::DarkRosewood, {249, 115, 22}},
                                   {AppTheme::IvoryWhite, {64, 64, 64}},
                                   {AppTheme::SonataGold, {218, 165, 32}},
                                   {AppTheme::Spruce, {218, 165, 32}},
                                   {AppTheme::Nocturn, {37, 99, 235}}};
  core::MetronomeConfig settings;
  for (const Case& c : cases) EXPECT_EQ(board_theme_accent_rgb(settings, c.theme), c.colour);
  settings.glow_color = core::Rgb{1, 2, 3};
  EXPECT_EQ(board_theme_accent_rgb(settings, AppTheme::Nocturn), (core::Rgb{1, 2, 3}));
}

std::vector<toolkit::MeshShape> meshes(const std::vector<toolkit::Shape>& shapes) {
  std::vector<toolkit::MeshShape> out;
  for (const auto& s : shapes)
    if (const auto* m = std::get_if<toolkit::MeshShape>(&s.kind)) out.push_back(*m);
  return out;
}

TEST(MetronomePulse, BandsAlongTheGlowingEdges) {
  const toolkit::Rect board{0, 0, 200, 100};
  const auto all = meshes(pulse_shape(board, {0.75f, true, true, true, true}, {218, 165, 32}));
  ASSERT_EQ(all.size(), 4u);
  // 24 points wide, opaque at the edge (premultiplied), clear inwards.
  const toolkit::MeshShape& top = all[0];
  EXPECT_EQ(top.vertices[0].pos, (toolkit::Point{0, 0}));
  EXPECT_EQ(top.vertices[2].pos, (toolkit::Point{200, 24}));
  EXPECT_EQ(top.vertices[0].color, (toolkit::Color{163, 124, 24, 191}));
  EXPECT_EQ(top.vertices[2].color, toolkit::Color{});
  // The sides stop short of the top and bottom bands.
  const toolkit::MeshShape& left = all[2];
  EXPECT_EQ(left.vertices[0].pos, (toolkit::Point{0, 76}));
  EXPECT_EQ(left.vertices[1].pos, (toolkit::Point{0, 24}));
  EXPECT_EQ(left.vertices[2].pos, (toolkit::Point{24, 24}));
  // One side alone runs the whole height; a narrow board narrows the band.
  const auto right = meshes(pulse_shape({0, 0, 30, 100}, {0.45f, false, true, false, false}, {0, 0, 0}));
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].vertices[0].pos, (toolkit::Point{30, 0}));
  EXPECT_EQ(right[0].vertices[1].pos, (toolkit::Point{30, 100}));
  EXPECT_EQ(right[0].vertices[2].pos, (toolkit::Point{15, 100}));
  EXPECT_TRUE(pulse_shape(board, {0, true, true, true, true}, {1, 1, 1}).empty());
}

TEST(MetronomePulse, GlowOfThePlayingMetronome) {
  metronome::MetronomeRig rig;
  EXPECT_FALSE(frame_pulse(app::record_of<metronome::MetronomeRuntime>(rig.state), rig.state.history.config, 0));
  rig.saved().bpm = 120;
  metronome::toggle_metronome(rig.state);
  rig.advance(2.09);  // 90 ms after the second bar's downbeat
  const auto glow = frame_pulse(app::record_of<metronome::MetronomeRuntime>(rig.state), rig.state.history.config,
                                rig.position());
  ASSERT_TRUE(glow);
  EXPECT_NEAR(glow->intensity, 0.375f, 0.01f);
  EXPECT_TRUE(glow->left && glow->right && glow->top && glow->bottom);
  rig.advance(0.5);  // 90 ms after the second beat: the right edge
  const auto second = frame_pulse(app::record_of<metronome::MetronomeRuntime>(rig.state), rig.state.history.config,
                                  rig.position());
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->intensity, 0.225f, 0.01f);
  EXPECT_TRUE(second->right && !second->left && !second->top);
  // Painted over the board while it glows: the right edge's band.
  int painted = 0;
  rig.frame([&](toolkit::Context& c) {
    paint_pulse(app::record_of<metronome::MetronomeRuntime>(rig.state), rig.state.history.config, c, {0, 0, 400, 300});
    for (const auto& s : c.shapes()) painted += std::holds_alternative<toolkit::MeshShape>(s.shape.kind);
  });
  EXPECT_EQ(painted, 1);
  metronome::toggle_metronome(rig.state);
  EXPECT_FALSE(frame_pulse(app::record_of<metronome::MetronomeRuntime>(rig.state), rig.state.history.config, 0.1f));
}

}  // namespace
}  // namespace tolvarine::client::metronome
