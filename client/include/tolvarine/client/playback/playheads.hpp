#pragma once
// The marks of music playing over the page: the playhead (a bar across the
// staff at the played place with a halo, a dot at the note's height and a
// pill with the names of the sounding notes), the name of a tapped note
// shown for a moment, and the dashed outlines of the doubtful bars played.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::playback {

// Positions are page-normalised; the band counts only when band_bottom > band_top.
struct PlayheadMark {
  std::string label;
  std::uint64_t page_index = 0;
  std::uint64_t keyframe_index = 0;
  float x = 0, y = 0, y_top = 0, y_bottom = 0, band_top = 0, band_bottom = 0;
};

// The playhead's shapes over `page_rect`; `pulse` 0 .. 1 brightens the halo.
std::vector<toolkit::Shape> playhead_mark_shapes(toolkit::Context& context, const PlayheadMark& mark,
                                                 base::Rect page_rect, toolkit::Color color, float pulse);
void paint_playhead_mark(paint::PaintPass& pass, const PlayheadMark& mark, base::Rect page_rect, toolkit::Color color,
                         float pulse);
// The score playhead at a step; the screen rectangle of its bar, 6 points
// taller each way.
base::Rect paint_score_playhead(paint::PaintPass& pass, const playback::PlaybackKeyframe& step, base::Rect page_rect,
                                toolkit::Color color);
// The tapped note's name above it, fading out over its last 0.3 s.
void paint_note_flash(paint::PaintPass& pass, const playback::NoteFlash& flash, base::Rect page_rect,
                      toolkit::Color color, toolkit::Clock::time_point now);
// The doubtful bars of the page, filled faintly and outlined in red dashes.
void paint_doubtful_bar_outlines(paint::PaintPass& pass, const std::vector<playback::PlanBar>& bars, std::uint64_t page,
                                 base::Rect page_rect);
// The four sides, top, right, bottom, left, in dashes of 6 with gaps of 4.
void paint_dashed_rect(paint::PaintPass& pass, base::Rect rect, toolkit::Stroke stroke);

// The layer row of score playback: the note flash, the doubtful bars played
// and the score playhead, published as "score_playhead".
void paint_score_marks(paint::PaintPass& pass);

}  // namespace tolvarine::client::playback
