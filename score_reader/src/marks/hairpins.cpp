/*
 * Turns wedge shapes drawn on a page into hairpins placed in the music. read_hairpins reduces both
 * kinds of drawing to a HairpinCandidate, asks hairpin_staff for the staff and for the unit that
 * horizontal tolerances are measured in, and lets place_hairpin find the note it starts at and the
 * place it stops, or the system edge where it is cut. Pieces that run on are joined to the piece
 * on the next system only when the list is complete, because the link is an index into that list.
 */
#include "marks/hairpins.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engraver/habits.hpp"
#include "marks/mark_place.hpp"
#include "voices/next_system_staff.hpp"

namespace tolvarine::score_reader {
namespace {

using frac_ops::less;

// The first bar of staff s for which `holds` is true, by index.
template <class Holds>
std::optional<std::size_t> first_bar(const PageNotation& page, std::size_t s, Holds holds) {
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == s && holds(page.measures[i])) return i;
  return std::nullopt;
}

// Heads and notes are matched by index; this is the number of indices valid in both, should one
// list be shorter.
std::size_t paired(const MeasureMusic& m) { return std::min(m.heads.size(), m.notes.size()); }

// The note the wedge starts at, when its bar is read and a head of it stands
// where the wedge begins.
std::optional<NoteRef> start_note(const PageNotation& page, const HairpinCandidate& c) {
  const float unit = c.unit;
  // The unit of slack on the left overlaps the bar before; where both match, first_bar takes the
  // lower index.
  const auto at = first_bar(page, c.staff, [&](const Measure& m) { return m.x0 - unit <= c.x0 && c.x0 < m.x1; });
  if (!at) return std::nullopt;
  const Measure& m = page.measures[*at];
  const MeasureMusic* music = read_music(m);
  if (!music || music->heads.empty()) return std::nullopt;

  // The candidate's offset moves the search point: x0 0.300, factor 0.5 and unit 0.014 give 0.307,
  // and a head must lie less than 0.0098 from it.
  const float target = c.x0 + c.start_factor * unit;
  std::optional<std::size_t> chosen;
  for (std::size_t h = 0; h < music->heads.size() && h < music->notes.size(); ++h) {
    const float d = std::fabs(music->heads[h].x - target);
    if (d < 0.7f * unit && (!chosen || d < std::fabs(music->heads[*chosen].x - target))) chosen = h;
  }
  if (!chosen) return std::nullopt;
  const Frac o = music->notes[*chosen].onset;
  // The reference goes to the first note listed with the chosen onset, whichever head of the chord
  // was nearest. The loop needs no bound, since the chosen note itself ends it.
  std::size_t k = 0;
  while (!(music->notes[k].onset == o)) ++k;

  if (starts_wedges_before_chords(page.slur_engraver)) {
    // These engravers begin a wedge a fixed distance before its chord.
    std::optional<float> head_x;
    // The heads of a chord can differ in x, so the distance is taken from the one nearest the
    // wedge's start.
    for (std::size_t n = 0; n < paired(*music); ++n) {
      if (!(music->notes[n].onset == o)) continue;
      const float x = music->heads[n].x;
      if (!head_x || std::fabs(x - c.x0) < std::fabs(*head_x - c.x0)) head_x = x;
    }
    // Accepts a wedge that begins 0.63 to 0.70 units left of the head: with unit 0.014, head
    // 0.4000 and start 0.3907 the quotient is about -0.664, well within 0.035 of -0.665.
    if (!head_x || std::fabs((c.x0 - *head_x) / unit + 0.665f) > 0.035f) return std::nullopt;
  }

  // The bar at the same place of every staff votes with its nearest head:
  // a head of another onset nearer the start means the wedge is not this note's.
  std::optional<Frac> nearest_onset;
  float nearest = 0;
  for (const Measure& other : page.measures) {
    const MeasureMusic* om = read_music(other);
    // Onsets are compared only between bars with the same edges and the same length, where an
    // equal onset means the same moment. The wedge's own bar passes this test too, so at least its
    // heads vote.
    if (!om || std::fabs(other.x0 - m.x0) > 0.5f * unit || std::fabs(other.x1 - m.x1) > 0.5f * unit ||
        !(om->length == music->length))
      continue;
    for (std::size_t h = 0; h < paired(*om); ++h) {
      const float d = std::fabs(om->heads[h].x - target);
      if (!nearest_onset || d < nearest) nearest_onset = om->notes[h].onset, nearest = d;
    }
  }
  if (!nearest_onset || !(*nearest_onset == o)) return std::nullopt;
  return note_ref(*at, k);
}

// Where in the music the wedge stops, when its end lies in a read bar that
// the staff goes on after.
std::optional<Stop> stop_place(const PageNotation& page, const HairpinCandidate& c) {
  const float unit = c.unit, x1 = c.x1;
  // The slack on the right admits a wedge that ends just past the barline.
  const auto at = first_bar(page, c.staff, [&](const Measure& m) { return m.x0 < x1 && x1 <= m.x1 + unit; });
  if (!at) return std::nullopt;
  const Measure& m = page.measures[*at];
  const MeasureMusic* music = read_music(m);
  // A wedge ending within a unit of the staff's right edge gets no stop, which lets place_hairpin
  // consider it cut by the system break.
  if (page.staves[c.staff].x1 - x1 < unit || !music) return std::nullopt;
  const auto stop = [&](Frac onset) { return Stop{*at, onset}; };

  // With no head near or after the end, the stop falls on the bar's length, measured to its right
  // barline. Otherwise the loop keeps the earliest onset among the heads that lie no more than 0.3
  // units left of the end.
  Frac onset = music->length;
  float px = m.x1;
  bool found = false;
  for (std::size_t n = 0; n < paired(*music); ++n) {
    const float hx = music->heads[n].x;
    if (hx >= x1 - 0.3f * unit && (!found || less(music->notes[n].onset, onset)))
      onset = music->notes[n].onset, px = hx, found = true;
  }

  const Engraver e = page.slur_engraver;
  if (ends_wedges_near_notes(e)) {
    // These end a wedge a fixed distance before or after the note it reaches.
    const float reach = x1 + (e == Engraver::Sibelius ? 2 : 1) * unit;
    // The latest onset whose head lies within reach, not the head nearest in x.
    std::optional<std::size_t> last;
    for (std::size_t n = 0; n < paired(*music); ++n)
      if (music->heads[n].x <= reach && (!last || !less(music->notes[n].onset, music->notes[*last].onset))) last = n;
    if (!last) return std::nullopt;
    // A signed distance in units, positive when the wedge ends right of the head.
    const float q = (x1 - music->heads[*last].x) / unit;
    const Frac reached = music->notes[*last].onset;
    if (e == Engraver::Dorico) {
      const bool all_left = std::all_of(music->heads.begin(), music->heads.end(),
                                        [&](const PagePoint& h) { return h.x < x1; });
      // Past all heads and at most a unit from the barline, the wedge lasts to the end of the bar.
      // This is asked first because the head test below could otherwise put the stop on the last
      // note.
      if (m.x1 - x1 <= unit && all_left) return stop(music->length);
      if (std::fabs(std::fabs(q) - 0.65f) <= 0.05f) return stop(reached);
      return std::nullopt;
    }
    if (e == Engraver::Sibelius) return q <= 3 ? std::optional(stop(reached)) : std::nullopt;
    if (std::fabs(q - 0.65f) <= 0.05f || std::fabs(q + 0.32f) <= 0.05f) return stop(reached);
    return std::nullopt;
  }
  const float d = px - x1;
  // The end must stand 1.2 to 2 units before the head it stops at. Without such a head only the
  // upper limit holds, so the end may touch the barline or pass it.
  if (d <= 2 * unit && (d >= 1.2f * unit || !found)) return stop(onset);
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::size_t, float>> hairpin_staff(const std::vector<Staff>& staves, float aspect, float x0,
                                                           float x1, float y, float aperture) {
  const auto s = mark_staff(staves, (x0 + x1) / 2, y, 0);
  if (!s) return std::nullopt;
  const Staff& st = staves[*s];
  // A staff from 0.10 to 0.14 has a space of 0.01, and at aspect 1.4 the unit is 0.014. The
  // opening must then be 0.0033 to 0.03 high and the wedge at least 0.021 long.
  const float space = (st.bottom - st.top) / 4, unit = space * aspect;
  const bool opening = space * 0.33f <= aperture && aperture <= space * 3;
  const bool outside = !(st.top <= y && y <= st.bottom) && st.top - 8 * space <= y && y <= st.bottom + 8 * space;
  // The tests are phrased so that a NaN fails them and the wedge is refused.
  if (!opening || !(x1 - x0 >= 1.5f * unit) || !outside) return std::nullopt;
  return std::pair{*s, unit};
}

Hairpin place_hairpin(const PageNotation& page, const HairpinCandidate& c) {
  Hairpin h;
  h.staff = c.staff;
  h.wedge = c.wedge;
  h.x0 = c.x0;
  h.x1 = c.x1;
  h.y = c.y;
  if (c.staff >= page.staves.size()) return h;  // no staff, no music to tie it to

  // Stays at the largest float when no head of the staff is read; then the position in the first
  // bar alone decides whether the wedge comes in.
  float first_head = std::numeric_limits<float>::max();
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < page.measures.size(); ++i) {
    const Measure& m = page.measures[i];
    if (m.staff != c.staff) continue;
    if (!first) first = i;
    if (const MeasureMusic* music = read_music(m))
      for (const PagePoint& p : music->heads) first_head = std::min(first_head, p.x);
  }
  // A narrow end left open shows which side is cut: the right of a diminuendo, which therefore
  // cannot come in, or the left of a crescendo, which therefore cannot run on. A closed wedge may
  // be cut at its wide end, so both are tried for it.
  const bool diminuendo_open = c.shape == static_cast<std::uint8_t>(Wedge::Diminuendo);
  if (!diminuendo_open && first) {
    const float mid = (page.measures[*first].x0 + page.measures[*first].x1) / 2;
    h.comes_in = c.x0 < mid && first_head > c.x0 + c.unit;
  }
  // A wedge that comes in continues an earlier one, so no start note is looked for.
  if (!h.comes_in) h.start = start_note(page, c);
  h.stop = stop_place(page, c);
  if (!h.stop) {
    const bool cut = c.shape == kClosedWedge || diminuendo_open;
    h.runs_on = cut && page.staves[c.staff].x1 - c.x1 < c.unit;
  }
  return h;
}

std::vector<std::size_t> continuation_candidates(const std::vector<Hairpin>& hairpins, std::uint64_t staff,
                                                 const Hairpin& run_on) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < hairpins.size(); ++i)
    if (hairpins[i].comes_in && hairpins[i].staff == staff && hairpins[i].wedge == run_on.wedge) out.push_back(i);
  return out;
}

std::vector<Hairpin> read_hairpins(const PagePrimitives& page, const PageNotation& so_far) {
  std::vector<Hairpin> out;
  if (so_far.staves.empty()) return out;
  const float aspect = page_aspect(page);

  for (const WedgeFigure& w : page.wedges) {
    const FracPoint A = w.end_a, T = w.apex, B = w.end_b;
    const float x0 = std::min({A.x, T.x, B.x}), x1 = std::max({A.x, T.x, B.x});
    const float aperture = std::fabs(A.y - B.y);
    const auto staff = hairpin_staff(so_far.staves, aspect, x0, x1, T.y, aperture);
    if (!staff) continue;
    const float unit = staff->second;
    // The open ends stand one above the other, the tip halfway between them.
    if (std::fabs(A.x - B.x) > 0.3f * unit || std::fabs(T.y - (A.y + B.y) / 2) > 0.25f * aperture) continue;
    const Wedge wedge = A.x <= T.x ? Wedge::Diminuendo : Wedge::Crescendo;
    out.push_back(place_hairpin(so_far, {staff->first, wedge, x0, x1, T.y, unit, kClosedWedge, 0.5f}));
  }

  for (const WedgeLines& l : page.wedge_lines) {
    const FracPoint L1 = l.p[0], L2 = l.p[1], R1 = l.p[2], R2 = l.p[3];
    const float x0 = std::min(L1.x, L2.x), x1 = std::max(R1.x, R2.x);
    const float y = (L1.y + L2.y + R1.y + R2.y) / 4;
    const float left = std::fabs(L1.y - L2.y), right = std::fabs(R1.y - R2.y);
    const float aperture = std::isnan(right) ? left : std::max(left, right);
    const auto staff = hairpin_staff(so_far.staves, aspect, x0, x1, y, aperture);
    if (!staff) continue;
    const float unit = staff->second;
    const Wedge wedge = right <= left ? Wedge::Diminuendo : Wedge::Crescendo;
    // The narrow end counts as closed below a tenth of a staff space; dividing by the aspect turns
    // the unit back into a height.
    const bool closed = std::min(left, right) < 0.1f * (unit / aspect);
    const std::uint8_t shape = closed ? kClosedWedge : static_cast<std::uint8_t>(wedge);
    Hairpin h = place_hairpin(so_far, {staff->first, wedge, x0, x1, y, unit, shape, 0});
    // Two open lines in mid-system are no wedge; at a system's edge they are
    // the piece of one that is cut.
    if (closed || h.comes_in || h.runs_on) out.push_back(std::move(h));
  }

  // From here on the list may not be reordered or shortened, as joined holds positions in it. The
  // count includes h itself, so a join needs a single run-on piece and a single candidate of that
  // wedge; an ambiguous case stays unjoined.
  for (Hairpin& h : out) {
    if (!h.runs_on) continue;
    const auto next = next_system_staff(so_far.staves, h.staff);
    if (!next) continue;
    const auto same = std::count_if(out.begin(), out.end(), [&](const Hairpin& o) {
      return o.runs_on && o.staff == h.staff && o.wedge == h.wedge;
    });
    const auto candidates = continuation_candidates(out, *next, h);
    if (same == 1 && candidates.size() == 1) h.joined = candidates.front();
  }
  return out;
}

}  // namespace tolvarine::score_reader
