/*
 * Finds the topmost markup under a pointer by asking one layer after another and returning the
 * first hit. hit_test_markup works out the pointer in screen units and in page points once, stores
 * both in a Probe, and passes it through a fixed table of layer functions. Layers decode their
 * records from the transaction, keep those on the page that `may_hit` admits, and test handles
 * before bodies. Stamps are the exception in method: all their kinds compete, and the nearest
 * anchor wins.
 */
#include "tolvarine/core/markup/doc/markup_hit.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/piano_mark.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/markup/labels.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::core {

namespace {

using V = MarkupVariant;

// Compared directly with distances from Probe::Ps; for tests in page points it has to be divided
// by the scale first.
constexpr float kHandleRadius = 25;  // screen units
constexpr float kLineReach = 15;     // screen units

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from `p` to the segment a-b; `degenerate` is the squared length
// at or below which the segment counts as its first point.
float segment_distance(Point p, Point a, Point b, float degenerate = 0) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // With the default of 0 this still catches two equal points, and so keeps the division below
  // away from zero.
  if (len2 <= degenerate) return distance(p, a);
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

// Everything one call derives once.
struct Probe {
  // The pointer as fractions of the page width and height.
  Point pos;
  std::uint16_t page = 0;
  float width = 0, height = 0, scale = 1;
  float W = 0, H = 0;  // page points
  Point Ps, Pp;        // pointer in screen units and page points
  // Both are references into the arguments of hit_test_markup, so a Probe must not outlive that
  // call.
  const crdt::Transaction& txn;
  const MayHit& may_hit;

  // Turns a stored page fraction into the units of Ps, so the result may be compared with Ps but
  // not with Pp.
  Point screen(Point p) const { return {p.x * width, p.y * height}; }
  template <class T>
  bool admits(const T& r) const {
    // The page is checked first, so `may_hit` is not consulted for records of other pages.
    return r.page_index == page && may_hit(r.id, r.author);
  }
};

// The first record of a map (in view, on the page, admitted) that `rule`
// answers a variant for.
template <class T, class Rule>
std::optional<MarkupHit> first_hit(const Probe& p, std::string_view map_name, Rule rule) {
  std::optional<MarkupHit> found;
  auto map = p.txn.find_map(map_name);
  if (!map) return found;
  map->for_each(p.txn, [&](std::string_view, const crdt::Value& value) {
    if (found) return;
    auto record = record_from_value<T>(value);
    // A record that is refused here does not end the search; the next one in the map still gets
    // its turn.
    if (!record || !p.admits(*record)) return;
    if (std::optional<V> variant = rule(*record)) found = MarkupHit{*variant, record->id, 0};
  });
  return found;
}

std::optional<MarkupHit> hit_tapes(const Probe& p) {
  std::vector<MaskingTapeData> tapes = collect_masking_tapes(p.txn, p.page);
  const std::vector<std::size_t> order = tape_order(tapes);
  // The order is walked from its end, so where tapes overlap, the one that tape_order places last
  // is asked first.
  for (auto i = order.rbegin(); i != order.rend(); ++i) {
    const MaskingTapeData& tape = tapes[*i];
    if (!p.may_hit(tape.id, tape.author)) continue;
    // This test works in page points, so the handle radius is converted: at scale 2 the 25 screen
    // units become 12.5.
    const std::uint8_t part = mask_rect_hit(tape, p.pos, p.W, p.H, kHandleRadius / p.scale);
    if (part != kTapeMiss) return MarkupHit{offset_variant(V::MaskingTapeStart, part), tape.id, 0};
  }
  return std::nullopt;
}

std::optional<MarkupHit> hit_barres(const Probe& p) {
  return first_hit<BarreData>(p, markup_maps::barres, [&](const BarreData& b) -> std::optional<V> {
    const Point s = p.screen(b.start), e = p.screen(b.end);
    // The start is asked before the end and both before the line, so on a barre shorter than the
    // handle radius the start is what gets picked.
    if (distance(p.Ps, s) < kHandleRadius) return V::BarreStart;
    if (distance(p.Ps, e) < kHandleRadius) return V::BarreEnd;
    if (segment_distance(p.Ps, s, e) < kLineReach) return V::Barre;
    return std::nullopt;
  });
}

// Handles in screen units, then the laid-out body in page points.
std::optional<MarkupHit> hit_metric_rulers(const Probe& p) {
  // Looked up once for all rulers. The map may be missing, in which case every ruler uses its
  // plain layout.
  auto rhythms = p.txn.find_map(markup_maps::metric_ruler_rhythms);
  return first_hit<MetricRulerData>(p, markup_maps::metric_rulers, [&](const MetricRulerData& r) -> std::optional<V> {
    if (distance(p.Ps, p.screen(r.start)) < kHandleRadius) return V::MetricRulerStart;
    // A ruler is level, so its end handle sits at the height of the start and the stored end.y
    // plays no part.
    if (distance(p.Ps, p.screen({r.end.x, r.start.y})) < kHandleRadius) return V::MetricRulerEnd;
    // The ruler may run from right to left, so the smaller x is its left edge: start 0.8 and end
    // 0.3 on a page of 600 give left = 180 and width = 300.
    const float left = std::min(r.start.x, r.end.x) * p.W, width = std::fabs(r.end.x - r.start.x) * p.W;
    const float x = p.Pp.x - left, y = p.Pp.y - r.start.y * p.H;
    std::optional<CustomRhythm> rhythm;
    if (rhythms)
      if (const crdt::Value* value = rhythms->get(p.txn, r.id)) rhythm = stored_record_from_value<CustomRhythm>(*value);
    // A custom rhythm stored under the ruler's own id decides the layout, and with it the height
    // of the box; otherwise the plain layout is tested.
    const bool body = rhythm ? rhythm_ruler_hit(r.config, *rhythm, r.size, width, x, y)
                             : metric_ruler_hit(r.config, r.size, width, x, y);
    if (body) return V::MetricRuler;
    return std::nullopt;
  });
}

// A scan of one guide-like layer; its first hit counts only when the author
// is admitted.
using LayerScan = std::optional<MarkupKind> (*)(const crdt::Transaction&, float, float, std::uint16_t, float, float,
                                                float);

// The scans know nothing of authors, so the check comes after them. A refused hit ends this layer
// without trying its further records, and hit_test_markup goes on to the next layer.
std::optional<MarkupHit> hit_layer(const Probe& p, LayerScan scan) {
  std::optional<MarkupHit> hit = scan(p.txn, p.pos.x, p.pos.y, p.page, p.width, p.height, p.scale);
  if (hit && hit_allowed_by_author(p.txn, p.may_hit, *hit)) return hit;
  return std::nullopt;
}

std::optional<MarkupHit> hit_ligados(const Probe& p) {
  return first_hit<LigadoData>(p, markup_maps::ligados, [&](const LigadoData& l) -> std::optional<V> {
    const Point s = p.screen(l.start), e = p.screen(l.end);
    const Point m{(s.x + e.x) / 2, (s.y + e.y) / 2};
    // The bow is stored as a fraction of the page height, and its sign decides whether the curve
    // bulges down or up.
    const float b = l.bow * p.height;
    // Asked first, so the bow handle stays reachable on a short ligado where the three handles
    // overlap.
    if (distance(p.Ps, {m.x, m.y + b}) < kHandleRadius) return V::LigadoBow;
    if (distance(p.Ps, s) < kHandleRadius) return V::LigadoStart;
    if (distance(p.Ps, e) < kHandleRadius) return V::LigadoEnd;
    // A quadratic curve passes halfway between its chord and its control point, so doubling the
    // offset makes it run through the bow handle. With m.y = 100 and b = -20 the control point is
    // at 60 and the middle of the curve at 80.
    const Point c{m.x, m.y + 2 * b};
    // The curve is measured as 24 straight pieces, and the nearest of them decides.
    constexpr int kSteps = 24;
    auto at = [&](int k) {
      const float t = static_cast<float>(k) / kSteps, u = 1 - t;
      return Point{u * u * s.x + 2 * u * t * c.x + t * t * e.x, u * u * s.y + 2 * u * t * c.y + t * t * e.y};
    };
    float nearest = INFINITY;
    Point prev = at(0);
    for (int k = 1; k <= kSteps; ++k) {
      const Point next = at(k);
      nearest = std::min(nearest, segment_distance(p.Ps, prev, next));
      prev = next;
    }
    if (nearest < kLineReach) return V::Ligado;
    return std::nullopt;
  });
}

std::optional<MarkupHit> hit_voice_highlights(const Probe& p) {
  return first_hit<VoiceHighlightData>(
      p, markup_maps::voice_highlights, [&](const VoiceHighlightData& h) -> std::optional<V> {
        // The size is in page points and the 4 in screen units: size 6 at scale 2 reaches 16
        // screen units.
        const float reach = h.size * p.scale + 4;
        // A single point has no segment and is tested as a dot. A highlight without points falls
        // through the loop below and misses.
        if (h.points.size() == 1) {
          if (distance(p.Ps, p.screen(h.points[0])) <= reach) return V::VoiceHighlight;
          return std::nullopt;
        }
        constexpr float kDegenerate = 1.1920929e-7f;
        for (std::size_t i = 1; i < h.points.size(); ++i)
          if (segment_distance(p.Ps, p.screen(h.points[i - 1]), p.screen(h.points[i]), kDegenerate) <= reach)
            return V::VoiceHighlight;
        return std::nullopt;
      });
}

// The anchor is in screen units, ready for the comparison of distances in hit_stamps.
struct StampCandidate {
  MarkupHit hit;
  Point anchor;
};

template <class T, class Key>
void push_text_stamps(const Probe& p, std::vector<StampCandidate>& out, std::string_view map_name, V variant, Key key) {
  auto map = p.txn.find_map(map_name);
  if (!map) return;
  map->for_each(p.txn, [&](std::string_view, const crdt::Value& value) {
    auto s = record_from_value<T>(value);
    if (!s || s->page_index != p.page) return;
    const Point a = p.screen(s->pos);
    // The shape is tested before `may_hit`, so the callback is asked just for stamps that are
    // really under the pointer.
    if (stamp_hit(StampGlyphKey{key(*s)}, p.Ps, s->size * p.scale, a) && p.may_hit(s->id, s->author))
      out.push_back({{variant, s->id, 0}, a});
  });
}

template <class T>
void push_point_stamps(const Probe& p, std::vector<StampCandidate>& out, std::string_view map_name, V variant,
                       std::optional<T> (*entry)(const crdt::Value&, const StampPointFilter&), std::uint8_t symbols) {
  // Page size, scale and point are all given in screen units here, as the entry functions judge
  // them together.
  const StampPointFilter filter{p.page, p.width, p.height, p.scale, p.Ps, symbols};
  for (T& s : collect_map_records(p.txn, map_name, [&](const crdt::Value& v) { return entry(v, filter); }))
    if (p.may_hit(s.id, s.author)) out.push_back({{variant, std::move(s.id), 0}, p.screen(s.pos)});
}

// Collects the hits of all stamp kinds before choosing, so among overlapping stamps the kind does
// not matter, just the distance to the anchor.
std::optional<MarkupHit> hit_stamps(const Probe& p) {
  std::vector<StampCandidate> candidates;
  push_text_stamps<ZelkStampData>(p, candidates, markup_maps::zelk_stamps, V::ZelkStamp,
                                  [](const ZelkStampData& s) { return s.finger; });
  push_text_stamps<LhStampData>(p, candidates, markup_maps::lh_stamps, V::LhStamp,
                                [](const LhStampData& s) { return s.finger; });
  push_text_stamps<StringStampData>(p, candidates, markup_maps::string_stamps, V::StringStamp,
                                    [](const StringStampData& s) { return s.number; });
  push_text_stamps<AccidentalStampData>(p, candidates, markup_maps::accidental_stamps, V::AccidentalStamp,
                                        [](const AccidentalStampData& s) { return s.accidental; });
  push_text_stamps<NotationStampData>(p, candidates, markup_maps::notation_stamps, V::NotationStamp,
                                      [](const NotationStampData& s) { return s.symbol; });
  push_point_stamps<ViolinStampData>(p, candidates, markup_maps::violin_stamps, V::ViolinStamp,
                                     &violin_stamp_entry_at_point, kAnyViolinGroup);
  push_point_stamps<PianoStampData>(p, candidates, markup_maps::piano_stamps, V::PianoStamp,
                                    &piano_stamp_entry_at_point, kAnyPianoSymbol);
  if (auto map = p.txn.find_map(markup_maps::piano_marks)) {
    map->for_each(p.txn, [&](std::string_view, const crdt::Value& value) {
      auto m = record_from_value<PianoMarkData>(value);
      if (!m || m->page_index != p.page) return;
      const Point a = p.screen(m->pos);
      if (piano_mark_hit(m->mark, a, m->size * p.scale, p.Ps) && p.may_hit(m->id, m->author))
        candidates.push_back({{V::PianoMark, m->id, 0}, a});
    });
  }
  // Points into `candidates`, which must not grow from here on, since a push could move its
  // elements.
  const StampCandidate* best = nullptr;
  float best_d2 = INFINITY;
  for (const StampCandidate& c : candidates) {
    const float dx = p.Ps.x - c.anchor.x, dy = p.Ps.y - c.anchor.y;
    const float d2 = dx * dx + dy * dy;
    // Squared distances order the same way as distances. On a tie the earlier candidate stays, so
    // the sequence of the pushes above decides.
    if (!best || d2 < best_d2) best = &c, best_d2 = d2;
  }
  if (!best) return std::nullopt;
  return best->hit;
}

std::optional<MarkupHit> hit_fretboards(const Probe& p) {
  return first_hit<FretboardDiagramData>(
      p, markup_maps::fretboard_diagrams, [&](const FretboardDiagramData& f) -> std::optional<V> {
        // In page points, so the margin grows with the page on screen: at scale 2 it is 4 screen
        // units.
        constexpr float kMargin = 2;
        const Point o{f.pos.x * p.W, f.pos.y * p.H};
        const FretboardSize e = fretboard_diagram_extent(f.size, f.num_frets, f.starting_fret, f.tuning);
        const bool in = o.x - kMargin <= p.Pp.x && p.Pp.x <= o.x + e.width + kMargin && o.y - kMargin <= p.Pp.y &&
                        p.Pp.y <= o.y + e.height + kMargin;
        return in ? std::optional<V>(V::FretboardDiagram) : std::nullopt;
      });
}

// Pins have no extent of their own in this test; a circle of the handle radius around their
// position is what can be hit.
template <class T>
std::optional<MarkupHit> hit_pins(const Probe& p, std::string_view map_name, V variant) {
  return first_hit<T>(p, map_name, [&](const T& r) -> std::optional<V> {
    return distance(p.Ps, p.screen(r.pos)) < kHandleRadius ? std::optional<V>(variant) : std::nullopt;
  });
}

std::optional<MarkupHit> hit_texts(const Probe& p) {
  return first_hit<TextData>(p, markup_maps::texts, [&](const TextData& t) -> std::optional<V> {
    // Box and pointer are both in page points, so the text size goes in without the scale.
    return text_box_hit(p.Pp.x, p.Pp.y, t.pos.x * p.W, t.pos.y * p.H, t.text, t.size) ? std::optional<V>(V::Text)
                                                                                      : std::nullopt;
  });
}

std::optional<MarkupHit> hit_strokes(const Probe& p) {
  return first_hit<StrokeData>(p, markup_maps::strokes, [&](const StrokeData& s) -> std::optional<V> {
    // Half the drawn thickness plus 3, but at least 4 screen units, so thin lines stay easy to
    // pick: thickness 4 at scale 1 gives 5, thickness 1 gives 3.5 and is raised to 4.
    const float reach = std::max(s.thickness * p.scale * 0.5f + 3, 4.0f);
    bool hit = false;
    // A stroke of one point is a dot. One without points skips this and the loop, and misses.
    if (s.points.size() == 1) hit = distance(p.Ps, p.screen(s.points[0])) < reach;
    for (std::size_t i = 1; i < s.points.size() && !hit; ++i)
      hit = segment_distance(p.Ps, p.screen(s.points[i - 1]), p.screen(s.points[i])) < reach;
    return hit ? std::optional<V>(V::Stroke) : std::nullopt;
  });
}

}  // namespace

// Filters by page and not by author; hit_tapes asks `may_hit` itself.
std::vector<MaskingTapeData> collect_masking_tapes(const crdt::Transaction& txn, std::uint16_t page_index) {
  return collect_map_records(txn, markup_maps::masks, [&](const crdt::Value& v) -> std::optional<MaskingTapeData> {
    auto tape = record_from_value<MaskingTapeData>(v);
    if (tape && tape->page_index == page_index) return tape;
    return std::nullopt;
  });
}

bool hit_allowed_by_author(const crdt::Transaction& txn, const MayHit& may_hit, const MarkupHit& hit) {
  // A hit whose author cannot be found is refused without asking `may_hit`.
  std::optional<std::string> author = markup_author(txn, hit);
  return author && may_hit(hit.id, *author);
}

std::optional<MarkupHit> hit_test_markup(Point pos, std::uint16_t page_index, float page_width, float page_height,
                                         float scale, const crdt::Transaction& txn, const MayHit& may_hit) {
  // Written as a negation so that NaN is caught too. It has to come before the divisions below,
  // and the layers rely on the corrected value.
  if (!(std::isfinite(scale) && scale > 0)) scale = 1;
  const float W = page_width / scale, H = page_height / scale;
  // The values are matched to the fields of Probe by position, so a change to the field order must
  // be repeated here.
  const Probe p{pos,
                page_index,
                page_width,
                page_height,
                scale,
                W,
                H,
                {pos.x * page_width, pos.y * page_height},
                {pos.x * W, pos.y * H},
                txn,
                may_hit};
  using Layer = std::optional<MarkupHit> (*)(const Probe&);
  // The order is the priority: a hit in an earlier layer hides everything in later ones, however
  // close. A tape therefore covers a text beneath it, and strokes answer last. A new layer must be
  // placed with that in mind.
  static constexpr Layer kLayers[] = {
      &hit_tapes,
      &hit_barres,
      &hit_metric_rulers,
      [](const Probe& q) { return hit_layer(q, &hit_violin_guides); },
      [](const Probe& q) { return hit_layer(q, &hit_piano_guides); },
      [](const Probe& q) { return hit_layer(q, &hit_hairpin_guides); },
      &hit_ligados,
      &hit_voice_highlights,
      &hit_stamps,
      [](const Probe& q) { return hit_layer(q, &hit_chord_stamps); },
      [](const Probe& q) { return hit_layer(q, &hit_staff_bars); },
      [](const Probe& q) { return hit_layer(q, &hit_violin_harmonics); },
      [](const Probe& q) { return hit_layer(q, &hit_violin_fingerboards); },
      [](const Probe& q) { return hit_layer(q, &hit_piano_keyboards); },
      &hit_fretboards,
      [](const Probe& q) { return hit_pins<CommentData>(q, markup_maps::comments, V::Comment); },
      [](const Probe& q) { return hit_pins<AudioData>(q, markup_maps::audios, V::Audio); },
      &hit_texts,
      &hit_strokes,
  };
  for (Layer layer : kLayers)
    if (std::optional<MarkupHit> hit = layer(p)) return hit;
  return std::nullopt;
}

namespace {

// x and y are relative to the left edge and the start height of the ruler, in page points. The box
// is widened by 8 on every side, so a width of 300 accepts x from -8 to 308.
bool ruler_box_hit(const RulerLayout& layout, float width, float x, float y) {
  return x >= -8 && x <= width + 8 && y >= layout.top - 8 && y <= layout.bottom + 8;
}

}  // namespace

// The layout functions take the width before the size, the reverse of the parameter order here;
// both are floats, so a mix-up would compile.
bool metric_ruler_hit(const MetricRulerConfig& config, float size, float width, float x, float y) {
  return ruler_box_hit(layout_metric_ruler(config, width, size), width, x, y);
}

bool rhythm_ruler_hit(const MetricRulerConfig& config, const CustomRhythm& rhythm, float size, float width, float x,
                      float y) {
  return ruler_box_hit(layout_rhythm_ruler(config, rhythm, width, size), width, x, y);
}

}  // namespace tolvarine::core
