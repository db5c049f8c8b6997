#include "page/staff_matchers.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {
namespace {

struct Stroke {
  float x, lo, hi;  // points, lo the upper end
};

struct Box {
  float x0, x1, y;
};

std::optional<Box> box_of(const PagePass& pass, const PageSymbol& s) {
  const TextGlyph* g = pass.glyph_of(s);
  if (!g) return std::nullopt;
  const float w = pass.page_size[0], h = pass.page_size[1];
  return Box{g->x * w, (g->x + g->extent) * w, g->y * h};
}

Stroke stroke_of(const PagePass& pass, const VerticalLine& v) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  return {v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h};
}

// The box widened by 0.2s holds the stem's x, the stem widened by 0.6s
// holds the y.
bool on_stem(const Box& b, const Stroke& v, float s) {
  return b.x0 - 0.2f * s < v.x && v.x < b.x1 + 0.2f * s && v.lo - 0.6f * s < b.y && b.y < v.hi + 0.6f * s;
}

std::optional<Stroke> stem_through(const PagePass& pass, const Box& b, float s) {
  for (const VerticalLine& line : pass.primitives->vertical_lines) {
    const Stroke v = stroke_of(pass, line);
    if (on_stem(b, v, s) && v.hi - v.lo > 3 * s) return v;
  }
  return std::nullopt;
}

// A head without a staff with the stem through it.
struct UnplacedHead {
  Box box;
  Stroke stem;
};
std::optional<UnplacedHead> unplaced_head_on_stem(const PagePass& pass, std::size_t i, float s) {
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& head = pass.symbols[i];
  const auto b = box_of(pass, head);
  if (head.symbol.kind != SymbolKind::Head || head.staff || !b) return std::nullopt;
  const auto stem = stem_through(pass, *b, s);
  if (!stem) return std::nullopt;
  return UnplacedHead{*b, *stem};
}

}  // namespace

std::optional<StaffChange> staff_from_stemmed_head(const PagePass& pass, std::size_t i, float s) {
  const auto head = unplaced_head_on_stem(pass, i, s);
  if (!head) return std::nullopt;
  const auto& [b, stem] = *head;
  for (const PageSymbol& other : pass.symbols) {
    if (other.symbol.kind != SymbolKind::Head || !other.staff || *other.staff >= pass.staves.size()) continue;
    const auto ob = box_of(pass, other);
    if (!ob || !on_stem(*ob, stem, s)) continue;
    const StaffLines& staff = pass.staves[*other.staff];
    if (staff_band_distance(staff, b.y) <= 8.2f * staff.space) return StaffChange{i, other.staff};
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<StaffChange> staff_from_lost_head(const PagePass& pass, std::size_t i, float s) {
  const auto head = unplaced_head_on_stem(pass, i, s);
  if (!head) return std::nullopt;
  for (const PageSymbol& other : pass.symbols) {
    if (other.symbol.kind != SymbolKind::LostHead) continue;
    const auto ob = box_of(pass, other);
    if (!ob || !on_stem(*ob, head->stem, s)) continue;
    if (other.staff) return StaffChange{i, other.staff};
    return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The one staff of the heads on a stem: those at its head end or along it
// (two heads drawn over each other on two staves make the stem's heads
// untrusted; MuseScore draws a head two voices of a staff share twice). None
// when they disagree, or no head on it has a staff.
std::optional<std::size_t> staff_of_stem_heads(const PagePass& pass, const Stroke& stem, float head_end, float s) {
  std::vector<std::size_t> on;
  for (std::size_t k = 0; k < pass.symbols.size(); ++k) {
    if (pass.symbols[k].symbol.kind != SymbolKind::Head) continue;
    const auto b = box_of(pass, pass.symbols[k]);
    if (!b || !on_stem(*b, stem, s)) continue;
    if (std::fabs(b->y - head_end) <= 0.6f * s || (stem.lo < b->y && b->y < stem.hi)) on.push_back(k);
  }
  for (std::size_t k : on) {
    const TextGlyph* a = pass.glyph_of(pass.symbols[k]);
    for (std::size_t j = 0; j < pass.symbols.size(); ++j) {
      const PageSymbol& other = pass.symbols[j];
      if (other.symbol.kind != SymbolKind::Head || other.glyph == pass.symbols[k].glyph) continue;
      const TextGlyph* b = pass.glyph_of(other);
      if (b && std::fabs((a->x - b->x) * pass.page_size[0]) <= 0.1f * s &&
          std::fabs((a->y - b->y) * pass.page_size[1]) <= 0.1f * s && other.staff != pass.symbols[k].staff)
        return std::nullopt;
    }
  }
  std::optional<std::size_t> staff;
  for (std::size_t k : on) {
    const auto& hs = pass.symbols[k].staff;
    if (!hs) continue;
    if (staff && *staff != *hs) return std::nullopt;
    staff = hs;
  }
  return staff;
}

}  // namespace

std::optional<StaffChange> flag_staff_from_stem(const PagePass& pass, std::size_t i, float s) {
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& flag = pass.symbols[i];
  if (flag.symbol.kind != SymbolKind::Flag) return std::nullopt;
  const TextGlyph* g = pass.glyph_of(flag);
  if (!g) return std::nullopt;
  const float fx = g->x * pass.page_size[0], fy = g->y * pass.page_size[1];
  const bool up = flag.symbol.up;
  std::optional<Stroke> stem;
  for (const VerticalLine& line : pass.primitives->vertical_lines) {
    const Stroke v = stroke_of(pass, line);
    if (std::fabs(v.x - fx) <= 0.3f * s && v.hi - v.lo > 2 * s && std::fabs(fy - (up ? v.lo : v.hi)) <= 0.6f * s) {
      stem = v;
      break;
    }
  }
  if (!stem) return std::nullopt;
  const std::optional<std::size_t> staff = staff_of_stem_heads(pass, *stem, up ? stem->hi : stem->lo, s);
  if (!staff || flag.staff == staff) return std::nullopt;
  return StaffChange{i, staff};
}

std::optional<StaffChange> slash_staff_from_stem(const PagePass& pass, std::size_t i, float s) {
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& slash = pass.symbols[i];
  if (slash.symbol.kind != SymbolKind::GraceSlash) return std::nullopt;
  const auto b = box_of(pass, slash);
  if (!b) return std::nullopt;
  // The stem the slash crosses: the one whose x its box (widened by 0.3s)
  // spans, its height within the stem's.
  std::optional<Stroke> stem;
  for (const VerticalLine& line : pass.primitives->vertical_lines) {
    const Stroke v = stroke_of(pass, line);
    if (b->x0 - 0.3f * s < v.x && v.x < b->x1 + 0.3f * s && v.lo - 0.5f * s < b->y && b->y < v.hi + 0.5f * s &&
        v.hi - v.lo > s) {
      stem = v;
      break;
    }
  }
  if (!stem) return std::nullopt;
  // A grace note's stem carries its head at the end away from the slash.
  const float head_end = std::fabs(b->y - stem->lo) < std::fabs(b->y - stem->hi) ? stem->hi : stem->lo;
  const std::optional<std::size_t> staff = staff_of_stem_heads(pass, *stem, head_end, s);
  if (!staff || slash.staff == staff) return std::nullopt;
  return StaffChange{i, staff};
}

std::vector<HeadSpan> staff_head_spans(const PagePass& pass) {
  std::vector<HeadSpan> out;
  for (const PageSymbol& p : pass.symbols) {
    if (p.symbol.kind != SymbolKind::Head) continue;
    if (const auto b = box_of(pass, p)) out.push_back({b->x0, b->x1, b->y, p.staff});
  }
  return out;
}

std::optional<StaffChange> staff_from_neighbour_head(const PagePass& pass, std::size_t i,
                                                     std::span<const HeadSpan> heads) {
  if (i >= pass.symbols.size()) return std::nullopt;
  const PageSymbol& p = pass.symbols[i];
  const bool accidental = p.symbol.kind == SymbolKind::Accidental;
  if (!accidental && p.symbol.kind != SymbolKind::Dot) return std::nullopt;
  const auto b = box_of(pass, p);
  if (!b) return std::nullopt;
  const std::size_t unit_staff = p.staff.value_or(0);
  if (unit_staff >= pass.staves.size()) return std::nullopt;
  const float s = pass.staves[unit_staff].space;
  const HeadSpan* best = nullptr;
  float best_gap = 0;
  for (const HeadSpan& head : heads) {
    if (!(std::fabs(head.y - b->y) < 0.6f * s)) continue;
    const float gap = accidental ? head.x0 - b->x1 : b->x0 - head.x1;
    if (!(gap > -0.2f * s && gap < (accidental ? 3.0f : 2.5f) * s)) continue;
    const float nearness = std::min(std::fabs(head.x0 - b->x1), std::fabs(b->x0 - head.x1));
    if (!best || nearness < best_gap) best = &head, best_gap = nearness;
  }
  if (!best) return std::nullopt;
  if (best->staff) {
    if (p.staff == best->staff) return std::nullopt;
    return StaffChange{i, best->staff};
  }
  if (p.staff) return StaffChange{i, std::nullopt};
  return std::nullopt;
}

std::optional<StaffChange> staff_from_voice_heads(const PagePass& pass, std::size_t i,
                                                  std::span<const HeadSpan> heads) {
  if (i >= pass.symbols.size()) return std::nullopt;
  const PageSymbol& p = pass.symbols[i];
  if (p.symbol.kind != SymbolKind::Rest || !p.staff || *p.staff >= pass.staves.size()) return std::nullopt;
  const auto b = box_of(pass, p);
  if (!b) return std::nullopt;
  const StaffLines& own = pass.staves[*p.staff];
  const float s = own.space, cx = (b->x0 + b->x1) / 2;
  const bool below = b->y > own.bottom + 3 * s;
  if (!below && !(b->y < own.top - 3 * s)) return std::nullopt;
  const HeadSpan* best = nullptr;
  for (const HeadSpan& head : heads)
    if (head.x1 > cx - 4 * s && head.x0 < cx + 4 * s && (!best || std::fabs(head.y - b->y) < std::fabs(best->y - b->y)))
      best = &head;
  if (!best || !best->staff || best->staff == p.staff || *best->staff >= pass.staves.size() ||
      !(std::fabs(best->y - b->y) < 3 * s))
    return std::nullopt;
  const StaffLines& other = pass.staves[*best->staff];
  if (below ? !(other.top > own.bottom) : !(other.bottom < own.top)) return std::nullopt;
  return StaffChange{i, best->staff};
}

}  // namespace tolvarine::score_reader
