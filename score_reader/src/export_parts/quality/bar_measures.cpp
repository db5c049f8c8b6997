/*
 * Gathers the measures and notes that a bar is compared with. Bars come from the same staff, from
 * the other staves of its system or from its staff group, and they are handed on as pointers into
 * the page, which must therefore outlive the lists. The note orderings return indexes and leave
 * the notes where they are. A separate table tells which articulation words are accepted for each
 * engraver.
 */
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "export_parts/bar_overlap.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

// The bar itself is in the list when it belongs to the page.
BarList same_staff_bars(const PageNotation& page, const Measure& bar) {
  BarList out;
  for (const Measure& m : page.measures)
    if (m.staff == bar.staff) out.push_back(&m);
  return out;
}

BarList aligned_bars_in_system(const PageNotation& page, const Measure& bar, std::uint64_t system) {
  BarList out;
  for (const Measure& m : page.measures)
    if (m.staff != bar.staff && m.staff < page.staves.size() && page.staves[m.staff].system == system &&
        overlaps_half_wider(m, bar))
      out.push_back(&m);
  return out;
}

// Bars without music are skipped, so the widths do not line up by index with the bars passed in.
std::vector<float> read_bar_widths(const BarList& bars) {
  std::vector<float> out;
  for (const Measure* m : bars)
    if (m->music) out.push_back(bar_width(*m));
  return out;
}

// Distance is taken between left edges. The sort is stable, so bars equally far away on either
// side keep their given order.
BarList sort_nearest_first(BarList bars, const Measure& bar) {
  base::sort_stable(bars.begin(), bars.end(), [&](const Measure* a, const Measure* b) {
    return std::fabs(a->x0 - bar.x0) < std::fabs(b->x0 - bar.x0);
  });
  return bars;
}

// Each call resumes where the last one stopped, the place being kept in group_, staff_ and
// in_group_. It yields one measure at most for a staff in a group, and nullptr once the groups are
// used up.
const Written* GroupPartners::next() {
  const auto& groups = page_.groups;
  // Leaving a group clears in_group_, so that staff_ starts afresh at the next group that holds
  // the bar.
  for (; group_ < groups.size(); ++group_, in_group_ = false) {
    const Range& g = groups[group_];
    if (bar_.staff < g.start || bar_.staff >= g.end) continue;
    if (!in_group_) {
      staff_ = g.start;
      in_group_ = true;
    }
    while (staff_ < g.end) {
      // The staff is stepped over before its measures are searched; otherwise the next call would
      // return the same partner again.
      const std::uint64_t s = staff_++;
      if (s == bar_.staff) continue;
      for (const Measure& m : page_.measures)
        if (m.staff == s && overlaps_half_of(bar_, m) && m.music && m.music->written.key && m.music->written.meter)
          return &m.music->written;
    }
  }
  return nullptr;
}

namespace {

// Notes at the same onset are ordered by `then`; those equal in both keep their input order.
template <class Less>
std::vector<std::size_t> order_notes(std::span<const NoteEvent> notes, Less then) {
  std::vector<std::size_t> order(notes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  base::sort_stable(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (const int c = compare_frac(notes[a].onset, notes[b].onset)) return c < 0;
    return then(notes[a], notes[b]);
  });
  return order;
}

}  // namespace

std::vector<std::size_t> order_notes_by_onset_and_pitch(std::span<const NoteEvent> notes) {
  return order_notes(notes, [](const NoteEvent& a, const NoteEvent& b) { return a.midi < b.midi; });
}

// A quarter and a half note at the same onset come out as half, then quarter.
std::vector<std::size_t> order_notes_by_onset_longest_first(std::span<const NoteEvent> notes) {
  return order_notes(notes, [](const NoteEvent& a, const NoteEvent& b) { return compare_frac(a.dur, b.dur) > 0; });
}

// Capella and Other leave the list empty, so no word is allowed for them. "accent", for example,
// passes for Finale but not for Sibelius.
bool articulation_allowed(Engraver engraver, std::string_view word) {
  using Words = std::span<const std::string_view>;
  static constexpr std::array<std::string_view, 6> full = {"accent",  "tenuto",   "marcato",
                                                           "fermata", "staccato", "staccatissimo"};
  static constexpr std::array<std::string_view, 4> finale = {"accent", "tenuto", "fermata", "staccato"};
  static constexpr std::array<std::string_view, 2> sibelius = {"tenuto", "marcato"};
  static constexpr std::array<std::string_view, 4> lilypond = {"tenuto", "marcato", "staccato", "staccatissimo"};
  Words words;
  switch (engraver) {
    case Engraver::MuseScore:
    case Engraver::Dorico: words = full; break;
    case Engraver::Finale: words = finale; break;
    case Engraver::Sibelius: words = sibelius; break;
    case Engraver::LilyPond: words = lilypond; break;
    case Engraver::Capella:
    case Engraver::Other: break;
  }
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace tolvarine::score_reader
