/*
 * Resolves a point on a page to a staff, a measure, its bar and, where possible, an accidental or
 * a note head. Each stage narrows the next: the nearest staff, a measure of that staff holding x,
 * then the measure's entry in the bar table; if one fails there is no hit. Symbol boxes are tried
 * before heads, so a point inside a symbol's box never picks a closer head by distance. Horizontal
 * differences are multiplied by the context's x scale to make them comparable with vertical ones.
 */
#include "tolvarine/score_reader/bars/hit_test.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr std::uint32_t kBlackNoteHead = 0xE0A4;

struct Candidate {
  HeadHit kind = HeadHit::Other;
  std::size_t index = 0;
  PagePoint at;
};

std::vector<Candidate> head_candidates(const Measure& m) {
  std::vector<Candidate> out;
  // The partial reading stands in when there is no full one; with neither, only the left-out
  // points remain as candidates.
  const MeasureMusic* music = m.music ? &*m.music : (m.partial ? &*m.partial : nullptr);
  if (music) {
    for (std::size_t k = 0; k < music->heads.size(); ++k) out.push_back({HeadHit::Read, k, music->heads[k]});
    // Grace and left-out heads carry index 0 as a filler; the index points into the heads only for
    // the kind Read.
    for (const Grace& g : music->graces) out.push_back({HeadHit::Other, 0, g.head});
  }
  for (const PagePoint& p : m.left_out) out.push_back({HeadHit::Other, 0, p});
  return out;
}

}  // namespace

std::optional<NoteHit> hit_test_note(const BarTable& table, const HitContext& context, std::size_t page_index, float x,
                                     float y) {
  const PageNotation& page = context.page;
  const float xs = context.x_scale;
  auto distance = [&](PagePoint a, float bx, float by) { return std::hypot((a.x - bx) * xs, a.y - by); };

  std::optional<std::size_t> staff;
  float staff_distance = 0;
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const Staff& s = page.staves[i];
    const float d = std::max({y - s.bottom, s.top - y, 0.0f});
    // A staff from 100 to 140 is reachable for y from 40 to 200. The negated test also drops a
    // staff whose distance is NaN.
    if (!(d <= 1.5f * (s.bottom - s.top))) continue;
    if (!staff || d < staff_distance) {
      staff = i;
      staff_distance = d;
    }
  }
  if (!staff) return std::nullopt;
  const float space = (page.staves[*staff].bottom - page.staves[*staff].top) / 4;

  std::optional<std::size_t> measure;
  // Both edges count as inside, so an x on a shared barline goes to the measure listed first.
  for (std::size_t i = 0; i < page.measures.size() && !measure; ++i) {
    const Measure& m = page.measures[i];
    if (m.staff == *staff && m.x0 <= x && x <= m.x1) measure = i;
  }
  if (!measure) return std::nullopt;
  const auto entry = std::find_if(table.entries.begin(), table.entries.end(),
                                  [&](const BarEntry& e) { return e.page == page_index && e.measure == *measure; });
  // A measure can lack an entry, as the leading empty ones that number_bars drops do.
  if (entry == table.entries.end()) return std::nullopt;

  const Measure& m = page.measures[*measure];
  const std::vector<Candidate> heads = head_candidates(m);
  NoteHit hit;
  hit.page = page_index;
  hit.measure = *measure;
  hit.staff = *staff;
  hit.bar = entry->bar;
  auto near_mark = [&](PagePoint head) {
    return std::any_of(context.marked_points.begin(), context.marked_points.end(),
                       [&](PagePoint p) { return distance(head, p.x, p.y) < 0.5f * space; });
  };
  auto take_head = [&](const Candidate& c) {
    hit.head = c.kind;
    hit.head_index = c.index;
    hit.has_head = true;
    hit.x = c.at.x;
    hit.y = c.at.y;
    hit.near_mark = near_mark(c.at);
  };

  const SymbolBox* symbol = nullptr;
  float symbol_distance = 0;
  const float margin_y = 0.3f * space;
  // Dividing by the scale keeps the margin equal in both directions: with a space of 10 and a
  // scale of 2 it is 3 in y and 1.5 in x.
  const float margin_x = 0.3f * space / xs;
  for (const SymbolBox& b : context.symbols) {
    if (b.staff != *staff || !(m.x0 <= b.anchor_x && b.anchor_x <= m.x1)) continue;
    if (!(b.x0 - margin_x <= x && x <= b.x1 + margin_x && b.y0 - margin_y <= y && y <= b.y1 + margin_y)) continue;
    const float d = distance({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}, x, y);
    if (!symbol || d < symbol_distance) {
      symbol = &b;
      symbol_distance = d;
    }
  }
  if (symbol) {
    const Candidate* head = nullptr;
    // The symbol's head is the leftmost one right of the box's left edge, under half a space from
    // the anchor's height and under three spaces past the box's right edge.
    for (const Candidate& c : heads) {
      if (!(std::fabs(c.at.y - symbol->anchor_y) < 0.5f * space && c.at.x > symbol->x0 &&
            (c.at.x - symbol->x1) * xs < 3 * space))
        continue;
      if (!head || c.at.x < head->at.x) head = &c;
    }
    hit.box = {symbol->x0, symbol->y0, symbol->x1, symbol->y1};
    hit.accidental = symbol->kind;
    if (head) take_head(*head);
    else hit.head = HeadHit::Other;
    return hit;
  }

  const Candidate* head = nullptr;
  float head_distance = 0;
  for (const Candidate& c : heads) {
    const float d = distance(c.at, x, y);
    if (!(d < space)) continue;
    if (!head || d < head_distance) {
      head = &c;
      head_distance = d;
    }
  }
  hit.has_head = true;
  if (!head) return hit;
  take_head(*head);
  // Sizes in staff spaces, used when the glyph has no data: with a space of 10 and a scale of 1
  // the box reaches 6 sideways and 5 up and down.
  float width = 1.2f, height = 1.0f;
  if (const auto glyph = smufl_glyph_data(kBlackNoteHead)) {
    width = (*glyph)[2] - (*glyph)[0];
    height = (*glyph)[3] - (*glyph)[1];
  }
  const float half_w = space * width / xs / 2;
  const float half_h = height * space / 2;
  hit.box = {hit.x - half_w, hit.y - half_h, hit.x + half_w, hit.y + half_h};
  return hit;
}

}  // namespace tolvarine::score_reader
