#pragma once
// The beat glow over the board: the edges of the board light in the glow
// colour on every beat while a click track plays, and fade within 180 ms.

#include <optional>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/metronome/glow.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::metronome {
struct MetronomeRuntime;
}

namespace tolvarine::client::metronome {

// The glow at the click track's `position`: of the saved settings while the
// metronome plays here, of the room owner's while following; none without a
// track, while stopped or when the beat is dark.
std::optional<core::BeatGlow> frame_pulse(metronome::MetronomeRuntime& m, const core::HistoryConfig& settings,
                                          float position);

// The settings' own glow colour, else the theme's accent: orange for Dark
// Rosewood, graphite for Ivory White, blue for Nocturn, gold for the others.
core::Rgb board_theme_accent_rgb(const core::MetronomeConfig& settings, core::AppTheme theme);

// Bands `depth` deep along the chosen edges of `rect`, in `edge` at the
// edge and clear inwards; the side bands stop where the top and bottom bands
// begin. The beat glow and the room glow are painted with them.
struct GlowSides {
  bool left = true, right = true, top = true, bottom = true;
};
std::vector<toolkit::Shape> edge_glow_bands(toolkit::Rect rect, float depth, toolkit::Color edge, GlowSides sides);

// Bands along the glowing edges of `rect`, each as wide as the smallest of
// 24 points, half the width and half the height, in `colour` at the glow's
// intensity at the edge and clear inwards; the side bands stop where the top
// and bottom bands begin.
std::vector<toolkit::Shape> pulse_shape(toolkit::Rect rect, const core::BeatGlow& glow, core::Rgb colour);

// Paints this frame's glow over `board` into the current window.
void paint_pulse(metronome::MetronomeRuntime& m, const core::HistoryConfig& settings, toolkit::Context& context,
                 toolkit::Rect board);

}  // namespace tolvarine::client::metronome
