/*
 * Draws what playback shows on a score page: the playhead, a short note flash, outlines round
 * doubtful bars and the line running across a metric ruler. paint_score_marks is the entry point;
 * it reads the playback record on each pass and passes on only what belongs to the page being
 * painted. Positions are stored as fractions of the page and become pixels here through page_rect.
 * playhead_mark_shapes builds the mark as plain shapes, so it can be used without a paint pass,
 * and paint_playhead_mark adds them to one.
 */
#include "tolvarine/client/playback/playheads.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::playback {
namespace {

constexpr toolkit::Color kLabelInk{251, 247, 238, 255};

toolkit::Shape filled(base::Rect r, float radius, toolkit::Color c) {
  return {toolkit::RectShape{r, {radius, radius, radius, radius}, c, {}}};
}
toolkit::Shape triangle(base::Point a, base::Point b, base::Point c, toolkit::Color fill) {
  return {toolkit::PathShape{{a, b, c}, true, fill, {}}};
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ' ';
    out += n;
  }
  return out;
}

// The vertical span of a mark on the page: the staff, widened to the band.
std::pair<float, float> mark_span(const PlayheadMark& m) {
  // Without a real band (empty, reversed or NaN bounds all fail this test) the staff's own bounds
  // are returned unchanged.
  if (!(m.band_bottom > m.band_top)) return {m.y_top, m.y_bottom};
  // The NaN test must come first, since std::min with NaN as its first argument returns NaN and
  // would lose the band. A staff of 0.30 to 0.40 with a band of 0.25 to 0.38 gives 0.25 to 0.40.
  const float top = std::isnan(m.y_top) ? m.band_top : std::min(m.y_top, m.band_top);
  const float bottom = std::isnan(m.y_bottom) ? m.band_bottom : std::max(m.y_bottom, m.band_bottom);
  return {top, bottom};
}

}  // namespace

// Builds the mark from back to front: soft halo, solid line, dot at the note's height, label pill,
// label text and the small pointer under the pill. The label is measured first because the pill's
// size follows from it.
std::vector<toolkit::Shape> playhead_mark_shapes(toolkit::Context& context, const PlayheadMark& mark,
                                                 base::Rect page_rect, toolkit::Color color, float pulse) {
  const toolkit::TextLayout laid = context.lay_out_text(mark.label, 13.0f);
  const float gw = laid.layout.width(), gh = laid.layout.height();
  const auto [top, bottom] = mark_span(mark);
  const float X = page_rect.left + mark.x * page_rect.width();
  // The line reaches 6 pixels past the span at both ends. With a page top of 100, a height of 800
  // and top at 0.25, T is 294.
  const float T = page_rect.top + top * page_rect.height() - 6;
  const float B = page_rect.top + bottom * page_rect.height() + 6;
  const float Y = page_rect.top + mark.y * page_rect.height();
  // The extra 14 and 6 are padding, 7 on each side and 3 above and below. The text offset further
  // down uses the same halves, so change them together.
  const float w = gw + 14, h = gh + 6;
  std::vector<toolkit::Shape> out;
  // Pulse only changes the halo: the factor runs from 0.16 at pulse 0 to 0.24 at pulse 1.
  out.push_back(filled({X - 5, T, X + 5, B}, 4, chrome::scaled_color(color, 0.16f + 0.08f * pulse)));
  out.push_back(filled({X - 2, T, X + 2, B}, 2, color));
  out.push_back({toolkit::CircleShape{{X, Y}, 3.5f, color, {}}});
  out.push_back(filled({X - w / 2, T - 6 - h, X + w / 2, T - 6}, h / 2, color));
  if (!mark.label.empty())
    out.push_back({toolkit::TextShape{{X - w / 2 + 7, T - 6 - h + 3}, mark.label, 13.0f, kLabelInk}});
  // The pointer starts half a pixel inside the pill, whose bottom is T - 6, so no seam shows
  // between them.
  out.push_back(triangle({X - 4, T - 6.5f}, {X + 4, T - 6.5f}, {X, T - 1}, color));
  return out;
}

void paint_playhead_mark(paint::PaintPass& pass, const PlayheadMark& mark, base::Rect page_rect, toolkit::Color color,
                         float pulse) {
  for (toolkit::Shape& s : playhead_mark_shapes(pass.context, mark, page_rect, color, pulse)) pass.add(std::move(s));
}

// Paints the keyframe's mark without a pulse and returns the rectangle of its line, 6 pixels
// longer at each end and without the label pill. The span is worked out again here with the same
// formulas as in playhead_mark_shapes, so the two must stay in step.
base::Rect paint_score_playhead(paint::PaintPass& pass, const playback::PlaybackKeyframe& step, base::Rect page_rect,
                                toolkit::Color color) {
  const PlayheadMark mark{joined(step.names), step.page_index, 0, step.x, step.y, step.y_top, step.y_bottom,
                          step.band_top,      step.band_bottom};
  paint_playhead_mark(pass, mark, page_rect, color, 0);
  const auto [top, bottom] = mark_span(mark);
  const float X = page_rect.left + mark.x * page_rect.width();
  const float T = page_rect.top + top * page_rect.height() - 6;
  const float B = page_rect.top + bottom * page_rect.height() + 6;
  return {X - 2, T - 6, X + 2, B + 6};
}

void paint_note_flash(paint::PaintPass& pass, const playback::NoteFlash& flash, base::Rect page_rect,
                      toolkit::Color color, toolkit::Clock::time_point now) {
  // A start time later than now counts as no time elapsed, so the flash can't last longer than its
  // duration.
  const auto elapsed = std::max(toolkit::Clock::duration::zero(), now - flash.started);
  const float remaining = std::chrono::duration<float>(flash.duration - elapsed).count();
  // The flash stays at full strength until its last 0.3 seconds and then fades evenly: 0.15
  // seconds left gives 0.5. Once the time is up f is 0 and nothing is drawn.
  const float f = std::clamp(remaining / 0.3f, 0.0f, 1.0f);
  if (f <= 0) return;
  const toolkit::Color ink = chrome::scaled_color(kLabelInk, f);
  const toolkit::Color fill = chrome::scaled_color(color, f);
  const toolkit::TextLayout laid = pass.context.lay_out_text(flash.label, 14.0f);
  const float gw = laid.layout.width(), gh = laid.layout.height();
  const float X = page_rect.left + flash.x * page_rect.width();
  const float P = page_rect.top + flash.y * page_rect.height() - 9;
  const float w = gw + 16, h = gh + 8;
  // The pill is h tall, as (P - 10) - (P - 18 - gh) equals gh + 8. The corner radius of h / 2
  // therefore gives it round ends.
  const base::Rect pill{X - w / 2, P - 18 - gh, X + w / 2, P - 10};
  pass.add(filled(pill, h / 2, fill));
  if (!flash.label.empty()) pass.add({toolkit::TextShape{{pill.left + 8, pill.top + 4}, flash.label, 14.0f, ink}});
  pass.add(triangle({X - 4, P - 10.5f}, {X + 4, P - 10.5f}, {X, P - 2}, fill));
}

void paint_dashed_rect(paint::PaintPass& pass, base::Rect r, toolkit::Stroke stroke) {
  const base::Point corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  // Each side starts its own dash pattern at its first corner, going clockwise from the top left,
  // so every corner of a full rectangle begins with a dash.
  for (int side = 0; side < 4; ++side) {
    const base::Point a = corners[side], b = corners[(side + 1) % 4];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // A side without length has no direction; dividing by it would give NaN coordinates.
    if (!(length > 0)) continue;
    const float ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    for (float at = 0; at < length; at += 10.0f) {
      // Dashes are 6 long with gaps of 4, and the last is cut at the corner: a side of 25 gets 0
      // to 6, 10 to 16 and 20 to 25.
      const float end = std::min(at + 6.0f, length);
      pass.add({toolkit::LineShape{{a.x + ux * at, a.y + uy * at}, {a.x + ux * end, a.y + uy * end}, stroke}});
    }
  }
}

void paint_doubtful_bar_outlines(paint::PaintPass& pass, const std::vector<playback::PlanBar>& bars, std::uint64_t page,
                                 base::Rect page_rect) {
  const float W = page_rect.width(), H = page_rect.height();
  for (const playback::PlanBar& bar : bars) {
    if (!bar.doubtful || bar.page_index != page) continue;
    const base::Rect r{page_rect.left + bar.left * W, page_rect.top + bar.top * H - 6, page_rect.left + bar.right * W,
                       page_rect.top + bar.bottom * H + 6};
    pass.add(filled(r, 3, {72, 17, 17, 20}));
    paint_dashed_rect(pass, r, {1.25f, {214, 64, 64, 255}});
  }
}

// The place in its cycle of the ruler the click track plays: a green line
// across the ruler's drawing.
void paint_ruler_playhead(paint::PaintPass& pass) {
  auto& r = app::record_of<ruler_playback::RulerPlaybackRecord>(pass.app);
  // The ruler is looked up in the document on each pass, so without a transaction there is nothing
  // to place the line on.
  if (!r.player || !r.target || pass.txn == nullptr) return;
  const auto map = pass.txn->find_map(core::markup_maps::metric_rulers);
  const crdt::Value* value = map ? map->get(*pass.txn, *r.target) : nullptr;
  const auto* bytes = value ? value->as_bytes() : nullptr;
  if (bytes == nullptr) return;
  const auto ruler = core::from_stored_bytes<core::MetricRulerData>(*bytes);
  if (!ruler || ruler->page_index != pass.input.page_index || !pass.visible(ruler->id, ruler->author)) return;
  // The ruler's length in unzoomed units, positive whichever way it was drawn. From 0.1 to 0.6 on
  // a page 800 pixels wide at zoom 2 it is 200.
  const float L = std::fabs(ruler->end.x - ruler->start.x) * pass.page_rect().width() / pass.zoom();
  // The layout takes in the ruler's own rhythm and beam overrides; only its top and bottom are
  // used, to set how tall the line is.
  const core::RulerLayout layout = paint::layout_metric_ruler_with_rhythm(
      ruler->config, core::read_custom_rhythm(*pass.txn, ruler->id), core::read_beam_overrides(*pass.txn, ruler->id), L,
      ruler->size);
  const float p = std::clamp(core::ruler_player_position(*r.player), 0.0f, 1.0f);
  const base::Point origin = paint::ruler_origin(pass, ruler->start, ruler->end.x);
  const float x = origin.x + p * L * pass.zoom();
  pass.add({toolkit::LineShape{{x, origin.y + layout.top * pass.zoom()},
                               {x, origin.y + layout.bottom * pass.zoom()},
                               {1.5f * pass.zoom(), toolkit::premultiplied(43, 162, 86, 230)}}});
}

void paint_score_marks(paint::PaintPass& pass) {
  paint_ruler_playhead(pass);
  playback::ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(pass.app);
  const std::uint64_t page = pass.input.page_index;
  const base::Rect page_rect = pass.page_rect();
  const toolkit::Color accent = ui::palette(pass.context, ui::PaletteRow::Accent);
  if (playback.note_flash && playback.note_flash->page_index == page)
    paint_note_flash(pass, *playback.note_flash, page_rect, accent, toolkit::Clock::now());
  // Outlines need both a player in the slot and the setting to play doubtful bars; a stopped
  // player still counts.
  if (playback.slot.player && app::record_of<core::LoadedSettings>(pass.app).config.play_doubtful_bars)
    paint_doubtful_bar_outlines(pass, playback.slot.plan.bars, page, page_rect);
  if (const auto entry = playback::entry_at_playhead(pass.app); entry && entry->page_index == page) {
    const base::Rect rect = paint_score_playhead(pass, *entry, page_rect, accent);
    chrome::register_rect(pass.context, "score_playhead", rect);
  }
}

}  // namespace tolvarine::client::playback
