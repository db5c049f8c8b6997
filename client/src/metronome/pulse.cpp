/*
 * Paints a glow along the edges of the board in time with the click track. paint_pulse drives the
 * work: frame_pulse turns the track's position into a glow, board_theme_accent_rgb picks its
 * colour, and pulse_shape turns both into gradient quads through edge_glow_bands. No state is kept
 * here between frames; mode, room and track are read from the MetronomeRuntime on each call.
 */
#include "tolvarine/client/metronome/pulse.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"

namespace tolvarine::client::metronome {
namespace {

using base::Point;
using toolkit::Color;
using toolkit::MeshShape;

// A quad from the outer segment (a, b) in `edge` to the inner one (d, c),
// fully transparent.
toolkit::Shape band(Point a, Point b, Point c, Point d, Color edge) {
  MeshShape mesh;
  // The inner segment is passed as d, c because a faces d and b faces c. Passing c, d would cross
  // the quad over itself.
  ui::add_gradient_quad(mesh, edge, {}, {a, b}, {d, c});
  return {std::move(mesh)};
}

}  // namespace

std::optional<core::BeatGlow> frame_pulse(metronome::MetronomeRuntime& m, const core::HistoryConfig& saved,
                                          float position) {
  if (!m.click_track || m.mode == core::MetronomeMode::Stopped) return std::nullopt;
  std::optional<core::MetronomeConfig> settings;
  if (m.mode == core::MetronomeMode::Local) settings = metronome::saved_config(saved);
  else settings = core::metronome_state_from_room(m.room);
  if (!settings) return std::nullopt;
  // The sounding track's tempo replaces the configured one, so the glow is worked out at the speed
  // the position moves at.
  settings->bpm = core::click_track_tempo(*m.click_track);
  return core::beat_glow(position, *settings);
}

core::Rgb board_theme_accent_rgb(const core::MetronomeConfig& settings, core::AppTheme theme) {
  if (settings.glow_color) return *settings.glow_color;
  switch (theme) {
    case core::AppTheme::DarkRosewood: return {249, 115, 22};
    case core::AppTheme::IvoryWhite: return {64, 64, 64};
    case core::AppTheme::Nocturn: return {37, 99, 235};
    case core::AppTheme::SonataGold:
    case core::AppTheme::Spruce: break;
  }
  // SonataGold and Spruce end up here, as does a value outside the enum.
  return {218, 165, 32};
}

std::vector<toolkit::Shape> edge_glow_bands(toolkit::Rect r, float w, Color edge, GlowSides sides) {
  std::vector<toolkit::Shape> out;
  // Written as a negated test so that a NaN width is rejected along with zero and negative ones.
  if (!(w > 0) || edge.a == 0) return out;
  // The side bands end where the top and bottom bands begin, or the translucent corners would be
  // painted twice and look stronger. With r from 0 to 100, w 24 and both of those sides on, they
  // run from 24 to 76.
  const float top = sides.top ? r.top + w : r.top, bottom = sides.bottom ? r.bottom - w : r.bottom;
  if (sides.top)
    out.push_back(band({r.left, r.top}, {r.right, r.top}, {r.right, r.top + w}, {r.left, r.top + w}, edge));
  if (sides.bottom)
    out.push_back(band({r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom - w}, {r.right, r.bottom - w}, edge));
  if (sides.left) out.push_back(band({r.left, bottom}, {r.left, top}, {r.left + w, top}, {r.left + w, bottom}, edge));
  if (sides.right)
    out.push_back(band({r.right, top}, {r.right, bottom}, {r.right - w, bottom}, {r.right - w, top}, edge));
  return out;
}

std::vector<toolkit::Shape> pulse_shape(toolkit::Rect r, const core::BeatGlow& glow, core::Rgb colour) {
  // Half the board's size caps the width, so opposite bands can meet but not overlap: a board 30
  // high gets bands 15 wide.
  const float w = std::min({24.0f, r.width() / 2, r.height() / 2});
  // Clamped before the narrowing cast, which would otherwise wrap for an intensity above 1. An
  // intensity of 0.5 gives 127.5, rounded to 128.
  const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(glow.intensity, 0.0f, 1.0f) * 255));
  // Premultiplied, as every colour of the toolkit.
  auto scaled = [alpha](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * alpha / 255.0)); };
  // At alpha 128 a channel of 249 becomes 125.
  const Color edge{scaled(colour[0]), scaled(colour[1]), scaled(colour[2]), alpha};
  return edge_glow_bands(r, w, edge, {glow.left, glow.right, glow.top, glow.bottom});
}

void paint_pulse(metronome::MetronomeRuntime& m, const core::HistoryConfig& settings, toolkit::Context& context,
                 toolkit::Rect board) {
  // Needed ahead of frame_pulse's own check, because the call below dereferences the track to
  // compute its argument.
  if (!m.click_track) return;
  const std::optional<core::BeatGlow> glow = frame_pulse(m, settings, core::ruler_player_position(*m.click_track));
  if (!glow) return;
  // The colour comes from this user's own saved settings even while the beat follows a room.
  const core::Rgb colour = board_theme_accent_rgb(metronome::saved_config(settings), ui::effective_app_theme(context));
  for (auto& shape : pulse_shape(board, *glow, colour)) context.paint_clipped(std::move(shape), board);
}

}  // namespace tolvarine::client::metronome
