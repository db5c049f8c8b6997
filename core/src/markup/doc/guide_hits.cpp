/*
 * Answers which guide, diagram, staff bar or chord stamp of a page lies under a pointer. The
 * pointer comes in as fractions of the page, together with the drawn page size and the zoom, and
 * is turned into page units with the zoom divided out. The records of one document map are then
 * decoded in map order and tested until one accepts the point. Most entry points run through
 * `scan` with a small rule for their record type and get back a variant and an id. The finders for
 * piano guides and staff bars also hand back the detailed hit, for callers that need more than the
 * id.
 */
#include "tolvarine/core/markup/doc/guide_hits.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "markup/geometry/detail.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/drag.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"

namespace tolvarine::core {

using namespace markup_detail;

namespace {

// A zero, negative, infinite or NaN factor becomes 1, so a pick radius multiplied by it does not
// collapse to nothing or swallow the page.
float unit(float t) { return std::isfinite(t) && t > 0 ? t : 1.0f; }

// The edges count as inside and `m` widens the box on all four sides: x = 10, w = 51 and m = 2
// accept q.x from 8 to 63. A NaN coordinate fails the comparisons and so misses.
bool in_box(Point q, float x, float y, float w, float h, float m) {
  return x - m <= q.x && q.x <= x + w + m && y - m <= q.y && q.y <= y + h + m;
}

// W and H are the page size with the zoom taken out, P is the pointer in the same units, and t is
// the length of one screen unit measured in them. Tolerances meant in screen units are multiplied
// by t.
struct Pointer {
  float W, H;
  Point P;
  float t;
};

// A page drawn 1200 wide at zoom 2 gives W = 600 and t = 0.5, and x = 0.5 lands at P.x = 300. A
// reach of 10 * t is then 5 page units, which is again 10 units on screen.
Pointer pointer_in_page(float x, float y, float page_width, float page_height, float zoom) {
  const float W = page_width / zoom, H = page_height / zoom;
  return {W, H, {x * W, y * H}, 1 / zoom};
}

// Hands the records of one map and page to `f` in the map's order until it
// answers true; later values are not decoded.
template <class T, class F>
void walk_page(const crdt::Transaction& txn, std::string_view map_name, std::uint16_t page_index, F f) {
  auto map = txn.find_map(map_name);
  if (!map) return;
  bool done = false;
  map->for_each(txn, [&](std::string_view, const crdt::Value& v) {
    // Returning from the callback ends the current visit and not the walk, so this flag is what
    // keeps `f` from being called again after it answered true.
    if (done) return;
    auto record = record_from_value<T>(v);
    // A value that does not decode is passed over like a record of another page, so one bad entry
    // does not end the search.
    if (record && record->page_index == page_index) done = f(*record);
  });
}

// The first answer of `visit` over the records of one map and page.
template <class T, class Visit>
auto first_on_page(const crdt::Transaction& txn, std::string_view map_name, std::uint16_t page_index, Visit visit) {
  // The result has the visitor's own optional type, so a missing map, an empty page and a page
  // without a match all come out as an empty optional.
  decltype(visit(std::declval<const T&>())) found;
  walk_page<T>(txn, map_name, page_index, [&](const T& record) {
    // Every visit overwrites `found`. That is harmless because the walk stops at the first filled
    // answer, so a later miss cannot erase it.
    found = visit(record);
    return found.has_value();
  });
  return found;
}

// `rule` answers the variant of the part hit, or nothing.
template <class T, class Rule>
std::optional<MarkupKind> scan(const crdt::Transaction& txn, std::string_view map_name, float x, float y,
                               std::uint16_t page_index, float page_width, float page_height, float zoom, Rule rule) {
  const Pointer p = pointer_in_page(x, y, page_width, page_height, zoom);
  // The first record the rule accepts wins, even if a later one lies closer to the pointer. The
  // last field of the result stays 0 here; hit_piano_guides is the one that fills it.
  return first_on_page<T>(txn, map_name, page_index, [&](const T& record) -> std::optional<MarkupKind> {
    if (std::optional<MarkupVariant> variant = rule(record, p)) return MarkupKind{*variant, record.id, 0};
    return std::nullopt;
  });
}

// Staff bars are measured at a zoom of at least 0.01.
float staff_zoom(float zoom) { return std::fmax(zoom, 0.01f); }

// Part numbers serve as offsets from `first`, so the order of the variants and the part numbering
// of the hit function must agree. The miss value is filtered out beforehand because it is not an
// offset.
std::optional<MarkupVariant> part_variant(MarkupVariant first, std::uint8_t part) {
  if (part == kGuideMiss) return std::nullopt;
  return offset_variant(first, part);
}

std::optional<MarkupVariant> when(bool hit, MarkupVariant variant) {
  return hit ? std::optional(variant) : std::nullopt;
}

}  // namespace

// Handles take precedence over the lines: 0 is the start, 1 the end, 2 the opening and 3 the drawn
// lines. The nearest handle within 10 * k is chosen, so close handles do not shadow one another by
// order alone.
std::uint8_t hairpin_guide_hit(const HairpinGuideData& g, float W, float H, Point q, float t) {
  const float k = unit(t);
  const ShapePoint s{g.start.x * W, g.start.y * H}, e{g.end.x * W, g.end.y * H};
  std::uint8_t best = kGuideMiss;
  float best_d = 10 * k;
  auto consider = [&](std::uint8_t part, ShapePoint c) {
    const float d = distance(q, c);
    // The second condition lets the first handle in at exactly the limit. After that a handle must
    // be strictly nearer, so on a tie the earlier part stays: start and end both 10 away with k =
    // 1 give the start.
    if (d < best_d || (best == kGuideMiss && d <= best_d)) best = part, best_d = d;
  };
  consider(0, s);
  consider(1, e);
  if (auto ends = hairpin_opening_ends(g, W, H)) {
    const auto [a, b] = *ends;
    // The opening has two ends but one part number, so the end nearer to the pointer stands for
    // both.
    consider(2, distance(q, b) < distance(q, a) ? b : a);
  }
  if (best != kGuideMiss) return best;
  // The lines are tried once no handle is in reach, and with a narrower reach of 8 * k.
  return near_lines(layout_hairpin_guide(g, W, H), q, 8 * k) ? 3 : kGuideMiss;
}

bool keyboard_diagram_hit(const PianoKeyboardData& kb, float W, float H, Point q, float t) {
  const KeyboardPlacement at = keyboard_placement_in_page(kb, W, H);
  // The size is computed from the scale that the placement returned, so position and extent of the
  // box belong together.
  const KeyboardSize size = keyboard_diagram_size(kb.octaves, at.scale);
  return in_box(q, at.x, at.y, size.width, size.height, 2 * unit(t));
}

bool fingerboard_diagram_hit(const ViolinFingerboardData& fb, float W, float H, Point q, float t) {
  const float s = clamp_unit_scale(fb.scale);
  // The diagram measures 51 by 78 at scale 1. With s = 1 and t = 0.5 the margin is 1 per side, so
  // a region of 53 by 80 accepts the pointer.
  return in_box(q, fb.pos.x * W, fb.pos.y * H, 51 * s, 78 * s, 2 * unit(t));
}

bool chord_stamp_hit(const ChordStampData& stamp, Point anchor, Point query) {
  // The symbol is laid out at the origin, which makes the bounds relative to the anchor.
  const ShapeBounds b = piano_layout_bounds(chord_symbol_runs(stamp.chord, stamp.style, 0, 0, stamp.size));
  // The larger side is used both ways, so the box is symmetric about the anchor: bounds from -4 to
  // 10 accept offsets from -10 to 10. No extra tolerance is added.
  const float half_w = std::max(std::fabs(b.min_x), std::fabs(b.max_x));
  const float half_h = std::max(std::fabs(b.min_y), std::fabs(b.max_y));
  return std::fabs(query.x - anchor.x) <= half_w && std::fabs(query.y - anchor.y) <= half_h;
}

std::optional<PianoGuideAt> find_piano_guide_at(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                                float width, float height, float zoom) {
  const Pointer p = pointer_in_page(x, y, width, height, zoom);
  return first_on_page<PianoGuideData>(txn, markup_maps::piano_guides, page,
                                       [&](const PianoGuideData& g) -> std::optional<PianoGuideAt> {
                                         // The guide is copied into the answer because the decoded
                                         // record lives no longer than its visit in walk_page.
                                         if (auto hit = piano_guide_hit(g, p.W, p.H, p.P, p.t))
                                           return PianoGuideAt{g, *hit};
                                         return std::nullopt;
                                       });
}

std::optional<MarkupKind> hit_piano_guides(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                           float width, float height, float zoom) {
  auto at = find_piano_guide_at(txn, x, y, page, width, height, zoom);
  if (!at) return std::nullopt;
  // Indexed directly by the part number of the hit, so the order of this table must follow the
  // numbering of the piano guide parts.
  static constexpr MarkupVariant kParts[] = {MarkupVariant::PianoGuideStart, MarkupVariant::PianoGuideEnd,
                                             MarkupVariant::PianoGuideNotch, MarkupVariant::PianoGuide};
  // The notch number is passed on for a notch hit alone; for the other parts the field is 0,
  // whatever the hit holds.
  const bool notch = at->hit.part == kPianoGuideNotch;
  return MarkupKind{kParts[at->hit.part], std::move(at->guide.id), notch ? at->hit.notch : std::uint8_t{0}};
}

std::optional<MarkupKind> hit_violin_guides(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                            float width, float height, float zoom) {
  return scan<ViolinGuideData>(
      txn, markup_maps::violin_guides, x, y, page, width, height, zoom, [](const ViolinGuideData& g, const Pointer& p) {
        return part_variant(MarkupVariant::ViolinGuideStart, violin_guide_hit_part(g, p.W, p.H, p.P, unit(p.t)));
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
                                   return when(keyboard_diagram_hit(kb, p.W, p.H, p.P, p.t),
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
                                       return when(fingerboard_diagram_hit(fb, p.W, p.H, p.P, p.t),
                                                   MarkupVariant::ViolinFingerboard);
                                     });
}

std::optional<MarkupKind> hit_staff_bars(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                         float width, float height, float zoom) {
  // fmax also turns a NaN zoom into 0.01, so the divisions in pointer_in_page never see zero or
  // NaN from here.
  return scan<StaffBarData>(txn, markup_maps::staff_bars, x, y, page, width, height, staff_zoom(zoom),
                            [](const StaffBarData& bar, const Pointer& p) {
                              const ShapeBounds b = staff_bar_bounds(bar);
                              // The bounds are relative to the position of the bar, so the pointer
                              // is moved into that frame first. They are tested without a margin,
                              // unlike in find_staff_bars_at.
                              const float rx = p.P.x - p.W * bar.pos.x, ry = p.P.y - p.H * bar.pos.y;
                              return when(b.min_x <= rx && rx <= b.max_x && b.min_y <= ry && ry <= b.max_y,
                                          MarkupVariant::StaffBar);
                            });
}

// Unlike hit_staff_bars, this gathers the bars of the page before testing them, because the
// selected bar has to be asked first wherever it stands in the map.
std::optional<StaffBarAt> find_staff_bars_at(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                             float width, float height, float zoom,
                                             std::optional<std::string_view> selected) {
  std::vector<StaffBarData> bars;
  walk_page<StaffBarData>(txn, markup_maps::staff_bars, page, [&](const StaffBarData& bar) {
    bars.push_back(bar);
    // Answering false keeps the walk going to the end of the map.
    return false;
  });
  auto is_selected = [&](const StaffBarData& bar) { return selected && bar.id == *selected; };
  // With bars a, b, c and c selected, the tests run c, a, b. A selected bar thus keeps the pointer
  // where bars overlap, and the others stay in map order. Without a selection nothing moves.
  std::stable_partition(bars.begin(), bars.end(), is_selected);
  const float z = staff_zoom(zoom);
  const float W = width / z, H = height / z;
  for (const StaffBarData& bar : bars) {
    // The reach of 4 screen units is divided by the zoom to match the page units of the offsets:
    // at z = 2 it is 2.
    const StaffHit hit = hit_test_staff_bar(bar, x * W - W * bar.pos.x, y * H - H * bar.pos.y, 4 / z, is_selected(bar));
    if (hit.kind != StaffHitKind::Miss) return StaffBarAt{bar.id, hit};
  }
  return std::nullopt;
}

std::optional<MarkupKind> hit_chord_stamps(const crdt::Transaction& txn, float x, float y, std::uint16_t page,
                                           float width, float height, float zoom) {
  return scan<ChordStampData>(txn, markup_maps::chord_stamps, x, y, page, width, height, zoom,
                              [](const ChordStampData& stamp, const Pointer& p) {
                                // Anchor and pointer are both in page units with the zoom removed,
                                // so the stamp size is used as stored.
                                const Point anchor{p.W * stamp.pos.x, p.H * stamp.pos.y};
                                return when(chord_stamp_hit(stamp, anchor, p.P), MarkupVariant::ChordStamp);
                              });
}

// Reads nothing but the transaction from the context, so it answers exactly as the overload above
// does.
std::optional<MarkupKind> hit_violin_harmonics(const HitTestContext& ctx, float x, float y, std::uint16_t page,
                                               float width, float height, float zoom) {
  return hit_violin_harmonics(ctx.txn, x, y, page, width, height, zoom);
}

std::optional<MarkupKind> hit_chord_stamps(const HitTestContext& ctx, float x, float y, std::uint16_t page, float width,
                                           float height, float zoom) {
  return hit_chord_stamps(ctx.txn, x, y, page, width, height, zoom);
}

}  // namespace tolvarine::core
