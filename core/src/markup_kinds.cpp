/*
 * Turns a record's map name and encoded bytes into what a list of marks needs: a readable label, a
 * page and point to anchor it, and a creation time taken from its id. Two constant tables drive
 * this, one from map to label and one from map to the way its bytes are decoded and reduced to a
 * point. Arrivals are handled apart from the tables: their age is turned into the sizes and
 * opacities of a short pulse.
 */
#include "tolvarine/core/markup_kinds.hpp"

#include <cmath>

#include "tolvarine/core/markup_view_filter.hpp"
#include "tolvarine/core/record_codec.hpp"

namespace tolvarine::core {

namespace {

struct KindLabel {
  std::string_view map;
  std::string_view label;
};

// Holds the same map names as kAnchorRules. A map added here alone gets a label but no anchor; one
// added there alone gets an anchor but the label "Mark".
constexpr KindLabel kLabels[] = {
    {"strokes_map", "Pen stroke"},
    {"texts_map", "Text"},
    {"barres_map", "Barre"},
    {"comments_map", "Comment"},
    {"audios_map", "Audio note"},
    {"zelk_stamps_map", "Right-hand fingering"},
    {"lh_stamps_map", "Fingering"},
    {"string_stamps_map", "String number"},
    {"ligados_map", "Slur"},
    {"accidental_stamps_map", "Accidental"},
    {"voice_highlights_map", "Voice highlight"},
    {"fretboard_diagrams_map", "Chord diagram"},
    {"notation_stamps_map", "Notation mark"},
    {"metric_rulers_map", "Metric ruler"},
    {"violin_stamps_map", "Violin mark"},
    {"violin_guides_map", "Violin guide"},
    {"violin_fingerboards_map", "Fingerboard"},
    {"violin_harmonics_map", "Harmonic"},
    {"piano_stamps_map", "Piano mark"},
    {"piano_guides_map", "Piano guide"},
    {"piano_marks_map", "Keyboard mark"},
    {"piano_keyboards_map", "Keyboard"},
    {"masks_map", "Masking tape"},
    {"hairpin_guides_map", "Hairpin or arrow"},
    {"chord_stamps_map", "Chord symbol"},
    {"staff_bars_map", "Staff"},
    {"score_patches_map", "Bar fix"},
};

// Names the shape a record is decoded as. Several maps share the Point, Segment and Path heads,
// while the other values stand for one record type each.
enum class AnchorBy { Point, Segment, Path, Mask, Hairpin, PianoGuide, ViolinGuide, ScorePatch };

struct AnchorRule {
  std::string_view map;
  AnchorBy by;
};

constexpr AnchorRule kAnchorRules[] = {
    {"texts_map", AnchorBy::Point},
    {"comments_map", AnchorBy::Point},
    {"audios_map", AnchorBy::Point},
    {"zelk_stamps_map", AnchorBy::Point},
    {"lh_stamps_map", AnchorBy::Point},
    {"string_stamps_map", AnchorBy::Point},
    {"accidental_stamps_map", AnchorBy::Point},
    {"fretboard_diagrams_map", AnchorBy::Point},
    {"notation_stamps_map", AnchorBy::Point},
    {"violin_stamps_map", AnchorBy::Point},
    {"violin_fingerboards_map", AnchorBy::Point},
    {"violin_harmonics_map", AnchorBy::Point},
    {"piano_stamps_map", AnchorBy::Point},
    {"piano_marks_map", AnchorBy::Point},
    {"piano_keyboards_map", AnchorBy::Point},
    {"chord_stamps_map", AnchorBy::Point},
    {"staff_bars_map", AnchorBy::Point},
    {"barres_map", AnchorBy::Segment},
    {"ligados_map", AnchorBy::Segment},
    {"metric_rulers_map", AnchorBy::Segment},
    {"strokes_map", AnchorBy::Path},
    {"voice_highlights_map", AnchorBy::Path},
    {"masks_map", AnchorBy::Mask},
    {"hairpin_guides_map", AnchorBy::Hairpin},
    {"piano_guides_map", AnchorBy::PianoGuide},
    {"violin_guides_map", AnchorBy::ViolinGuide},
    {"score_patches_map", AnchorBy::ScorePatch},
};

Point midpoint(Point a, Point b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

// Running minimum and maximum where a NaN candidate leaves the value and a NaN
// value is replaced: std::fmin and std::fmax do exactly that.
Point path_centre(const std::vector<Point>& points) {
  // An empty path has no front() to start from, so it gets the middle of the 0 to 1 range instead.
  if (points.empty()) return {0.5f, 0.5f};
  Point lo = points.front(), hi = points.front();
  for (const Point& p : points) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  // This is the centre of the bounding box, not the mean of the points: x values 0, 0 and 1 give
  // 0.5, however the points cluster.
  return midpoint(lo, hi);
}

template <class T, class F>
std::optional<MarkupAnchor> anchor_of(ByteView bytes, F&& pick) {
  // T decides which fields are read, so pick must accept the same T. Bytes that fail to decode
  // give no anchor rather than a default point.
  auto decoded = decode_lenient<T>(bytes);
  if (!decoded) return std::nullopt;
  return pick(*decoded);
}

}  // namespace

std::string_view markup_kind_label(std::string_view map) {
  for (const KindLabel& k : kLabels)
    if (k.map == map) return k.label;
  return "Mark";
}

MarkupAnchor violin_guide_anchor(const ViolinGuideData& guide) {
  return {guide.page_index, midpoint(guide.start, guide.end)};
}

MarkupAnchor score_patch_anchor(const ScorePatch& patch) { return {patch.page_index, patch.glyph_origin}; }

std::optional<MarkupAnchor> markup_anchor(std::string_view map, ByteView bytes) {
  const AnchorRule* rule = nullptr;
  for (const AnchorRule& r : kAnchorRules)
    if (r.map == map) rule = &r;
  // An unknown map ends here, before its bytes are touched, and rule can be dereferenced below.
  if (rule == nullptr) return std::nullopt;

  std::optional<MarkupAnchor> a;
  // Generic so that one body serves each record type that has page_index, start and end.
  auto segment = [](const auto& r) { return MarkupAnchor{r.page_index, midpoint(r.start, r.end)}; };
  switch (rule->by) {
    case AnchorBy::Point:
      a = anchor_of<PointHead>(bytes, [](const PointHead& h) { return MarkupAnchor{h.page_index, h.pos}; });
      break;
    case AnchorBy::Segment: a = anchor_of<SegmentHead>(bytes, segment); break;
    case AnchorBy::Path:
      a = anchor_of<PathHead>(bytes, [](const PathHead& h) {
        return MarkupAnchor{h.page_index, path_centre(h.points)};
      });
      break;
    case AnchorBy::Mask: a = anchor_of<MaskingTapeData>(bytes, segment); break;
    case AnchorBy::Hairpin: a = anchor_of<HairpinGuideData>(bytes, segment); break;
    case AnchorBy::PianoGuide: a = anchor_of<PianoGuideData>(bytes, segment); break;
    case AnchorBy::ViolinGuide: a = anchor_of<ViolinGuideData>(bytes, violin_guide_anchor); break;
    case AnchorBy::ScorePatch: a = anchor_of<ScorePatch>(bytes, score_patch_anchor); break;
  }
  // Decoded floats may be NaN or infinite, and path_centre passes on a coordinate that is NaN in
  // all points. Such an anchor is dropped here, whichever rule produced it.
  if (a && (!std::isfinite(a->point.x) || !std::isfinite(a->point.y))) return std::nullopt;
  return a;
}

LayerEntry make_layer_entry(std::string_view map, std::string_view id, std::optional<MarkupAnchor> anchor) {
  // The time is 0 when the id does not end in a version 7 UUID. The values are positional, so
  // their order must follow the fields of LayerEntry.
  return {std::string(id), std::string(map), {}, std::string(markup_kind_label(map)), anchor, uuid7_millis_from_id(id)};
}

std::vector<ArrivalPulse> arrival_pulses(std::span<const MarkupArrival> arrivals, std::uint64_t now_ms) {
  std::vector<ArrivalPulse> out;
  for (const MarkupArrival& a : arrivals) {
    // The first test must come first: the times are unsigned, and an arrival later than now_ms
    // would wrap to a huge age. A pulse lasts 1200 ms, the end excluded.
    if (now_ms < a.arrived_ms || now_ms - a.arrived_ms >= 1200) continue;
    const float age = static_cast<float>(now_ms - a.arrived_ms);
    const float d = 1.0f - age / 1200.0f;
    // d falls evenly from 1 to 0, while e is a cubic ease-out that rises fast and then settles. At
    // 600 ms d is 0.5 and e is 0.875, so the first size below is 33.5 and the second 50.25.
    const float e = 1.0f - d * d * d;
    float inner_alpha;
    // The inner opacity climbs to 0.7 in the first 100 ms, then falls along a square curve to 0 at
    // 1200 ms. Both branches give 0.7 at 100 ms, so there is no jump.
    if (age <= 100.0f) {
      inner_alpha = 0.7f * age / 100.0f;
    } else {
      const float f = 1.0f - (age - 100.0f) / 1100.0f;
      inner_alpha = 0.7f * f * f;
    }
    out.push_back({16.0f + 20.0f * e, inner_alpha, 24.0f + 30.0f * e, 0.8f * d, a.point, a.page});
  }
  return out;
}

}  // namespace tolvarine::core
