/*
 * Hit tests for piano stamps and violin guides, with the symbol switches for pedal and bow stamps.
 * A piano stamp is tested as a box around its centre: its symbol, hand and editorial flag give a
 * text, the text selects a measured box, and the stamp size scales it. `find_piano_stamp_at`
 * applies that to the stored stamps of a page, after the filter and the turn of the view. Violin
 * guides are tested by distance to their ends and then to their body.
 */
#include "tolvarine/core/markup_doc_hits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

// Half the width and height of a text at size 1. `key` must equal the result of
// `fingering_stamp_text` character for character, brackets and hand letter included, or the row is
// not found.
struct InkBox {
  std::string_view key;
  float half_width, half_height;
};

// The measured ink boxes of the piano stamp texts.
constexpr std::array<InkBox, 35> kPianoInkBoxes = {{
    {"1", 0.1f, 0.278f},     {"(1)", 0.41f, 0.39f},  {"R1", 0.355f, 0.28f},  {"(R1)", 0.658f, 0.39f},
    {"L1", 0.308f, 0.278f},  {"(L1)", 0.61f, 0.39f}, {"2", 0.165f, 0.285f},  {"(2)", 0.41f, 0.39f},
    {"R2", 0.405f, 0.285f},  {"(R2)", 0.658f, 0.39f}, {"L2", 0.358f, 0.285f}, {"(L2)", 0.61f, 0.39f},
    {"3", 0.168f, 0.293f},   {"(3)", 0.41f, 0.39f},  {"R3", 0.405f, 0.293f}, {"(R3)", 0.658f, 0.39f},
    {"L3", 0.358f, 0.293f},  {"(L3)", 0.61f, 0.39f}, {"4", 0.19f, 0.278f},   {"(4)", 0.41f, 0.39f},
    {"R4", 0.42f, 0.28f},    {"(R4)", 0.658f, 0.39f}, {"L4", 0.373f, 0.278f}, {"(L4)", 0.61f, 0.39f},
    {"5", 0.168f, 0.285f},   {"(5)", 0.41f, 0.39f},  {"R5", 0.408f, 0.288f}, {"(R5)", 0.658f, 0.39f},
    {"L5", 0.36f, 0.285f},   {"(L5)", 0.61f, 0.39f}, {"\U0001D1AE", 0.638f, 0.37f}, {"\U0001D1AF", 0.29f, 0.283f},
    {"U.C.", 0.45f, 0.2f},   {"T.C.", 0.433f, 0.2f}, {"Sost.", 0.568f, 0.2f},
}};

// Relies on the five fingers having the enum values 0 to 4; `piano_symbol_in_filter` depends on
// the same numbering.
bool is_finger(PianoStampSymbol s) { return static_cast<std::uint32_t>(s) <= 4; }

std::string_view symbol_text(PianoStampSymbol s) {
  switch (s) {
    case PianoStampSymbol::Finger1: return "1";
    case PianoStampSymbol::Finger2: return "2";
    case PianoStampSymbol::Finger3: return "3";
    case PianoStampSymbol::Finger4: return "4";
    case PianoStampSymbol::Finger5: return "5";
    case PianoStampSymbol::PedalDown: return "\U0001D1AE";
    case PianoStampSymbol::PedalUp: return "\U0001D1AF";
    case PianoStampSymbol::UnaCorda: return "U.C.";
    case PianoStampSymbol::TreCorde: return "T.C.";
    default: return "Sost.";
  }
}

}  // namespace

std::string fingering_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  // Hand and editorial flag matter for fingers only. Finger 3 of the right hand in editorial form
  // gives "(R3)", while a pedal sign stays the same with any hand.
  if (!is_finger(symbol)) return std::string(symbol_text(symbol));
  std::string t = hand == PianoHand::Right ? "R" : (hand == PianoHand::Left ? "L" : "");
  t += symbol_text(symbol);
  return editorial ? "(" + t + ")" : t;
}

std::pair<float, float> piano_stamp_half_extents(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  const std::string text = fingering_stamp_text(symbol, hand, editorial);
  for (const auto& row : kPianoInkBoxes)
    if (row.key == text) return {row.half_width, row.half_height};
  const bool finger = is_finger(symbol);
  const float extra = finger ? static_cast<float>((hand == PianoHand::None ? 0 : 1) + (editorial ? 2 : 0)) * 0.6f : 0.0f;
  const float body = symbol == PianoStampSymbol::PedalDown  ? 0.9f
                     : symbol == PianoStampSymbol::PedalUp ? 0.46f
                                                           : static_cast<float>(base::count_scalars(symbol_text(symbol))) * 0.6f;
  const float s = finger ? 0.8f
                  : (symbol == PianoStampSymbol::PedalDown || symbol == PianoStampSymbol::PedalUp) ? 1.6f
                                                                                                   : 0.55f;
  return {(extra + body) * s * 0.5f, s * 0.5f};
}

// The extents reach to each side of the centre `c`, edges included. "R1" at a size factor of 20
// accepts points up to 7.1 sideways and 5.6 up or down.
bool piano_stamp_hit(const PianoStampData& stamp, Point c, float size_factor, Point q) {
  const auto [hw, hh] = piano_stamp_half_extents(stamp.symbol, stamp.hand, stamp.editorial);
  return std::fabs(q.x - c.x) <= hw * size_factor && std::fabs(q.y - c.y) <= hh * size_factor;
}

// Swaps the two pedal signs, or the two corda texts, in a copy that keeps all other fields. A
// symbol without a counterpart gives nothing, so a caller can tell that there was nothing to
// toggle.
std::optional<PianoStampData> toggle_piano_pedal_symbol(const PianoStampData& stamp) {
  using S = PianoStampSymbol;
  PianoStampData out = stamp;
  switch (stamp.symbol) {
    case S::PedalDown: out.symbol = S::PedalUp; break;
    case S::PedalUp: out.symbol = S::PedalDown; break;
    case S::UnaCorda: out.symbol = S::TreCorde; break;
    case S::TreCorde: out.symbol = S::UnaCorda; break;
    default: return std::nullopt;
  }
  return out;
}

std::optional<ViolinStampData> toggle_violin_bow_symbol(const ViolinStampData& stamp) {
  ViolinStampData out = stamp;
  if (stamp.symbol == ViolinSymbol::DownBow) out.symbol = ViolinSymbol::UpBow;
  else if (stamp.symbol == ViolinSymbol::UpBow) out.symbol = ViolinSymbol::DownBow;
  else return std::nullopt;
  return out;
}

// `W`, `H` and `q` share one unit, and `scale` stretches the reach around the guide. The ends are
// tested before the body, since they lie on it and would otherwise not be reachable.
std::uint8_t violin_guide_hit_part(const ViolinGuideData& g, float W, float H, Point q, float scale) {
  const float k = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  const bool ruler = g.kind == ViolinGuideKind::BowRuler;
  const Point S{g.start.x * W, g.start.y * H};
  // A bow ruler is level: its end takes the y of the start and the stored end y is ignored.
  const Point E{g.end.x * W, (ruler ? g.start.y : g.end.y) * H};
  auto dist = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  // The end is asked first, so on a guide short enough for both circles to overlap it wins even if
  // the start is nearer.
  if (dist(q, E) <= 10 * k) return kGuideEnd;
  if (dist(q, S) <= 10 * k) return kGuideStart;
  const float r = 8 * k;
  // Half the stroke width, after limiting the width to 0.5 to 6; a width that is not finite counts
  // as 1.5. At scale 1 a guide of width 4 is therefore hit up to 10 from its middle line.
  const float h = std::isfinite(g.width) ? std::min(6.0f, std::max(0.5f, g.width)) * 0.5f : 0.75f;
  if (ruler) {
    const bool in = std::min(S.x, E.x) - r <= q.x && q.x <= std::max(S.x, E.x) + r && std::fabs(q.y - S.y) <= r + 9;
    return in ? kGuideBody : kGuideMiss;
  }
  const Point D{E.x - S.x, E.y - S.y};
  const float len2 = D.x * D.x + D.y * D.y;
  // `t` is how far along the guide the nearest point lies. A guide of zero length uses its start,
  // and the clamp keeps the nearest point between the two ends.
  float t = len2 > 0 ? ((q.x - S.x) * D.x + (q.y - S.y) * D.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return dist(q, {S.x + t * D.x, S.y + t * D.y}) <= r + h ? kGuideBody : kGuideMiss;
}

}  // namespace tolvarine::core

#include "tolvarine/core/markup_doc.hpp"

namespace tolvarine::core {

// Filter 0 passes the fingers, filter 1 the values 5 to 9, and any other filter passes everything.
bool piano_symbol_in_filter(PianoStampSymbol symbol, std::uint8_t filter) {
  const auto s = static_cast<std::uint32_t>(symbol);
  if (filter == 0) return s <= 4;
  if (filter == 1) return s >= 5 && s <= 9;
  return true;
}

std::optional<PianoStampData> find_piano_stamp_at(const crdt::Transaction& txn, float x, float y,
                                                  std::uint16_t page_index, float page_width, float page_height,
                                                  float size_scale, std::uint8_t filter) {
  auto map = txn.find_map(markup_maps::piano_stamps);
  if (!map) return std::nullopt;
  const Point query{x * page_width, y * page_height};
  // Read once before the walk, so that all stamps are compared under the same turn.
  const std::uint8_t turns = view_rotation();
  std::optional<PianoStampData> found;
  map->for_each(txn, [&](std::string_view, const crdt::Value& v) {
    if (found) return;
    const auto* bytes = v.as_bytes();
    if (!bytes) return;
    // Values that are not bytes, or do not decode, are skipped like stamps of another page.
    auto stamp = decode_lenient<PianoStampData>(*bytes);
    if (!stamp || stamp->page_index != page_index || !piano_symbol_in_filter(stamp->symbol, filter)) return;
    // Stored positions are turned into the current view before the comparison, because the pointer
    // is not turned back.
    const Point p = turn_point(stamp->pos, turns);
    if (!piano_stamp_hit(*stamp, {p.x * page_width, p.y * page_height}, stamp->size * size_scale, query)) return;
    // The stamp found carries its turned position, not the stored one, so it must not be written
    // back unchanged while the view is turned.
    stamp->pos = p;
    found = std::move(*stamp);
  });
  return found;
}

}  // namespace tolvarine::core
