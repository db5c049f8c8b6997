/*
 * Turns the hairpins of the pages into wedge spans that carry staff, onset and pitch at both ends.
 * A hairpin without a start, a stop, music in both bars or a note to end on is dropped silently,
 * so the result can be shorter than the input. Both ends lie on one page, and spans keep page
 * order, then hairpin order.
 */
#include "tolvarine/score_reader/musicxml/hairpins.hpp"

namespace tolvarine::score_reader::musicxml {

namespace {

// Null for an index past the page or a measure without music; otherwise the pointer is into the
// page and lives no longer than it.
const MeasureMusic* read_music(const PageNotation& page, std::uint64_t measure) {
  if (measure >= page.measures.size() || !page.measures[measure].music) return nullptr;
  return &*page.measures[measure].music;
}

}  // namespace

std::vector<WedgeSpan> collect_wedges(std::span<const PageNotation> pages) {
  std::vector<WedgeSpan> spans;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    if (page.slur_engraver != Engraver::MuseScore && page.slur_engraver != Engraver::Dorico) continue;
    for (const Hairpin& h : page.hairpins) {
      if (!h.start) continue;
      std::optional<Stop> stop = h.stop;
      // Borrows the stop of the joined hairpin, one step only: a chain of joins is not followed.
      if (!stop && h.joined && *h.joined < page.hairpins.size()) stop = page.hairpins[*h.joined].stop;
      if (!stop) continue;
      const MeasureMusic* start_bar = read_music(page, h.start->measure);
      const MeasureMusic* stop_bar = read_music(page, stop->measure);
      if (!start_bar || !stop_bar || h.start->note >= start_bar->notes.size()) continue;

      const NoteEvent* stop_note = nullptr;
      bool at_end = false;
      // A stop inside the bar needs a note whose onset has the same numerator and denominator. One
      // at or past the bar's length takes the bar's first note instead and is marked at_end.
      if (compare_frac(stop->onset, stop_bar->length) < 0) {
        for (const NoteEvent& n : stop_bar->notes)
          if (n.onset.num == stop->onset.num && n.onset.den == stop->onset.den) {
            stop_note = &n;
            break;
          }
      } else if (!stop_bar->notes.empty()) {
        stop_note = &stop_bar->notes.front();
        at_end = true;
      }
      if (!stop_note) continue;

      const NoteEvent& start_note = start_bar->notes[h.start->note];
      const Measure& a = page.measures[h.start->measure];
      const Measure& b = page.measures[stop->measure];
      const bool above = h.staff < page.staves.size() && page.staves[h.staff].top > h.y;
      spans.push_back({.start_page = p,
                       .start_staff = a.staff,
                       .start_onset = start_note.onset,
                       .start_x = a.x0,
                       .start_midi = start_note.midi,
                       .stop_page = p,
                       .stop_staff = b.staff,
                       .stop_onset = stop_note->onset,
                       .stop_x = b.x0,
                       .stop_midi = stop_note->midi,
                       .kind = static_cast<std::uint8_t>(h.wedge),
                       .at_end = at_end,
                       .above = above});
    }
  }
  return spans;
}

}  // namespace tolvarine::score_reader::musicxml
