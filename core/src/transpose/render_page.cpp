/*
 * Builds the overlay that, laid over a printed page, makes it read in another key. Each bar first
 * goes through redrawn_measure, which either lists its notes with their printed and read positions
 * or refuses the bar; refused bars are recorded as undrawn boxes, unless nothing is printed in
 * them. The results go into one RenderContext, and the drawing steps then add to the same overlay
 * in a fixed order. That order matters: the clean-up looks at whiteouts already made, the staff
 * lines are restored over those collected by then, and the fixes are painted last. A batch
 * function does this for a run of pages.
 */
#include "tolvarine/core/transpose/render_page.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"
#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;

// Tolerance for finding a head again by the coordinates stored in a fix. It is an absolute
// distance, unlike the one in matches(), which grows with the staff space.
constexpr float kSame = 0.0001f;

bool is_power_of_two(std::uint32_t v) { return v != 0 && std::has_single_bit(v); }

// Returns 0 for a plain length, 1 for a dotted one and 2 when the fraction settles neither. 1/4
// gives 0, 3/8 gives 1, 7/16 (double dotted) gives 1, and 5/8 or a triplet's 1/12 gives 2. A zero
// denominator is read as 1.
std::uint8_t dotted_of(sr::Frac dur) {
  const std::uint32_t den = dur.den == 0 ? 1 : dur.den;
  if (!is_power_of_two(den)) return 2;
  switch (dur.num) {
    case 1:
    case 2:
    case 4: return 0;
    case 3:
    case 6:
    case 7: return 1;
    default: return 2;
  }
}

// Two points count as one head: within a quarter space in height and one
// space across.
bool matches(base::Point a, base::Point b, float s, float aspect) {
  // With s = 0.01 and aspect 0.7, heads 0.012 apart across count as 0.0084 and match at equal
  // height.
  return std::fabs(a.y - b.y) < s * 0.25f && std::fabs(a.x - b.x) * aspect < s;
}

bool in_region(base::Point p, const sr::Measure& m, const sr::Staff& staff, float s) {
  return p.x > m.x0 && p.x < m.x1 && p.y > staff.top - 6 * s && p.y < staff.bottom + 6 * s;
}

bool is_sounding_item(const PageItem& item) {
  using K = sr::SymbolKind;
  return item.symbol.kind == K::Head || item.symbol.kind == K::Rest || item.symbol.kind == K::Note;
}

// Whether a printed head, rest or note stands in an empty bar.
bool printed_in_empty_bar(const PageGeometry& g, const sr::Measure& m, const sr::Staff& staff, float s) {
  // An item counts as soon as part of its width falls inside the bar; it must be assigned to the
  // bar's staff and lie within eight spaces of it.
  return std::any_of(g.page_items.begin(), g.page_items.end(), [&](const PageItem& item) {
    return item.staff == m.staff && is_sounding_item(item) && item.x1 > m.x0 && item.x0 < m.x1 &&
           item.y > staff.top - 8 * s && item.y < staff.bottom + 8 * s;
  });
}

// Whether a point is a head, held head, grace or left-out head of another bar.
bool belongs_to_other_measure(const sr::PageNotation& page, std::size_t self, base::Point p, float s, float aspect) {
  for (std::size_t i = 0; i < page.measures.size(); ++i) {
    if (i == self) continue;
    const sr::Measure& m = page.measures[i];
    auto hit = [&](base::Point q) { return matches(p, q, s, aspect); };
    // Left-out heads are tested before the music check, because a bar without readable music can
    // still have them.
    if (std::any_of(m.left_out.begin(), m.left_out.end(), hit)) return true;
    if (!m.music) continue;
    if (std::any_of(m.music->heads.begin(), m.music->heads.end(), hit)) return true;
    if (std::any_of(m.music->held_heads.begin(), m.music->held_heads.end(), hit)) return true;
    for (const sr::Grace& gr : m.music->graces)
      if (hit(gr.head)) return true;
  }
  return false;
}

bool near_other_staff(const sr::PageNotation& page, std::uint64_t self, float y, float s) {
  for (std::size_t i = 0; i < page.staves.size(); ++i)
    if (i != self && y >= page.staves[i].top - s && y <= page.staves[i].bottom + s) return true;
  return false;
}

// Keeps two positions for a head: where the reading has it and where it is printed. They differ
// only for heads a fix moved, where moved.to is the reading's point and moved.from the printed
// one. A head that a fix inserted has no printed counterpart, so on_page stays 0 and its page
// position is not set.
PlacedNote placed_from_head(base::Point head, std::int32_t step, std::uint8_t midi, bool corrected,
                            const PageFixes& fixes) {
  PlacedNote n;
  n.reading_x = head.x;
  n.reading_y = head.y;
  n.step = step;
  n.alter = sr::alter_for_step(step, midi);
  const bool inserted = corrected && std::any_of(fixes.inserted_note_marks.begin(), fixes.inserted_note_marks.end(),
                                                 [&](const InsertedNoteMark& mark) {
                                                   return same_point(mark.head_x, mark.head_y, head.x, head.y, kSame);
                                                 });
  if (inserted) {
    n.on_page = 0;
    return n;
  }
  n.on_page = 1;
  n.page_x = head.x;
  n.page_y = head.y;
  for (const MovedHead& moved : fixes.moved_heads)
    if (same_point(moved.to_x, moved.to_y, head.x, head.y, kSame)) {
      n.page_x = moved.from_x;
      n.page_y = moved.from_y;
      break;
    }
  return n;
}

// The bar pass for measure m: its placed notes and key shift when it can be
// redrawn.
std::optional<RedrawnMeasure> redrawn_measure(const sr::PageNotation& page, const PageGeometry& g,
                                              const PageFixes& fixes, std::size_t m, bool prefer_flats,
                                              std::int8_t semitones) {
  const sr::Measure& measure = page.measures[m];
  // A bar is refused unless it was read in full and its own record holds a key that forms a key
  // signature; no key is carried in from an earlier bar here.
  if (!measure.music || measure.staff >= page.staves.size()) return std::nullopt;
  const sr::MeasureMusic& music = *measure.music;
  if (!music.written.key) return std::nullopt;
  const auto fifths = sr::fifths_from_alters(*music.written.key);
  if (!fifths) return std::nullopt;
  // Notes, steps and heads are paired by index below, so lists of different lengths refuse the
  // bar.
  if (music.notes.size() != music.written.steps.size() || music.notes.size() != music.heads.size() ||
      music.held.size() != music.written.held_steps.size())
    return std::nullopt;
  const sr::Staff& staff = page.staves[measure.staff];
  const float s = staff_space(staff);
  const float aspect = g.aspect;
  const bool corrected = std::find(fixes.fixed_measures.begin(), fixes.fixed_measures.end(), m) !=
                         fixes.fixed_measures.end();

  RedrawnMeasure out;
  out.measure = m;
  out.shift = sr::transpose_key(static_cast<std::int8_t>(*fifths), prefer_flats, semitones);
  for (std::size_t i = 0; i < music.notes.size(); ++i) {
    PlacedNote n = placed_from_head(music.heads[i], music.written.steps[i], music.notes[i].midi, corrected, fixes);
    n.attacked = 1;
    n.dotted = dotted_of(music.notes[i].dur);
    out.notes.push_back(n);
  }
  // Held heads may be fewer than held notes, and a held note without a head is left out. Held
  // notes are marked as not attacked, with 2 for an undetermined dot.
  for (std::size_t i = 0; i < std::min(music.held.size(), music.held_heads.size()); ++i) {
    PlacedNote n = placed_from_head(music.held_heads[i], music.written.held_steps[i], music.held[i].midi, corrected,
                                    fixes);
    n.attacked = 0;
    n.dotted = 2;
    out.notes.push_back(n);
  }
  if (const auto clef = sr::clef_at_measure(page, m)) {
    for (const sr::Grace& grace : music.graces) {
      PlacedNote n;
      // A grace has no written step, so it is counted from its height in half spaces below the top
      // line. With the top line at 0.100, s = 0.010 and a head at 0.115, the quotient is 3 and the
      // step is top_step - 3.
      n.step = clef->top_step - static_cast<std::int32_t>(std::round((grace.head.y - staff.top) / (s * 0.5f)));
      n.alter = sr::alter_for_step(n.step, grace.midi);
      n.page_x = n.reading_x = grace.head.x;
      n.page_y = n.reading_y = grace.head.y;
      n.grace = 1;
      out.notes.push_back(n);
    }
  }

  auto matches_note = [&](base::Point p) {
    return std::any_of(out.notes.begin(), out.notes.end(), [&](const PlacedNote& n) {
      return matches(p, {n.point_x(), n.point_y()}, s, aspect);
    });
  };
  // Heads left out of the reading make the bar unsafe to redraw.
  std::vector<base::Point> left_out;
  for (const base::Point& p : measure.left_out)
    if (!(corrected && !out.notes.empty() && matches_note(p))) left_out.push_back(p);
  // Only left-out heads near this bar refuse it. Those in a corrected bar that now coincide with a
  // listed note were dropped above; the rest are still used below to recognise printed heads.
  for (const base::Point& p : left_out)
    if (in_region(p, measure, staff, s)) return std::nullopt;

  // Printed heads the reading does not list: the added heads of a chord
  // repeat the note to their left, anything else makes the bar unsafe.
  std::vector<PlacedNote> added;
  for (const base::Point& head : g.symbol_positions.heads) {
    if (!in_region(head, measure, staff, s)) continue;
    auto hit = [&](base::Point q) { return matches(head, q, s, aspect); };
    if (matches_note(head) || std::any_of(left_out.begin(), left_out.end(), hit) ||
        std::any_of(fixes.erased_heads.begin(), fixes.erased_heads.end(), hit))
      continue;
    const PlacedNote* reference = nullptr;
    // Picks the closest printed note to the left at the same height, within a quarter space. On
    // equal x the later note in the list wins.
    for (const PlacedNote& n : out.notes)
      if (n.on_page && n.page_x < head.x && std::fabs(n.page_y - head.y) < s * 0.25f &&
          (!reference || n.page_x >= reference->page_x))
        reference = &n;
    // This must come before the test for a missing reference: a head owned by another bar or lying
    // on another staff is skipped and does not refuse this one.
    if (belongs_to_other_measure(page, m, head, s, aspect) || near_other_staff(page, measure.staff, head.y, s))
      continue;
    if (!reference) return std::nullopt;
    PlacedNote n = *reference;
    n.on_page = 1;
    n.page_x = head.x;
    n.page_y = head.y;
    n.reading_x = head.x;
    // The added head takes over the vertical shift a fix gave its reference. With the reference
    // printed at 0.200 and read at 0.205, a head at 0.201 gets a reading height of 0.206.
    n.reading_y = head.y + (reference->reading_y - reference->page_y);
    n.attacked = 0;
    n.grace = 0;
    // Added heads are collected apart until the loop ends, so one never becomes the reference for
    // the next or hides a printed head from the check.
    added.push_back(n);
  }
  out.notes.insert(out.notes.end(), added.begin(), added.end());
  return out;
}

}  // namespace

// Returns an empty overlay for a shift of zero. The context refers to the local overlay, so every
// step below writes into the object that is returned.
TransposedOverlay render_transposed_page(const sr::PageNotation& page, const PageGeometry& geometry, bool prefer_flats,
                                         std::int8_t semitones, const PageFixes& fixes) {
  TransposedOverlay overlay;
  if (semitones == 0) return overlay;
  RenderContext ctx{page, geometry, fixes, overlay, geometry.aspect, {}, {}, {}, {}};
  ctx.aspect = geometry.aspect;

  for (std::size_t m = 0; m < page.measures.size(); ++m) {
    const sr::Measure& measure = page.measures[m];
    if (auto r = redrawn_measure(page, geometry, fixes, m, prefer_flats, semitones)) {
      overlay.drawn_measures.push_back(m);
      ctx.redrawn.push_back(std::move(*r));
      continue;
    }
    if (measure.staff >= page.staves.size()) continue;
    const sr::Staff& staff = page.staves[measure.staff];
    const float s = staff_space(staff);
    // The error is read only when there is no music. A bar read as empty is passed over without a
    // box, unless a head, rest or note is printed in it after all.
    const bool empty = !measure.music && measure.music.error() == sr::Culprit::Empty && measure.left_out.empty();
    if (empty && !printed_in_empty_bar(geometry, measure, staff, s)) continue;
    // The box reaches one space beyond the staff on both sides; clean_page_marks uses it to leave
    // marks over such bars in place.
    overlay.undrawn_bars.push_back({measure.x0, staff.top - s, measure.x1, staff.bottom + s});
  }

  // Heads of all redrawn bars are gathered before the first bar is drawn, so each drawing step
  // gets the complete list.
  for (const RedrawnMeasure& r : ctx.redrawn)
    for (const PlacedNote& n : r.notes) ctx.redrawn_heads.push_back({n.point_x(), n.point_y()});
  ctx.pools.resize(page.staves.size());
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const sr::Staff& staff = page.staves[i];
    const float s = staff_space(staff);
    // Pools are indexed by staff and reach eight spaces beyond it, the same distance
    // restore_staff_lines uses. A segment within reach of two staves goes into both pools.
    for (const sr::PageSegment& seg : geometry.segments)
      if (std::max(seg.y0, seg.y1) >= staff.top - 8 * s && std::min(seg.y0, seg.y1) <= staff.bottom + 8 * s)
        ctx.pools[i].push_back(seg);
  }

  for (const RedrawnMeasure& r : ctx.redrawn) {
    std::vector<TransposedNote> notes;
    notes.reserve(r.notes.size());
    for (const PlacedNote& n : r.notes) {
      // The shift belongs to the bar, so the same printed note can be spelled differently after a
      // key change.
      const sr::SpelledStep moved = sr::transpose_step(r.shift, n.step, n.alter);
      notes.push_back({n, moved.step, moved.alter});
    }
    draw_bar_notes(ctx, r, notes);
  }
  std::vector<sr::PageSegment> removed;
  clean_page_marks(ctx, removed);
  draw_beam_groups(ctx);
  move_curves(ctx);
  redraw_key_signatures(page, geometry, prefer_flats, semitones, ctx.redrawn, overlay);
  redraw_chord_symbols(page, geometry, ctx.redrawn, overlay);
  // Comes after the steps that white out print, since it restores lines only under patches present
  // at this moment. The fixes follow it and bring their own lines.
  restore_staff_lines(ctx, removed);
  paint_patch_marks(ctx);
  return overlay;
}

// Always returns `count` overlays, with out[k] standing for page first + k. Pages past the end or
// not chosen leave an empty overlay, so positions never shift: with six pages, first = 4 and count
// = 3, the third entry is empty.
std::vector<TransposedOverlay> render_transposed_pages(std::span<const sr::PageNotation> pages,
                                                       const std::optional<std::set<std::uint64_t>>& page_set,
                                                       const std::function<PageGeometry(std::size_t)>& geometry_of,
                                                       TranspositionRequest request, std::span<const PageFixes> fixes,
                                                       std::size_t first, std::size_t count) {
  std::vector<TransposedOverlay> out(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t index = first + k;
    if (index >= pages.size() || (page_set && !page_set->contains(index))) continue;
    // Geometry is asked for only when a page is really rendered, and is released before the next
    // page.
    const PageGeometry geometry = geometry_of(index);
    const PageFixes none;
    // The list of fixes may be shorter than the list of pages; a page beyond its end is rendered
    // without fixes.
    out[k] = render_transposed_page(pages[index], geometry, request.prefer_flats, request.semitones,
                                    index < fixes.size() ? fixes[index] : none);
  }
  return out;
}

}  // namespace tolvarine::core::transpose
