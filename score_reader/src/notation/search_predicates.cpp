/*
 * Answers small questions about onsets, rests, pages and key changes, and reads the stems near a
 * query point. For a stem, vertical segments are joined into candidates, each candidate's ends are
 * measured against the note heads to settle its direction, and its free end is then matched to a
 * beam or, failing that, a flag. The functions share no state, and the stem distances scale with
 * the query's `space`.
 */
#include "notation/search_predicates.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

// Compares the fields as they stand, so 1/2 and 2/4 count as different.
bool frac_equals(Frac f, Frac onset) { return onset.num == f.num && onset.den == f.den; }
// True when `onset` is earlier than `f`, by cross products in 64 bits rather than division: onset
// 1/4 against f 1/2 gives 2 < 4.
bool frac_before(Frac f, Frac onset) { return std::uint64_t{onset.num} * f.den < std::uint64_t{onset.den} * f.num; }

bool onset_matches_filter(const std::optional<Frac>& filter, Frac onset) {
  return !filter || frac_equals(*filter, onset);
}

bool onset_within_filter(const std::optional<Frac>& filter, bool before_allowed, Frac onset) {
  if (onset_matches_filter(filter, onset)) return true;
  // The filter holds a value here, as an empty one has already matched above. An onset of zero is
  // not let through as an earlier one.
  return before_allowed && onset.num != 0 && frac_before(*filter, onset);
}

bool is_whole_rest(const VoiceItemKind& item) { return item.tag == VoiceItemKind::Tag::Rest && item.whole; }

bool anchor_entry_in_list(std::span<const std::uint64_t> pages, std::uint64_t entry_page) {
  return std::find(pages.begin(), pages.end(), entry_page) != pages.end();
}
bool anchor_entry_on_page(std::uint64_t page, std::span<const std::uint64_t> indices, std::uint64_t entry_page,
                          std::uint64_t entry_index) {
  return entry_page == page && std::find(indices.begin(), indices.end(), entry_index) != indices.end();
}

std::int32_t key_alteration_at(std::span<const KeyEntry> keys, float x, std::int32_t step) {
  // Searched from the back, so the last entry at or left of x wins, which relies on `keys` running
  // in rising x. The double modulo keeps negative steps in range: -1 gives index 6.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if (it->x <= x) return it->alterations[static_cast<std::size_t>(((step % 7) + 7) % 7)];
  return 0;
}

std::vector<StemCandidate> group_stem_candidates(std::span<const StemSegment> segments, const StemQuery& q) {
  const float unit = q.space / q.unit_divisor;
  std::vector<StemSegment> kept;
  for (const auto& s : segments) {
    if (s.x0 != s.x1) continue;
    if (std::fabs(s.x0 - q.clear_x0) < 0.2f * unit || std::fabs(s.x0 - q.clear_x1) < 0.2f * unit) continue;
    const float d = std::fabs(s.x0 - q.x);
    if (d < 0.2f * unit || d > unit) continue;
    kept.push_back(s);
  }
  // Left to right order lets the joining below test a stroke against a candidate's right edge
  // alone.
  base::sort_stable(kept.begin(), kept.end(),
                    [](const StemSegment& a, const StemSegment& b) { return base::total_less(a.x0, b.x0); });
  std::vector<StemCandidate> out;
  for (const auto& s : kept) {
    bool joined = false;
    for (auto& c : out) {
      // Pieces of one stem may be broken by a gap under half a space: with a space of 10, a stroke
      // ending at y 40 joins one starting at 44.
      if (c.right > s.x0 - 0.2f * unit && c.bottom > s.y0 - 0.5f * q.space && c.top < s.y1 + 0.5f * q.space) {
        c.right = std::max(c.right, s.x0);
        c.top = std::min(c.top, s.y0);
        c.bottom = std::max(c.bottom, s.y1);
        joined = true;
        break;
      }
    }
    if (!joined) out.push_back({s.x0, s.x0, s.y0, s.y1});
  }
  // Length is tested only after joining, so short pieces can add up to a stem.
  std::erase_if(out, [&](const StemCandidate& c) { return c.bottom - c.top < 1.5f * q.space; });
  return out;
}

std::optional<std::pair<float, float>> beam_edges_at(const BeamQuad& beam, float x) {
  std::array<PagePoint, 4> p = beam;
  // The corners may come in any order: sorted by x, the first two form the left end and the last
  // two the right.
  base::sort_stable(p.begin(), p.end(),
                    [](const PagePoint& a, const PagePoint& b) { return base::total_less(a.x, b.x); });
  const float xl = (p[0].x + p[1].x) / 2, xr = (p[2].x + p[3].x) / 2;
  if (x < std::min(xl, xr) || x > std::max(xl, xr)) return std::nullopt;
  const float t = std::fabs(xr - xl) < 0.000001f ? 0.5f : (x - xl) / (xr - xl);
  const float lt = std::min(p[0].y, p[1].y), lb = std::max(p[0].y, p[1].y);
  const float rt = std::min(p[2].y, p[3].y), rb = std::max(p[2].y, p[3].y);
  return std::pair{lt + t * (rt - lt), lb + t * (rb - lb)};
}

namespace {
bool crosses(const BeamQuad& beam, const StemCandidate& c, float stem_x, float G, bool up, float s,
             std::pair<float, float>& edges) {
  auto e = beam_edges_at(beam, stem_x);
  if (!e) return false;
  const auto [top, bottom] = *e;
  const float m = 0.2f * s;
  // With y down, s at 10 and an upward stem's free end at 100, the beam's top may lie no lower
  // than 130 and its bottom no higher than 98.
  const bool near_end = up ? (top <= G + 3 * s && bottom >= G - m) : (bottom >= G - 3 * s && top <= G + m);
  if (!near_end || !(bottom > c.top - m && top < c.bottom + m)) return false;
  edges = *e;
  return true;
}
}  // namespace

std::optional<float> stem_beam_end(std::span<const BeamQuad> beams, const StemCandidate& candidate, float stem_x,
                                   float free_end, bool up, float space) {
  std::optional<float> result;
  for (const auto& b : beams) {
    std::pair<float, float> e;
    if (!crosses(b, candidate, stem_x, free_end, up, space, e)) continue;
    // The edge facing the head is taken, and among several beams the one nearest the head wins.
    const float edge = up ? e.second : e.first;
    if (!result) result = edge;
    else result = up ? std::max(*result, edge) : std::min(*result, edge);
  }
  return result;
}

std::vector<StemRead> find_stems(std::span<const PagePoint> heads, std::span<const PageFlag> flags,
                                 std::span<const BeamQuad> beams, std::span<const StemSegment> segments,
                                 const StemQuery& q) {
  std::vector<StemRead> out;
  const float unit = q.space / q.unit_divisor;
  constexpr float kMax = std::numeric_limits<float>::max();
  for (const auto& c : group_stem_candidates(segments, q)) {
    const float x = (c.left + c.right) / 2;
    float top_gap = kMax, bottom_gap = kMax;
    for (const auto& h : heads) {
      const float d = std::fabs(h.x - x) / unit;
      if (d < 0.2f || d > 1 || h.y < c.top - 0.4f * q.space || h.y > c.bottom + 0.4f * q.space) continue;
      top_gap = std::min(top_gap, std::fabs(c.top - h.y));
      bottom_gap = std::min(bottom_gap, std::fabs(c.bottom - h.y));
    }
    const float top_d = std::min(top_gap, std::fabs(c.top - q.y));
    const float bottom_d = std::min(bottom_gap, std::fabs(c.bottom - q.y));
    if (top_d > 0.75f * q.space && bottom_d > 0.75f * q.space) continue;
    StemRead r;
    r.x = x;
    // The end farther from a head is the free one: a top 30 away and a bottom 2 away read as stem
    // up, and a tie does too.
    r.up = top_d >= bottom_d;
    r.free_end = r.up ? c.top : c.bottom;
    r.head_end = r.up ? c.bottom : c.top;
    if (auto b = stem_beam_end(beams, c, x, r.free_end, r.up, q.space)) {
      r.beam = 1;
      r.beam_y = *b;
    } else {
      for (const auto& f : flags)
        if (std::fabs(f.x - x) < 0.5f * unit && std::fabs(f.y - r.free_end) < 2 * q.space) {
          r.has_flag = true;
          r.flag = f;
          break;
        }
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace tolvarine::score_reader
