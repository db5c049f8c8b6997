#pragma once
// The transposed drawing of one page as the renderer makes it: white
// patches, black lines and polygons, music glyphs and texts that, painted
// over the printed page in a fixed order, make the page read in another
// key; and the records the renderer's steps hand to one another.
//
// Positions are page-normalised (x by the page width from the left edge, y
// by its height from the top). A staff space is a quarter of the staff's
// height, a y distance; x distances are multiplied by the page's aspect
// (width over height) before they meet staff-space quantities.
//
// Paint order: `undrawn_bars` as a light tint; `whiteouts` and `erase_quads`
// white; `lines`, `beam_quads` and `curves` black; then `glyphs` and `texts`.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/transpose/drawing.hpp"
#include "tolvarine/score_reader/keys/transposition.hpp"

namespace tolvarine::core::transpose {

// x0, y0, x1, y1.
using OverlayRect = std::array<float, 4>;

struct OverlayLine {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width = 0;  // a y distance
  friend bool operator==(const OverlayLine&, const OverlayLine&) = default;
};

// Glyphs and texts are the painter's own records.
using OverlayGlyph = TransposedGlyph;
using OverlayText = TransposedText;

struct OverlayQuad {
  std::array<base::Point, 4> corners{};
  friend bool operator==(const OverlayQuad&, const OverlayQuad&) = default;
};

enum class StemDir : std::uint8_t { Down = 0, Up = 1, None = 2 };

// One redrawn note: its printed point, its new head and its stem.
struct NoteMark {
  float x = 0, y = 0;
  float head_x = 0, new_y = 0;
  float stem_x = 0;
  StemDir stem_dir = StemDir::None;
  friend bool operator==(const NoteMark&, const NoteMark&) = default;
};

struct HeadMove {
  float from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  friend bool operator==(const HeadMove&, const HeadMove&) = default;
};

struct TransposedOverlay {
  std::vector<OverlayRect> whiteouts;
  std::vector<OverlayLine> lines;
  std::vector<OverlayGlyph> glyphs;
  std::vector<OverlayText> texts;
  std::vector<OverlayQuad> erase_quads;
  std::vector<OverlayQuad> beam_quads;
  std::vector<std::vector<base::Point>> curves;  // upper edge forward, lower edge backward
  std::vector<NoteMark> note_marks;
  std::vector<OverlayRect> undrawn_bars;  // bars left as printed
  std::vector<std::uint64_t> drawn_measures;
  std::vector<HeadMove> head_moves;
  friend bool operator==(const TransposedOverlay&, const TransposedOverlay&) = default;
};

// Whether the overlay draws nothing over the page.
bool overlay_is_empty(const TransposedOverlay& overlay);

// A note of a redrawn bar as the renderer places it. Its point is where
// the head is printed (`page_x`, `page_y`) when it is on the page, else
// the reading's head point (a note a correction inserted).
struct PlacedNote {
  std::uint32_t on_page = 1;
  float page_x = 0, page_y = 0;
  float reading_x = 0, reading_y = 0;  // at the corrected height
  std::int32_t step = 0;
  std::int32_t alter = 0;
  std::uint8_t attacked = 1;  // 0 for tied-over continuations and added heads
  std::uint8_t grace = 0;
  std::uint8_t dotted = 2;  // 0 no, 1 yes, 2 not known
  float point_x() const { return on_page ? page_x : reading_x; }
  float point_y() const { return on_page ? page_y : reading_y; }
  friend bool operator==(const PlacedNote&, const PlacedNote&) = default;
};

struct TransposedNote {
  PlacedNote note;
  std::int32_t new_step = 0;
  std::int32_t new_alter = 0;
  friend bool operator==(const TransposedNote&, const TransposedNote&) = default;
};

using score_reader::KeyShift;

struct RedrawnMeasure {
  std::uint64_t measure = 0;
  KeyShift shift;
  std::vector<PlacedNote> notes;
  friend bool operator==(const RedrawnMeasure&, const RedrawnMeasure&) = default;
};

// The quadrilaterals that fill curve outlines of 2a points (upper edge
// forward, lower edge backward): a - 1 per outline, each bounded by an
// upper segment and the lower segment opposite it, as pairs of segments.
// Outlines of fewer than four points give none; the last point of an odd
// outline is ignored.
using CurveSegment = std::pair<base::Point, base::Point>;
std::vector<std::pair<CurveSegment, CurveSegment>> curve_band_quads(
    const std::vector<std::vector<base::Point>>& curves);

// The drawing the page painter lays over the printed page.
TransposedPageDrawing overlay_drawing(const TransposedOverlay& overlay);

}  // namespace tolvarine::core::transpose
