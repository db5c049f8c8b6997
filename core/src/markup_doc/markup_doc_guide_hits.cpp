/*
 * Finds which guide or diagram lies under the pointer on one page. Each `hit_` function names a
 * map and a record type and hands `scan` a rule; `scan` converts the pointer once, walks the
 * records and turns the first match into a `MarkupKind`. Guides with several parts report a part
 * number that is added to a first variant, while keyboards, harmonics and fingerboards are hit or
 * missed as a whole. The public geometry functions hold the tests themselves and need no document.
 */
#include "tolvarine/core/markup_doc_guide_hits.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tolvarine/core/markup_doc.hpp"
#include "tolvarine/core/markup_doc_hits.hpp"
#include "tolvarine/core/markup_hairpin_guide.hpp"
#include "tolvarine/core/markup_keyboard_diagram.hpp"
#include "tolvarine/core/markup_violin_fingerboard.hpp"
#include "tolvarine/core/markup_violin_harmonic.hpp"

namespace tolvarine::core {

namespace {

// Guards the tolerance scale: zero, negative, infinite or NaN counts as 1, so the reach neither
// vanishes nor covers the page.
float unit(float t) { return std::isfinite(t) && t > 0 ? t : 1.0f; }

float distance(Point a, ShapePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects the point onto the segment and clamps to its ends, so beyond an end the distance is to
// that end. A segment of zero length is treated as its start point, which avoids dividing by zero.
float segment_distance(Point q, ShapePoint a, ShapePoint b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float s = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return distance(q, {a.x + s * dx, a.y + s * dy});
}

// The reach is counted from the edge of the stroke, hence half the line width on top. A line with
// a single point is tested as a dot, because the segment loop would never look at it.
bool near_lines(const DiagramShapes& shapes, Point q, float reach) {
  for (const auto& line : shapes.lines) {
    const float r = line.width * 0.5f + reach;
    if (line.points.size() == 1 && distance(q, line.points[0]) <= r) return true;
    for (std::size_t i = 1; i < line.points.size(); ++i)
      if (segment_distance(q, line.points[i - 1], line.points[i]) <= r) return true;
  }
  return false;
}

bool in_box(Point q, float x, float y, float w, float h, float m) {
  return x - m <= q.x && q.x <= x + w + m && y - m <= q.y && q.y <= y + h + m;
}

// Page size and pointer with the zoom divided out, plus the factor for tolerances. For a page 1600
// wide at zoom 2, `W` is 800 and `t` is 0.5, so a reach of 10 becomes 5 units here, which is still
// 10 at the zoomed size.
struct Pointer {
  float W, H;
  Point P;
  float t;
};

// Walks the records of one map and page; `rule` answers the variant of the
// part hit, or nothing.
template <class T, class Rule>
std::optional<MarkupKind> scan(const crdt::Transaction& txn, std::string_view map_name, float x, float y,
                               std::uint16_t page_index, float page_width, float page_height, float zoom, Rule rule) {
  auto map = txn.find_map(map_name);
  if (!map) return std::nullopt;
  const float W = page_width / zoom, H = page_height / zoom;
  const Pointer p{W, H, {x * W, y * H}, 1 / zoom};
  std::optional<MarkupKind> found;
  map->for_each(txn, [&](std::string_view, const crdt::Value& v) {
    // The walk is not stopped after a hit; the remaining records are merely skipped. Where records
    // overlap, the first in the map's order wins, not the nearest.
    if (found) return;
    auto record = record_from_value<T>(v);
    // A value that does not read as a `T` is passed over, so one bad record does not end the
    // search.
    if (!record || record->page_index != page_index) return;
    if (std::optional<MarkupVariant> variant = rule(*record, p)) found = MarkupKind{*variant, record->id, 0};
  });
  return found;
}

// The part number is the offset from `first`, so part numbers and the variants that follow `first`
// must keep the same order.
std::optional<MarkupVariant> part_variant(MarkupVariant first, std::uint8_t part) {
  if (part == kGuideMiss) return std::nullopt;
  return offset_variant(first, part);
}

std::optional<MarkupVariant> when(bool hit, MarkupVariant variant) {
  return hit ? std::optional(variant) : std::nullopt;
}

}  // namespace

// Returns 0 for the start, 1 for the end, 2 for the opening and 3 for the lines. The handles are
// tried first, so that a point near one is not taken for the body the handle sits on.
std::uint8_t hairpin_guide_hit(const HairpinGuideData& g, float W, float H, Point q, float t) {
  const float k = unit(t);
  const ShapePoint s{g.start.x * W, g.start.y * H}, e{g.end.x * W, g.end.y * H};
  std::uint8_t best = kGuideMiss;
  float best_d = 10 * k;
  auto consider = [&](std::uint8_t part, ShapePoint c) {
    const float d = distance(q, c);
    // The nearest handle wins, and on a tie the one considered first. The second condition lets a
    // first candidate lie exactly on the limit: at scale 1, distance 10 is a hit and anything
    // beyond is not.
    if (d < best_d || (best == kGuideMiss && d <= best_d)) best = part, best_d = d;
  };
  consider(0, s);
  consider(1, e);
  // Both tips of the opening share one part number, so only the one nearer to the pointer needs
  // considering.
  if (auto ends = hairpin_opening_ends(g, W, H)) {
    const auto [a, b] = *ends;
    consider(2, distance(q, b) < distance(q, a) ? b : a);
  }
  if (best != kGuideMiss) return best;
  // The lines have a shorter reach than the handles, 8 against 10.
  return near_lines(layout_hairpin_guide(g, W, H), q, 8 * k) ? 3 : kGuideMiss;
}

bool piano_keyboard_hit(const PianoKeyboardData& kb, float W, float H, Point q, float t) {
  const KeyboardPlacement at = keyboard_placement_in_page(kb, W, H);
  const KeyboardSize size = keyboard_diagram_size(kb.octaves, at.scale);
  // The placement supplies the scale, so the box tested has the size that goes with that position.
  // The margin of 2 is multiplied by the tolerance scale and so keeps its width on screen at any
  // zoom.
  return in_box(q, at.x, at.y, size.width, size.height, 2 * unit(t));
}

bool fingerboard_hit(const ViolinFingerboardData& fb, float W, float H, Point q, float t) {
  const float s = clamp_unit_scale(fb.scale);
  // The stored position is the top left corner as a page fraction, but the size is in page units:
  // at scale 0.5 the box is 25.5 by 39 whatever the page size.
  return in_box(q, fb.pos.x * W, fb.pos.y * H, 51 * s, 78 * s, 2 * unit(t));
}

std::optional<MarkupKind> hit_violin_guides(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                            float width, float height, float zoom) {
  return scan<ViolinGuideData>(txn, markup_maps::violin_guides, x, y, page, width, height, zoom,
                               [](const ViolinGuideData& g, const Pointer& p) {
                                 return part_variant(MarkupVariant::ViolinGuideStart,
                                                     violin_guide_hit_part(g, p.W, p.H, p.P, unit(p.t)));
                               });
}

std::optional<MarkupKind> hit_hairpin_guides(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                             float width, float height, float zoom) {
  return scan<HairpinGuideData>(txn, markup_maps::hairpin_guides, x, y, page, width, height, zoom,
                                [](const HairpinGuideData& g, const Pointer& p) {
                                  return part_variant(MarkupVariant::HairpinGuideStart,
                                                      hairpin_guide_hit(g, p.W, p.H, p.P, p.t));
                                });
}

std::optional<MarkupKind> hit_piano_keyboards(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                              float width, float height, float zoom) {
  return scan<PianoKeyboardData>(txn, markup_maps::piano_keyboards, x, y, page, width, height, zoom,
                                 [](const PianoKeyboardData& kb, const Pointer& p) {
                                   return when(piano_keyboard_hit(kb, p.W, p.H, p.P, p.t),
                                               MarkupVariant::PianoKeyboard);
                                 });
}

std::optional<MarkupKind> hit_violin_harmonics(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                               float width, float height, float zoom) {
  return scan<ViolinHarmonicData>(txn, markup_maps::violin_harmonics, x, y, page, width, height, zoom,
                                  [](const ViolinHarmonicData& h, const Pointer& p) {
                                    return when(harmonic_layout_hit(h, p.W, p.H, p.P.x, p.P.y, p.t),
                                                MarkupVariant::ViolinHarmonic);
                                  });
}

std::optional<MarkupKind> hit_violin_fingerboards(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                                  float width, float height, float zoom) {
  return scan<ViolinFingerboardData>(txn, markup_maps::violin_fingerboards, x, y, page, width, height, zoom,
                                     [](const ViolinFingerboardData& fb, const Pointer& p) {
                                       return when(fingerboard_hit(fb, p.W, p.H, p.P, p.t),
                                                   MarkupVariant::ViolinFingerboard);
                                     });
}

}  // namespace tolvarine::core
