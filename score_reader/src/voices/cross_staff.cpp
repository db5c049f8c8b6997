#include "voices/cross_staff.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "notation/beam_heights.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

enum class ClefSet { None, GOnly, FOnly, Mixed };

ClefSet clefs_of(const std::vector<StaffSymbol>& symbols) {
  bool g = false, fc = false, other = false;
  for (const StaffSymbol& s : symbols) {
    if (s.symbol.kind != SymbolKind::Clef) continue;
    if (s.symbol.clef == ClefKind::G) g = true;
    else if (s.symbol.clef == ClefKind::F) fc = true;
    else other = true;
  }
  if (other || (g && fc)) return ClefSet::Mixed;
  return g ? ClefSet::GOnly : fc ? ClefSet::FOnly : ClefSet::None;
}

bool meets(const BeamLine& b, float x, float y, float e) { return b.spans(x) && std::fabs(b.y_at(x) - y) < 0.6f * e; }

// A beam's group by a walk over every beam, into a list kept from beam to beam.
void beam_group_into(const std::vector<BeamLine>& beams, std::size_t g, float mid, float e,
                     std::vector<std::size_t>& out) {
  out.clear();
  const BeamLine& a = beams[g];
  for (std::size_t i = 0; i < beams.size(); ++i) {
    const BeamLine& b = beams[i];
    const bool overlap = b.x0 < a.x1 && b.x1 > a.x0;
    const float x = std::clamp(mid, std::fmin(b.x0, b.x1), std::fmax(b.x0, b.x1));
    if (i == g || (overlap && std::fabs(b.y_at(x) - a.y_at(x)) < 2.5f * e)) out.push_back(i);
  }
}

}  // namespace

BeamsByX::BeamsByX(const std::vector<BeamLine>& beams) : beams_(beams) {
  for (std::size_t i = 0; i < beams.size(); ++i) {
    const BeamLine& b = beams[i];
    if (std::isnan(b.x0) || std::isnan(b.x1)) continue;  // overlaps nothing
    if (!(std::fabs(b.x0) < 1e6f && std::fabs(b.x1) < 1e6f)) windowed_ = false;
    longest_ = std::fmax(longest_, b.x1 - b.x0);
    by_x0_.push_back({b.x0, i});
  }
  base::sort_keyed(by_x0_);
  // A page unit and a thousandth spared for rounding.
  longest_ = longest_ * 1.001f + 1;
}

// What beam_group_into finds, in the same order.
void BeamsByX::group_into(std::size_t g, float mid, float e, std::vector<std::size_t>& out) const {
  if (!windowed_) return beam_group_into(beams_, g, mid, e, out);
  out.clear();
  const BeamLine& a = beams_[g];
  out.push_back(g);
  if (std::isnan(a.x0) || std::isnan(a.x1)) return;
  const auto from = std::lower_bound(by_x0_.begin(), by_x0_.end(), a.x0 - longest_,
                                     [](const std::pair<float, std::size_t>& p, float x) { return p.first < x; });
  for (auto it = from; it != by_x0_.end() && it->first < a.x1; ++it) {
    const std::size_t i = it->second;
    const BeamLine& b = beams_[i];
    const bool overlap = b.x0 < a.x1 && b.x1 > a.x0;
    const float x = std::clamp(mid, std::fmin(b.x0, b.x1), std::fmax(b.x0, b.x1));
    if (i != g && overlap && std::fabs(b.y_at(x) - a.y_at(x)) < 2.5f * e) out.push_back(i);
  }
  std::sort(out.begin(), out.end());
}

void BeamsByX::heights_at_stem(float x, float top, float bottom, float examined, float e,
                               std::vector<float>& out) const {
  if (!windowed_) {
    out = beam_heights_at_stem(beams_, x, top, bottom, examined, e);
    return;
  }
  out.clear();
  if (std::isnan(x)) return;
  // A beam spans x when x lies between its ends, half a unit spared at each:
  // its left end is at most the longest beam's length before x, and at most
  // half a unit after it (a unit more spared for rounding).
  const auto from = std::lower_bound(by_x0_.begin(), by_x0_.end(), x - 0.5f - longest_,
                                     [](const std::pair<float, std::size_t>& p, float v) { return p.first < v; });
  for (auto it = from; it != by_x0_.end() && !(it->first > x + 1); ++it) {
    if (const auto h = beam_height_at_stem(beams_[it->second], x, top, bottom, examined, e)) out.push_back(*h);
  }
}

std::vector<std::vector<CrossStaffNote>> find_cross_staff_beams(const std::vector<std::vector<StaffSymbol>>& symbols,
                                                                const std::vector<StaffLines>& staves,
                                                                const std::vector<std::uint64_t>& systems,
                                                                const std::vector<StemLine>& segments,
                                                                const std::vector<BeamLine>& beams, bool strict_clefs) {
  std::vector<std::vector<CrossStaffNote>> out;
  // The lists by x are searched by x alone.
  const auto x_less = [](const auto& entry, float x) { return entry.first < x; };
  float e = FLT_MAX;
  for (const StaffLines& s : staves) e = std::fmin(e, s.space);
  const std::size_t n_staves = std::min({symbols.size(), staves.size(), systems.size()});
  const GlyphSymbol black = GlyphSymbol::head_of(HeadKind::Black);
  // The black heads of every staff in staff and list order, with the reach
  // of their staff, found once for all the stems.
  struct BlackHead {
    std::size_t staff, index;
    float x, right, y, reach;
  };
  std::vector<BlackHead> black_heads;
  for (std::size_t s = 0; s < n_staves; ++s)
    for (std::size_t k = 0; k < symbols[s].size(); ++k) {
      const StaffSymbol& h = symbols[s][k];
      if (h.symbol == black) black_heads.push_back({s, k, h.x, h.x + h.width, h.y, 0.45f * staves[s].space});
    }
  // The heads by left edge, to look for a stem's head only among those near
  // it: a head meets a stem no farther from its left edge than its width and
  // reach (a space more is spared for rounding; a reach or width that is no
  // number widens nothing, as it meets nothing). A head at no finite x meets
  // no stem.
  std::vector<std::pair<float, std::uint32_t>> heads_by_x;
  float widest = 0;
  heads_by_x.reserve(black_heads.size());
  for (std::size_t i = 0; i < black_heads.size(); ++i) {
    const BlackHead& h = black_heads[i];
    if (!std::isfinite(h.x)) continue;
    heads_by_x.push_back({h.x, static_cast<std::uint32_t>(i)});
    widest = std::fmax(widest, h.reach);
    widest = std::fmax(widest, std::fabs(h.right - h.x) + h.reach);
  }
  base::sort_keyed(heads_by_x);
  widest += e;
  // The dots of every staff by x, each staff's after the one before it
  // (`dots_from[s]` is where staff s's begin): a dot at no finite x is
  // after no head.
  std::vector<std::pair<float, float>> dots;  // x, y
  std::vector<std::size_t> dots_from(n_staves + 1, 0);
  for (std::size_t s = 0; s < n_staves; ++s) {
    dots_from[s] = dots.size();
    for (const StaffSymbol& d : symbols[s])
      if (d.symbol.kind == SymbolKind::Dot && std::isfinite(d.x)) dots.push_back({d.x, d.y});
    std::sort(dots.begin() + static_cast<std::ptrdiff_t>(dots_from[s]), dots.end(),
              [](const std::pair<float, float>& a, const std::pair<float, float>& b) { return a.first < b.first; });
  }
  dots_from[n_staves] = dots.size();
  // A dot of the staff after the head, within one and a half spaces of its
  // right edge and beside it.
  const auto dotted_head = [&](std::size_t staff, const StaffSymbol& h) {
    const float lo = h.x + h.width, hi = lo + 1.5f * e;
    if (std::isnan(lo)) return false;
    const auto end = dots.begin() + static_cast<std::ptrdiff_t>(dots_from[staff + 1]);
    for (auto it = std::upper_bound(dots.begin() + static_cast<std::ptrdiff_t>(dots_from[staff]), end, lo,
                                    [](float v, const std::pair<float, float>&d) { return v < d.first; });
         it != end && it->first < hi; ++it)
      if (std::fabs(it->second - h.y) < 0.6f * e) return true;
    return false;
  };

  // A beam can join two staves only when its middle lies between two
  // neighbouring staves of one system: the others are passed over before
  // their stems and heads are looked for.
  const auto between_staves = [&](float v) {
    for (std::size_t u = 0; u + 1 < n_staves; ++u)
      if (systems[u] == systems[u + 1] && v > staves[u].bottom - e && v < staves[u + 1].top + e) return true;
    return false;
  };
  // The segments by x: a beam's stems are those under it, taken in their
  // own order (a segment at no x is under no beam).
  std::vector<std::pair<float, std::size_t>> by_x;
  by_x.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (!std::isnan(segments[i].x)) by_x.push_back({segments[i].x, i});
  base::sort_keyed(by_x);
  std::vector<std::size_t> under, group;
  std::vector<float> heights;
  // The stems under the beam being read with their free ends and the heads
  // there, in stem order, and the notes made of them.
  struct Reached {
    float x, beam_y, free_end;
    const StemLine* segment;
    std::size_t staff, head;
  };
  std::vector<Reached> reached;
  std::vector<CrossStaffNote> notes;
  std::optional<BeamsByX> beams_by_x;  // made at the first beam between staves
  for (std::size_t gi = 0; gi < beams.size(); ++gi) {
    const BeamLine& g = beams[gi];
    const float mid = (g.x0 + g.x1) / 2;
    if (!between_staves(g.y_at(mid))) continue;
    if (!beams_by_x) beams_by_x.emplace(beams);
    beams_by_x->group_into(gi, mid, e, group);
    notes.clear();
    bool dotted = false;
    under.clear();
    for (auto it = std::lower_bound(by_x.begin(), by_x.end(), g.x0 - 0.5f, x_less);
         it != by_x.end() && it->first <= g.x1 + 0.5f; ++it)
      under.push_back(it->second);
    std::sort(under.begin(), under.end());
    reached.clear();
    const float middle = g.y_at(mid);
    bool end_above = false, end_below = false;
    for (std::size_t si : under) {
      const StemLine& seg = segments[si];
      const float p = seg.x;
      if (!(g.x0 - 0.5f <= p && p <= g.x1 + 0.5f)) continue;
      const float at = g.y_at(p);
      if (at < seg.top - 0.3f * e || at > seg.bottom + 0.3f * e) continue;
      auto group_meets = [&](float y) {
        return std::any_of(group.begin(), group.end(), [&](std::size_t b) { return meets(beams[b], p, y, e); });
      };
      float free_end;
      if (group_meets(seg.top)) free_end = seg.bottom;
      else if (group_meets(seg.bottom)) free_end = seg.top;
      else continue;
      reached.push_back({p, at, free_end, &seg, 0, 0});
      end_above = end_above || free_end < middle + e;
      end_below = end_below || free_end > middle - e;
    }
    // The notes of a beam across two staves stand on both sides of it, each
    // head within 0.6 of a space of its stem's free end: where the free ends
    // all lie further to one side, no heads are looked for.
    if (!(end_above && end_below)) continue;
    std::size_t with_heads = 0, lowest_staff = n_staves, highest_staff = 0;
    for (std::size_t k = 0; k < reached.size(); ++k) {
      Reached r = reached[k];
      const float p = r.x, free_end = r.free_end;
      // The nearest head to the free end, the first in staff and list
      // order among equally near ones.
      std::optional<std::pair<std::size_t, std::size_t>> head;  // staff, symbol
      float best = 0;
      std::uint32_t best_order = 0;
      for (auto it = std::lower_bound(heads_by_x.begin(), heads_by_x.end(), p - widest, x_less);
           it != heads_by_x.end() && it->first < p + widest; ++it) {
        const BlackHead& h = black_heads[it->second];
        if (!(std::fabs(h.x - p) < h.reach || std::fabs(h.right - p) < h.reach)) continue;
        const float d = std::fabs(h.y - free_end);
        if (!(d < 0.6f * e)) continue;
        if (!head || d < best || (d == best && it->second < best_order))
          head = {h.staff, h.index}, best = d, best_order = it->second;
      }
      if (!head) continue;
      r.staff = head->first, r.head = head->second;
      reached[with_heads++] = r;
      lowest_staff = std::min(lowest_staff, head->first), highest_staff = std::max(highest_staff, head->first);
    }
    reached.resize(with_heads);
    // The beam's notes are some of these heads' and must stand on two
    // staves: where all stand on one, the beam is no cross-staff one, and
    // the beams at its stems are not counted.
    if (reached.empty() || lowest_staff == highest_staff) continue;
    for (const Reached& r : reached) {
      const float p = r.x, at = r.beam_y;
      const StemLine& seg = *r.segment;
      // In the order of their heights: which beams gave them is not kept.
      beams_by_x->heights_at_stem(p, seg.top, seg.bottom, at, e, heights);
      base::sort_floats_total(heights);
      std::size_t count = 0;
      float last = 0;
      for (float h : heights)
        if (count == 0 || !(std::fabs(h - last) < 0.3f * e)) ++count, last = h;
      if (count < 1 || count > 3) continue;

      const StaffSymbol& h = symbols[r.staff][r.head];
      if ((dotted = dotted_head(r.staff, h))) break;
      notes.push_back({r.staff, Frac{1, 8u << (count - 1)}, h});
    }
    if (dotted) continue;

    base::sort_stable(notes.begin(), notes.end(), [](const CrossStaffNote& a, const CrossStaffNote& b) {
      return base::total_less(a.head.x, b.head.x);
    });
    std::vector<CrossStaffNote> kept;
    kept.reserve(notes.size());
    for (const CrossStaffNote& n : notes)
      if (kept.empty() || !(std::fabs(n.head.x - kept.back().head.x) < 0.1f && n.staff == kept.back().staff))
        kept.push_back(n);
    if (kept.empty()) continue;

    std::uint64_t u = kept.front().staff, l = u;
    for (const CrossStaffNote& n : kept) u = std::min(u, n.staff), l = std::max(l, n.staff);
    const float v = g.y_at(mid);
    if (l != u + 1) continue;
    const ClefSet cu = clefs_of(symbols[u]), cl = clefs_of(symbols[l]);
    const bool one_kind_u = cu == ClefSet::GOnly || cu == ClefSet::FOnly;
    const bool one_kind_l = cl == ClefSet::GOnly || cl == ClefSet::FOnly;
    const bool clefs = strict_clefs ? cu == ClefSet::GOnly && cl == ClefSet::FOnly
                                    : !symbols[u].empty() && one_kind_u && one_kind_l;
    if (!clefs) continue;
    if (!(v > staves[u].bottom - e && v < staves[l].top + e)) continue;
    bool sides = true;
    for (const CrossStaffNote& n : kept) sides = sides && (n.staff == u ? n.head.y < v : n.head.y > v);
    if (!sides) continue;
    bool repeated = false;
    for (const auto& other : out) {
      if (other.size() != kept.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < kept.size(); ++i)
        same = same && other[i].staff == kept[i].staff && std::fabs(other[i].head.x - kept[i].head.x) < 0.1f;
      repeated = repeated || same;
    }
    if (repeated || systems[u] != systems[l]) continue;
    out.push_back(std::move(kept));
  }
  return out;
}

}  // namespace tolvarine::score_reader
