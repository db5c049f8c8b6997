/*
 * Applies drags to stored guides, keyboards, stamps and marks, each through edit_record_in_doc
 * with a small function that changes the one record found by its id. Positions are fractions of
 * the page, and so are the drag distances dx and dy. Guides have numbered parts that move alone or
 * together, and level kinds are flattened again after each move. Records that may change page go
 * through move_with_page_carry, while the others stop at the page edge.
 */
#include "tolvarine/core/markup/doc/drag.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/markup/doc/moves.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Each axis is clamped on its own, so a point pushed against one edge can still slide along it.
void clamped_move(Point& p, float dx, float dy) { p = {clamp01(p.x + dx), clamp01(p.y + dy)}; }

// Moves both ends by the drag, limited so that they stay inside the page.
void whole_move(Point& start, Point& end, float dx, float dy) {
  // Both ends get the same limited shift, which keeps length and slope; clamping them separately
  // would squash the guide at the edge. Ends at x 0.2 and 0.7 dragged by 0.5 may shift by -0.2 to
  // 0.3, so they stop at 0.5 and 1.0.
  const auto limit = [](float d, float a, float b) {
    const float lo = -std::min(a, b);
    const float hi = 1.0f - std::max(a, b);
    // A guide already beyond the page (lo > hi) may still be drawn back.
    return std::max(lo, std::min(hi, d));
  };
  const float sx = limit(dx, start.x, end.x);
  const float sy = limit(dy, start.y, end.y);
  start = {start.x + sx, start.y + sy};
  end = {end.x + sx, end.y + sy};
}

// y is deliberately not clamped: carry_across_pages needs the overshoot to tell that the record
// has left its page. With clamp_x false, x may run past the side edges too.
template <class T>
void move_with_page_carry(T& record, float dx, float dy, std::uint16_t page_count, bool clamp_x) {
  record.pos.x = clamp_x ? clamp01(record.pos.x + dx) : record.pos.x + dx;
  record.pos.y += dy;
  carry_across_pages(record.pos.y, record.page_index, page_count);
}

}  // namespace

// Part 0 is the start, 1 the end, 2 the notch with the given index and 3 the whole guide; any
// other number moves nothing.
void move_piano_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoGuideData>& guides, std::string_view id,
                                  std::uint8_t part, std::uint8_t notch, float dx, float dy) {
  edit_record_in_doc(txn, m::piano_guides, guides, id, [&](PianoGuideData& g) {
    switch (part) {
      case 0: clamped_move(g.start, dx, dy); break;
      case 1: clamped_move(g.end, dx, dy); break;
      case 2: {
        const float w = std::fabs(g.end.x - g.start.x);
        // A guide with almost no width would make dx / w blow up, and an index past the last notch
        // has nothing to move.
        if (w <= 0.000001f || notch >= g.notches.size()) break;
        // Notches are fractions of the guide's width and keep 0.05 from their neighbours and from
        // both ends. On a guide 0.4 wide, a drag of 0.1 moves a notch from 0.5 to 0.75; with the
        // next notch at 0.7 it stops at 0.65.
        const float lower = notch > 0 ? g.notches[notch - 1] + 0.05f : 0.05f;
        const float upper = notch + 1u < g.notches.size() ? g.notches[notch + 1] - 0.05f : 0.95f;
        // When the neighbours are less than 0.1 apart no position fits, and the notch stays where
        // it is.
        if (lower <= upper) g.notches[notch] = std::min(upper, std::max(lower, g.notches[notch] + dx / w));
        break;
      }
      case 3: whole_move(g.start, g.end, dx, dy); break;
      default: break;
    }
    // A pedal line stays level with its start, so dragging the end part changes only its x.
    if (g.kind == PianoGuideKind::PedalLine) g.end.y = g.start.y;
  });
}

void move_violin_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinGuideData>& guides, std::string_view id,
                                   std::uint8_t part, float dx, float dy) {
  edit_record_in_doc(txn, m::violin_guides, guides, id, [&](ViolinGuideData& g) {
    // Unlike the other guides, any part besides 0 and 1 moves the whole guide here.
    if (part == 0) clamped_move(g.start, dx, dy);
    else if (part == 1) clamped_move(g.end, dx, dy);
    else whole_move(g.start, g.end, dx, dy);
    if (g.kind == ViolinGuideKind::BowRuler) g.end.y = g.start.y;
  });
}

void move_hairpin_guide_part_in_doc(crdt::WriteTransaction& txn, RecordMap<HairpinGuideData>& guides,
                                    std::string_view id, std::uint8_t part, float dx, float dy) {
  edit_record_in_doc(txn, m::hairpin_guides, guides, id, [&](HairpinGuideData& g) {
    // Part 2 falls through untouched; the opening is changed by set_hairpin_opening_in_doc.
    if (part == 0) clamped_move(g.start, dx, dy);
    else if (part == 1) clamped_move(g.end, dx, dy);
    else if (part == 3) whole_move(g.start, g.end, dx, dy);
  });
}

void set_hairpin_opening_in_doc(crdt::WriteTransaction& txn, RecordMap<HairpinGuideData>& guides, std::string_view id,
                                float px, float py, float page_w, float page_h) {
  edit_record_in_doc(txn, m::hairpin_guides, guides, id, [&](HairpinGuideData& g) {
    if (g.kind == HairpinKind::Arrow) return;
    // Measured in page units rather than fractions, as a page that is not square would distort the
    // distance.
    const float sx = g.start.x * page_w, sy = g.start.y * page_h;
    const float dx = g.end.x * page_w - sx, dy = g.end.y * page_h - sy;
    const float n = std::hypot(dx, dy);
    // A hairpin of nearly no length has no direction to divide out, so it is treated as
    // horizontal.
    const float ux = n > 0.001f ? dx / n : 1.0f, uy = n > 0.001f ? dy / n : 0.0f;
    // The cross product with the unit direction gives the pointer's distance from the axis, on
    // either side. That is half the opening: 8 units off the axis give 16, and 40 units give 80,
    // which is cut to 32.
    const float dist = std::fabs((py * page_h - sy) * ux - (px * page_w - sx) * uy);
    const float opening = 2.0f * dist;
    g.aperture = std::isfinite(opening) ? std::clamp(opening, 6.0f, 32.0f) : 12.0f;
  });
}

void move_piano_keyboard_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoKeyboardData>& keyboards,
                                std::string_view id, float dx, float dy) {
  edit_record_in_doc(txn, m::piano_keyboards, keyboards, id,
                     [&](PianoKeyboardData& r) { clamped_move(r.pos, dx, dy); });
}

void move_violin_harmonic_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinHarmonicData>& harmonics,
                                 std::string_view id, float dx, float dy) {
  edit_record_in_doc(txn, m::violin_harmonics, harmonics, id,
                     [&](ViolinHarmonicData& r) { clamped_move(r.pos, dx, dy); });
}

void move_violin_fingerboard_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinFingerboardData>& fingerboards,
                                    std::string_view id, float dx, float dy) {
  edit_record_in_doc(txn, m::violin_fingerboards, fingerboards, id,
                     [&](ViolinFingerboardData& r) { clamped_move(r.pos, dx, dy); });
}

// Chord stamps and staff bars stay within the side edges; piano marks pass false and may go beyond
// them.
void move_chord_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<ChordStampData>& stamps, std::string_view id,
                             float dx, float dy, std::uint16_t page_count) {
  edit_record_in_doc(txn, m::chord_stamps, stamps, id,
                     [&](ChordStampData& r) { move_with_page_carry(r, dx, dy, page_count, true); });
}

void move_staff_bar_in_doc(crdt::WriteTransaction& txn, RecordMap<StaffBarData>& bars, std::string_view id, float dx,
                           float dy, std::uint16_t page_count) {
  edit_record_in_doc(txn, m::staff_bars, bars, id,
                     [&](StaffBarData& r) { move_with_page_carry(r, dx, dy, page_count, true); });
}

void move_piano_mark_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoMarkData>& marks, std::string_view id, float dx,
                            float dy, std::uint16_t page_count) {
  edit_record_in_doc(txn, m::piano_marks, marks, id,
                     [&](PianoMarkData& r) { move_with_page_carry(r, dx, dy, page_count, false); });
}

}  // namespace tolvarine::core
