/*
 * Supplies the text, size and hit rules of piano and violin stamps, the part test for violin
 * guides, and searches for the stamp under a point. A piano stamp is hit through its half extents,
 * which come from a measured ink box where there is one and from an estimate otherwise. The
 * searches pack the pointer and page into a filter, let a per-type entry function judge the stored
 * values, and return the first match. The toggles hand back a changed copy and leave storing it to
 * the caller.
 */
#include "tolvarine/core/markup/doc/hits.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::core {

namespace {

// Relies on the five finger symbols holding the values 0 to 4; piano_symbol_in_filter counts on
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
    // Takes every symbol not listed above, so a newly added one would read "Sost." until it gets a
    // case.
    default: return "Sost.";
  }
}

}  // namespace

// Finger3 for the right hand, editorial, gives "(R3)"; without hand and editorial mark it is "3".
// For symbols that are not fingers both settings are ignored.
std::string fingering_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  if (!is_finger(symbol)) return std::string(symbol_text(symbol));
  std::string t = hand == PianoHand::Right ? "R" : (hand == PianoHand::Left ? "L" : "");
  t += symbol_text(symbol);
  return editorial ? "(" + t + ")" : t;
}

std::pair<float, float> piano_stamp_half_extents(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  if (auto box = stamp_ink_box("piano:", fingering_stamp_text(symbol, hand, editorial))) return *box;
  // Estimate for texts without a measured box, per unit of stamp size. An editorial "(R3)" has
  // extra = 3 * 0.6 = 1.8 and body = 0.6, so its half width is 2.4 * 0.8 * 0.5 = 0.96 and its half
  // height 0.4.
  const bool finger = is_finger(symbol);
  const float extra = finger ? static_cast<float>((hand == PianoHand::None ? 0 : 1) + (editorial ? 2 : 0)) * 0.6f
                             : 0.0f;
  const float body = symbol == PianoStampSymbol::PedalDown ? 0.9f
                     : symbol == PianoStampSymbol::PedalUp
                         ? 0.46f
                         : static_cast<float>(base::count_scalars(symbol_text(symbol))) * 0.6f;
  const float s = finger                                                                           ? 0.8f
                  : (symbol == PianoStampSymbol::PedalDown || symbol == PianoStampSymbol::PedalUp) ? 1.6f
                                                                                                   : 0.55f;
  return {(extra + body) * s * 0.5f, s * 0.5f};
}

// `c` is the centre of the stamp and must be in the same units as `q`; size_factor turns the unit
// extents into those units. Points on the edge count as hits.
bool piano_stamp_hit(const PianoStampData& stamp, Point c, float size_factor, Point q) {
  const auto [hw, hh] = piano_stamp_half_extents(stamp.symbol, stamp.hand, stamp.editorial);
  return std::fabs(q.x - c.x) <= hw * size_factor && std::fabs(q.y - c.y) <= hh * size_factor;
}

std::optional<PianoStampData> toggle_piano_pedal_symbol(const PianoStampData& stamp) {
  using S = PianoStampSymbol;
  PianoStampData out = stamp;
  switch (stamp.symbol) {
    case S::PedalDown: out.symbol = S::PedalUp; break;
    case S::PedalUp: out.symbol = S::PedalDown; break;
    case S::UnaCorda: out.symbol = S::TreCorde; break;
    case S::TreCorde: out.symbol = S::UnaCorda; break;
    // Symbols without a counterpart give nothing, which tells the caller that there is no change
    // to store.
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

std::uint8_t violin_guide_hit_part(const ViolinGuideData& g, float W, float H, Point q, float scale) {
  const float k = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  const bool ruler = g.kind == ViolinGuideKind::BowRuler;
  const Point S{g.start.x * W, g.start.y * H};
  // A bow ruler is level: its end takes the height of the start, and the stored end.y is ignored.
  const Point E{g.end.x * W, (ruler ? g.start.y : g.end.y) * H};
  auto dist = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  // The end is asked before the start, so it wins where both handles are in reach, as on a very
  // short guide.
  if (dist(q, E) <= 10 * k) return kGuideEnd;
  if (dist(q, S) <= 10 * k) return kGuideStart;
  const float r = 8 * k;
  // Half the line width, with the width held between 0.5 and 6. A width that is not finite counts
  // as 1.5.
  const float h = std::isfinite(g.width) ? std::min(6.0f, std::max(0.5f, g.width)) * 0.5f : 0.75f;
  if (ruler) {
    // With k = 1 the ruler reaches 8 beyond its ends but 17 above and below its line. The 9 does
    // not grow with k.
    const bool in = std::min(S.x, E.x) - r <= q.x && q.x <= std::max(S.x, E.x) + r && std::fabs(q.y - S.y) <= r + 9;
    return in ? kGuideBody : kGuideMiss;
  }
  const Point D{E.x - S.x, E.y - S.y};
  const float len2 = D.x * D.x + D.y * D.y;
  // The pointer is projected onto the line and clamped to its ends. A guide of zero length takes t
  // = 0, which avoids the division and measures to the start.
  float t = len2 > 0 ? ((q.x - S.x) * D.x + (q.y - S.y) * D.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return dist(q, {S.x + t * D.x, S.y + t * D.y}) <= r + h ? kGuideBody : kGuideMiss;
}

bool piano_symbol_in_filter(PianoStampSymbol symbol, std::uint8_t filter) {
  const auto s = static_cast<std::uint32_t>(symbol);
  if (filter == 0) return s <= 4;
  if (filter == 1) return s >= 5 && s <= 9;
  // Filter values other than 0 and 1 let every symbol pass.
  return true;
}

bool violin_symbol_in_group(ViolinSymbol symbol, std::uint8_t group) {
  return group == kAnyViolinGroup || violin_symbol_family(static_cast<std::uint8_t>(symbol)) == group;
}

namespace {

// The first stamp of the map that `entry` keeps for a point given in page
// fractions, with the page drawn `page_width` by `page_height`.
template <class T>
std::optional<T> first_stamp_at(const crdt::Transaction& txn, std::string_view map_name,
                                std::optional<T> (*entry)(const crdt::Value&, const StampPointFilter&), float x,
                                float y, std::uint16_t page_index, float page_width, float page_height,
                                float size_scale, std::uint8_t symbols) {
  // The pointer is scaled by the drawn page size, so it is in the same units as the page size
  // stored next to it.
  const StampPointFilter filter{page_index, page_width, page_height, size_scale, {x * page_width, y * page_height},
                                symbols};
  auto stamps = collect_map_records(txn, map_name, [&](const crdt::Value& v) { return entry(v, filter); });
  if (stamps.empty()) return std::nullopt;
  return std::move(stamps.front());
}

}  // namespace

std::optional<PianoStampData> find_piano_stamp_at(const crdt::Transaction& txn, float x, float y,
                                                  std::uint16_t page_index, float page_width, float page_height,
                                                  float size_scale, std::uint8_t filter) {
  return first_stamp_at(txn, markup_maps::piano_stamps, &piano_stamp_entry_at_point, x, y, page_index, page_width,
                        page_height, size_scale, filter);
}

std::optional<ViolinStampData> find_violin_stamp_at(const crdt::Transaction& txn, float x, float y,
                                                    std::uint16_t page_index, float page_width, float page_height,
                                                    float size_scale, std::uint8_t group) {
  return first_stamp_at(txn, markup_maps::violin_stamps, &violin_stamp_entry_at_point, x, y, page_index, page_width,
                        page_height, size_scale, group);
}

}  // namespace tolvarine::core
