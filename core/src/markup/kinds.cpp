/*
 * Maps a stored record, given its map name and bytes, to a label, an anchor point on a page and an
 * entry for the layer list. The record kind's anchor setting selects which type the bytes are
 * decoded as, and a small function then picks the page and point from the result. Unknown maps,
 * undecodable bytes and non-finite points give no anchor.
 */
#include "tolvarine/core/markup/kinds.hpp"

#include <cmath>
#include <vector>

#include "tolvarine/core/markup/view_filter.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {

namespace {

Point midpoint(Point a, Point b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

// Running minimum and maximum where a NaN candidate leaves the value and a NaN
// value is replaced: std::fmin and std::fmax do exactly that.
Point path_centre(const std::vector<Point>& points) {
  // Guards front() below, which needs at least one point.
  if (points.empty()) return {0.5f, 0.5f};
  Point lo = points.front(), hi = points.front();
  for (const Point& p : points) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  // This is the centre of the bounding box, not the mean of the points: x values 0, 0.1 and 1 give
  // 0.5.
  return midpoint(lo, hi);
}

// The pick function runs only on a successful decode, so it can take a plain reference.
template <class T, class F>
std::optional<MarkupAnchor> anchor_of(ByteView bytes, F&& pick) {
  auto decoded = decode_lenient<T>(bytes);
  if (!decoded) return std::nullopt;
  return pick(*decoded);
}

}  // namespace

std::string_view markup_kind_label(std::string_view map) {
  const RecordKindInfo* kind = record_kind_of_map(map);
  // Unknown kinds and kinds that are not listed share the generic label.
  return kind && kind->listed() ? kind->label : "Mark";
}

MarkupAnchor violin_guide_anchor(const ViolinGuideData& guide) {
  return {guide.page_index, midpoint(guide.start, guide.end)};
}

MarkupAnchor score_patch_anchor(const ScorePatch& patch) { return {patch.page_index, patch.glyph_origin}; }

std::optional<MarkupAnchor> markup_anchor(std::string_view map, ByteView bytes) {
  const RecordKindInfo* kind = record_kind_of_map(map);
  if (kind == nullptr) return std::nullopt;

  std::optional<MarkupAnchor> a;
  // Generic so that one lambda serves the four decoded types that have a page index, a start and
  // an end.
  auto segment = [](const auto& r) { return MarkupAnchor{r.page_index, midpoint(r.start, r.end)}; };
  switch (kind->anchor) {
    case RecordAnchor::None: return std::nullopt;
    case RecordAnchor::Pos:
      a = anchor_of<PointHead>(bytes, [](const PointHead& h) { return MarkupAnchor{h.page_index, h.pos}; });
      break;
    case RecordAnchor::Segment: a = anchor_of<SegmentHead>(bytes, segment); break;
    case RecordAnchor::Path:
      a = anchor_of<PathHead>(bytes, [](const PathHead& h) {
        return MarkupAnchor{h.page_index, path_centre(h.points)};
      });
      break;
    case RecordAnchor::Mask: a = anchor_of<MaskingTapeData>(bytes, segment); break;
    case RecordAnchor::Hairpin: a = anchor_of<HairpinGuideData>(bytes, segment); break;
    case RecordAnchor::PianoGuide: a = anchor_of<PianoGuideData>(bytes, segment); break;
    case RecordAnchor::ViolinGuide: a = anchor_of<ViolinGuideData>(bytes, violin_guide_anchor); break;
    case RecordAnchor::PatchOrigin: a = anchor_of<ScorePatch>(bytes, score_patch_anchor); break;
  }
  // Checked once here for whichever kind was decoded. A path whose points are all NaN, for
  // example, ends up here with a NaN centre.
  if (a && (!std::isfinite(a->point.x) || !std::isfinite(a->point.y))) return std::nullopt;
  return a;
}

LayerEntry make_layer_entry(std::string_view map, std::string_view id, std::optional<MarkupAnchor> anchor) {
  // The time is derived from the id itself, so no record bytes are needed to build an entry.
  return {std::string(id), std::string(map), {}, std::string(markup_kind_label(map)), anchor, uuid7_millis_from_id(id)};
}

}  // namespace tolvarine::core
