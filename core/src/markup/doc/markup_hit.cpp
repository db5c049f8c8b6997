#include "tolvarine/core/markup/doc/markup_hit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::core {
namespace {

float distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

float segment_distance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  if (len2 == 0) return distance(p, a);
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

Point on_screen(Point normalised, float w, float h) { return {normalised.x * w, normalised.y * h}; }

// What every layer needs: the pointer in screen units and in page points.
struct Probe {
  const crdt::Transaction& txn;
  const MayHit& may_hit;
  std::uint16_t page;
  float w, h, scale;
  Point screen, points;
  float W() const { return w / scale; }
  float H() const { return h / scale; }
};

// The first record of the map on the page that the predicate allows and
// `part` finds a hit on.
template <class T, class Part>
std::optional<MarkupKind> first_hit(const Probe& p, std::string_view map_name, Part&& part) {
  auto map = p.txn.find_map(map_name);
  if (!map) return std::nullopt;
  std::optional<MarkupKind> found;
  map->for_each(p.txn, [&](std::string_view, const crdt::Value& value) {
    if (found) return;
    auto record = record_from_value<T>(value);
    if (!record || record->page_index != p.page || !p.may_hit(record->id, record->author)) return;
    if (auto variant = part(*record)) found = MarkupKind{*variant, record->id};
  });
  return found;
}

// A scan's first hit, kept only when the predicate allows its record.
std::optional<MarkupKind> allowed(const Probe& p, std::optional<MarkupKind> hit) {
  if (!hit) return std::nullopt;
  auto author = markup_author(p.txn, *hit);
  if (!author || !p.may_hit(hit->id, *author)) return std::nullopt;
  return hit;
}

std::optional<MarkupKind> tape_layer(const Probe& p) {
  const std::vector<MaskingTapeData> tapes = masking_tapes_in_order(p.txn, p.page);
  for (auto it = tapes.rbegin(); it != tapes.rend(); ++it) {
    const MaskingTapeData& tape = *it;
    if (!p.may_hit(tape.id, tape.author)) continue;
    const std::uint8_t part = mask_part_at(tape, p.points.x / p.W(), p.points.y / p.H(), p.W(), p.H(), 25 / p.scale);
    if (part != kMaskOutside) return MarkupKind{offset_variant(MarkupVariant::MaskingTapeStart, part), tape.id};
  }
  return std::nullopt;
}

using V = MarkupVariant;

std::optional<MarkupKind> barre_layer(const Probe& p) {
  return first_hit<BarreData>(p, markup_maps::barres, [&](const BarreData& b) -> std::optional<V> {
    const Point s = on_screen(b.start, p.w, p.h), e = on_screen(b.end, p.w, p.h);
    if (distance(p.screen, s) < 25) return V::BarreStart;
    if (distance(p.screen, e) < 25) return V::BarreEnd;
    if (segment_distance(p.screen, s, e) < 15) return V::Barre;
    return std::nullopt;
  });
}

// The ruler's two handles; the ruler lies level at its start's height.
std::optional<MarkupKind> ruler_layer(const Probe& p) {
  return first_hit<MetricRulerData>(p, markup_maps::metric_rulers, [&](const MetricRulerData& r) -> std::optional<V> {
    const Point s = on_screen(r.start, p.w, p.h);
    const Point e{r.end.x * p.w, s.y};
    if (distance(p.screen, s) < 25) return V::MetricRulerStart;
    if (distance(p.screen, e) < 25) return V::MetricRulerEnd;
    return std::nullopt;
  });
}

std::optional<MarkupKind> ligado_layer(const Probe& p) {
  return first_hit<LigadoData>(p, markup_maps::ligados, [&](const LigadoData& l) -> std::optional<V> {
    const Point s = on_screen(l.start, p.w, p.h), e = on_screen(l.end, p.w, p.h);
    const Point m{(s.x + e.x) / 2, (s.y + e.y) / 2};
    const float b = l.bow * p.h;
    if (distance(p.screen, {m.x, m.y + b}) < 25) return V::LigadoBow;
    if (distance(p.screen, s) < 25) return V::LigadoStart;
    if (distance(p.screen, e) < 25) return V::LigadoEnd;
    const Point c{m.x, m.y + 2 * b};
    Point prev = s;
    float nearest = std::numeric_limits<float>::infinity();
    for (int k = 1; k <= 24; ++k) {
      const float t = static_cast<float>(k) / 24.0f, u = 1 - t;
      const Point q{u * u * s.x + 2 * u * t * c.x + t * t * e.x, u * u * s.y + 2 * u * t * c.y + t * t * e.y};
      nearest = std::min(nearest, segment_distance(p.screen, prev, q));
      prev = q;
    }
    return nearest < 15 ? std::optional(V::Ligado) : std::nullopt;
  });
}

bool polyline_within(const Probe& p, const std::vector<Point>& points, float reach, bool strictly) {
  auto near = [&](float d) { return strictly ? d < reach : d <= reach; };
  if (points.size() == 1) return near(distance(p.screen, on_screen(points[0], p.w, p.h)));
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point a = on_screen(points[i - 1], p.w, p.h), b = on_screen(points[i], p.w, p.h);
    const float len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    const float d = !strictly && len2 <= 1.1920929e-7f ? distance(p.screen, a) : segment_distance(p.screen, a, b);
    if (near(d)) return true;
  }
  return false;
}

std::optional<MarkupKind> voice_layer(const Probe& p) {
  return first_hit<VoiceHighlightData>(p, markup_maps::voice_highlights,
                                       [&](const VoiceHighlightData& v) -> std::optional<V> {
                                         const float reach = v.size * p.scale + 4;
                                         if (polyline_within(p, v.points, reach, false)) return V::VoiceHighlight;
                                         return std::nullopt;
                                       });
}

struct StampCandidate {
  MarkupKind hit;
  Point anchor;
};

template <class T, class Glyph>
void push_stamps(const Probe& p, std::string_view map_name, V variant, Glyph&& glyph,
                 std::vector<StampCandidate>& out) {
  auto map = p.txn.find_map(map_name);
  if (!map) return;
  map->for_each(p.txn, [&](std::string_view, const crdt::Value& value) {
    auto s = record_from_value<T>(value);
    if (!s || s->page_index != p.page) return;
    const Point anchor = on_screen(s->pos, p.w, p.h);
    if (!stamp_hit(glyph(*s), p.screen, s->size * p.scale, anchor)) return;
    if (p.may_hit(s->id, s->author)) out.push_back({MarkupKind{variant, s->id}, anchor});
  });
}

template <class T, class Entry>
void push_hit_stamps(const Probe& p, std::string_view map_name, V variant, Entry&& entry, std::uint8_t symbols,
                     std::vector<StampCandidate>& out) {
  const StampPointFilter filter{p.page, p.w, p.h, p.scale, p.screen, symbols};
  auto stamps = collect_map_records(p.txn, map_name, [&](const crdt::Value& v) { return entry(v, filter); });
  for (const T& s : stamps)
    if (p.may_hit(s.id, s.author)) out.push_back({MarkupKind{variant, s.id}, on_screen(s.pos, p.w, p.h)});
}

std::optional<MarkupKind> stamp_layer(const Probe& p) {
  std::vector<StampCandidate> found;
  push_stamps<ZelkStampData>(
      p, markup_maps::zelk_stamps, V::ZelkStamp, [](const ZelkStampData& s) { return StampGlyphKey(s.finger); }, found);
  push_stamps<LhStampData>(
      p, markup_maps::lh_stamps, V::LhStamp, [](const LhStampData& s) { return StampGlyphKey(s.finger); }, found);
  push_stamps<StringStampData>(
      p, markup_maps::string_stamps, V::StringStamp, [](const StringStampData& s) { return StampGlyphKey(s.number); },
      found);
  push_stamps<AccidentalStampData>(
      p, markup_maps::accidental_stamps, V::AccidentalStamp,
      [](const AccidentalStampData& s) { return StampGlyphKey(s.accidental); }, found);
  push_stamps<NotationStampData>(
      p, markup_maps::notation_stamps, V::NotationStamp,
      [](const NotationStampData& s) { return StampGlyphKey(s.symbol); }, found);
  push_hit_stamps<ViolinStampData>(p, markup_maps::violin_stamps, V::ViolinStamp, violin_stamp_entry_at_point,
                                   kAnyViolinGroup, found);
  push_hit_stamps<PianoStampData>(p, markup_maps::piano_stamps, V::PianoStamp, piano_stamp_entry_at_point,
                                  kAnyPianoSymbol, found);
  const StampCandidate* best = nullptr;
  float best_d2 = std::numeric_limits<float>::infinity();
  for (const StampCandidate& c : found) {
    const float dx = p.screen.x - c.anchor.x, dy = p.screen.y - c.anchor.y;
    if (dx * dx + dy * dy < best_d2) {
      best_d2 = dx * dx + dy * dy;
      best = &c;
    }
  }
  if (!best) return std::nullopt;
  return best->hit;
}

std::optional<MarkupKind> fretboard_layer(const Probe& p) {
  return first_hit<FretboardDiagramData>(
      p, markup_maps::fretboard_diagrams, [&](const FretboardDiagramData& f) -> std::optional<V> {
        const float x = f.pos.x * p.W(), y = f.pos.y * p.H(), size = f.size;
        const float rows = f.num_frets > 4 ? 5.0f : 4.0f;
        const float width = size + (f.starting_fret >= 2 ? 0.34f * size : 0.0f);
        const float height = 0.28f * size * rows + 0.19f * size + (custom_tuning_text(f.tuning) ? 0.17f * size : 0.0f);
        const bool inside = p.points.x >= x - 2 && p.points.x <= x + width + 2 && p.points.y >= y - 2 &&
                            p.points.y <= y + height + 2;
        return inside ? std::optional(V::FretboardDiagram) : std::nullopt;
      });
}

template <class T>
std::optional<MarkupKind> pin_layer(const Probe& p, std::string_view map_name, V variant) {
  return first_hit<T>(p, map_name, [&](const T& r) -> std::optional<V> {
    return distance(p.screen, on_screen(r.pos, p.w, p.h)) < 25 ? std::optional(variant) : std::nullopt;
  });
}

std::optional<MarkupKind> text_layer(const Probe& p) {
  return first_hit<TextData>(p, markup_maps::texts, [&](const TextData& t) -> std::optional<V> {
    return text_box_hit(p.points.x, p.points.y, t.pos.x * p.W(), t.pos.y * p.H(), t.text, t.size)
               ? std::optional(V::Text)
               : std::nullopt;
  });
}

std::optional<MarkupKind> stroke_layer(const Probe& p) {
  return first_hit<StrokeData>(p, markup_maps::strokes, [&](const StrokeData& s) -> std::optional<V> {
    const float reach = std::max(s.thickness * p.scale * 0.5f + 3, 4.0f);
    if (!s.points.empty() && polyline_within(p, s.points, reach, true)) return V::Stroke;
    return std::nullopt;
  });
}

}  // namespace

std::vector<MaskingTapeData> collect_masking_tapes(const crdt::Transaction& txn, std::uint16_t page_index) {
  return collect_map_records(txn, markup_maps::masks, [&](const crdt::Value& v) -> std::optional<MaskingTapeData> {
    auto tape = record_from_value<MaskingTapeData>(v);
    if (tape && tape->page_index != page_index) return std::nullopt;
    return tape;
  });
}

std::vector<MaskingTapeData> masking_tapes_in_order(const crdt::Transaction& txn, std::uint16_t page_index) {
  std::vector<MaskingTapeData> tapes = collect_masking_tapes(txn, page_index);
  std::vector<MaskingTapeData> out;
  out.reserve(tapes.size());
  for (std::size_t i : tape_order(tapes)) out.push_back(std::move(tapes[i]));
  return out;
}

std::uint8_t mask_part_at(const MaskingTapeData& tape, float x, float y, float page_width, float page_height,
                          float radius) {
  const Point p{x * page_width, y * page_height};
  const Point s{tape.start.x * page_width, tape.start.y * page_height};
  const Point e{tape.end.x * page_width, tape.end.y * page_height};
  if (distance(p, s) < radius) return kMaskStartCorner;
  if (distance(p, e) < radius) return kMaskEndCorner;
  constexpr float margin = 4;
  if (p.x >= std::min(s.x, e.x) - margin && p.x <= std::max(s.x, e.x) + margin && p.y >= std::min(s.y, e.y) - margin &&
      p.y <= std::max(s.y, e.y) + margin)
    return kMaskInside;
  return kMaskOutside;
}

std::optional<MarkupKind> hit_test_markup(Point pos, std::uint16_t page_index, float page_width, float page_height,
                                          float scale, const crdt::Transaction& txn, const MayHit& may_hit) {
  if (!(std::isfinite(scale) && scale > 0)) scale = 1;
  const Probe p{txn,
                may_hit,
                page_index,
                page_width,
                page_height,
                scale,
                on_screen(pos, page_width, page_height),
                Point{pos.x * page_width / scale, pos.y * page_height / scale}};
  const float x = pos.x, y = pos.y, w = page_width, h = page_height;
  using Layer = std::function<std::optional<MarkupKind>()>;
  const Layer layers[] = {
      [&] { return tape_layer(p); },
      [&] { return barre_layer(p); },
      [&] { return ruler_layer(p); },
      [&] { return allowed(p, hit_violin_guides(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_piano_guides(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_hairpin_guides(txn, x, y, page_index, w, h, scale)); },
      [&] { return ligado_layer(p); },
      [&] { return voice_layer(p); },
      [&] { return stamp_layer(p); },
      [&] { return allowed(p, hit_chord_stamps(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_staff_bars(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_violin_harmonics(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_violin_fingerboards(txn, x, y, page_index, w, h, scale)); },
      [&] { return allowed(p, hit_piano_keyboards(txn, x, y, page_index, w, h, scale)); },
      [&] { return fretboard_layer(p); },
      [&] { return pin_layer<CommentData>(p, markup_maps::comments, V::Comment); },
      [&] { return pin_layer<AudioData>(p, markup_maps::audios, V::Audio); },
      [&] { return text_layer(p); },
      [&] { return stroke_layer(p); },
  };
  for (const Layer& layer : layers)
    if (auto hit = layer()) return hit;
  return std::nullopt;
}

}  // namespace tolvarine::core
