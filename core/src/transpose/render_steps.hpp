#pragma once
// The working state of one page's transposed rendering, shared by its
// steps: the bar pass, the notes of each redrawn bar, the beam groups and
// slurs, the key signatures, and the clean-up with the staff lines.

#include <cmath>
#include <vector>

#include "tolvarine/core/transpose/render_page.hpp"

namespace tolvarine::core::transpose {

// A printed stem: its x, its two ends (y0 above y1), its direction and what
// hangs at its far end.
struct StemRecord {
  float x = 0, y0 = 0, y1 = 0;
  bool up = false;
  bool beamed = false;
  bool has_flag = false;
  std::uint8_t flags = 0;
  float end() const { return up ? y0 : y1; }
  friend bool operator==(const StemRecord&, const StemRecord&) = default;
};

// A head on a stem: its printed point and how far it moves.
struct AttachedNote {
  float x = 0, y = 0, move = 0;
};

struct BeamMember {
  StemRecord stem;
  std::vector<AttachedNote> notes;
  float s = 0, a = 1, g = 1;
};

struct RenderContext {
  const score_reader::PageNotation& page;
  const PageGeometry& geometry;
  const PageFixes& fixes;
  TransposedOverlay& overlay;
  float aspect = 1;
  std::vector<RedrawnMeasure> redrawn;
  std::vector<base::Point> redrawn_heads;                     // every placed note's point
  std::vector<std::vector<score_reader::PageSegment>> pools;  // per staff
  std::vector<BeamMember> beam_members;
};

inline float staff_space(const score_reader::Staff& staff) { return (staff.bottom - staff.top) / 4.0f; }
inline bool same_point(float ax, float ay, float bx, float by, float tolerance) {
  return std::fabs(ax - bx) < tolerance && std::fabs(ay - by) < tolerance;
}
// The widths of a staff of space s.
inline float stem_width(const PageGeometry& g, float s) { return g.stem_thickness.value_or(0.12f * s); }
inline float ledger_width(const PageGeometry& g, float s) {
  return g.ledger_line_thickness ? *g.ledger_line_thickness : g.staff_line_thickness.value_or(0.16f * s);
}

// The printed stems that touch a head at (x, y) of a bar from bar_x0 to
// bar_x1, found among `segments` with the page's beams and flags.
std::vector<StemRecord> covered_items(const score_reader::PageSymbolLists& lists,
                                      const std::vector<score_reader::PageSegment>& segments, float x, float y, float s,
                                      float a);

// Draws a stem to the heads it carries, its beam end moved by d (a plain
// stem follows the head nearest its end and keeps its flag).
void draw_note_stem(TransposedOverlay& overlay, const StemRecord& stem, const std::vector<AttachedNote>& notes, float s,
                    float a, float g, float width, float d);

// Re-engraves the notes of one redrawn bar.
void draw_bar_notes(RenderContext& ctx, const RedrawnMeasure& measure, const std::vector<TransposedNote>& notes);

// Beam groups, their stems, and the slurs and ties on moved heads.
void draw_beam_groups(RenderContext& ctx);
void move_curves(RenderContext& ctx);

// The key and time signatures of the redrawn staves.
void redraw_key_signatures(const score_reader::PageNotation& page, const PageGeometry& geometry, bool prefer_flats,
                           std::int8_t semitones, const std::vector<RedrawnMeasure>& redrawn,
                           TransposedOverlay& overlay);

// Fingerings, string numbers, tuning and position marks taken off the
// page; the segments of the brackets taken away go to `removed`.
void clean_page_marks(RenderContext& ctx, std::vector<score_reader::PageSegment>& removed);

// The chord symbols over redrawn bars, in the new key.
void redraw_chord_symbols(const score_reader::PageNotation& page, const PageGeometry& geometry,
                          const std::vector<RedrawnMeasure>& redrawn, TransposedOverlay& overlay);

// The staff lines under every white patch, then the fixes' own paint.
void restore_staff_lines(RenderContext& ctx, const std::vector<score_reader::PageSegment>& removed);
void paint_patch_marks(RenderContext& ctx);

}  // namespace tolvarine::core::transpose
