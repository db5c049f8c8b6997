/*
 * Moves marks from page readings to the notes of the part table in two stages. The collect
 * functions turn each mark's note reference into an anchor made of page, staff, measure position,
 * onset and pitch, and leave out pages whose engraver is not accepted for that kind of mark. The
 * attach functions and `place_wedges` then look the anchors up through `find_part_note` and file
 * the marks by cell and note index. A mark whose note cannot be resolved at either stage is
 * dropped without an error.
 */
#include "export_parts/builder/annotations.hpp"

#include <algorithm>
#include <cstdlib>

#include "engraver/habits.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"

namespace tolvarine::score_reader {
namespace {

// Gives nothing for an absent reference, an index out of range or a measure that was not read;
// callers take that as "drop this mark". The anchor carries the note's own values instead of its
// indices.
std::optional<NoteAnchor> anchor_of(const PageNotation& page, std::size_t page_index,
                                    const std::optional<NoteRef>& ref) {
  if (!ref || ref->measure >= page.measures.size()) return std::nullopt;
  const Measure& m = page.measures[ref->measure];
  if (!m.music || ref->note >= m.music->notes.size()) return std::nullopt;
  const NoteEvent& note = m.music->notes[ref->note];
  return NoteAnchor{page_index, m.staff, m.x0, note.onset, note.midi};
}

// Items of every page (or of the pages `use` takes) whose note resolves, in page order.
template <typename Item, typename Source, typename Make>
std::vector<Item> collect(std::span<const PageNotation> pages, bool (*use)(Engraver),
                          const std::vector<Source> PageNotation::*field, Make make) {
  std::vector<Item> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A skipped page still counts in p, so the page numbers in the anchors stay indices into
    // `pages`.
    if (!use(pages[p].slur_engraver)) continue;
    for (const Source& source : pages[p].*field)
      if (const auto anchor = anchor_of(pages[p], p, source.note)) make(out, pages[p], source, *anchor);
  }
  return out;
}

// Lets `collect` visit every page for articulations, which are filtered kind by kind instead.
bool any_engraver(Engraver) { return true; }

bool before(Frac a, Frac b) { return compare_frac(a, b) < 0; }

}  // namespace

std::vector<SlurItem> collect_slurs(std::span<const PageNotation> pages) {
  std::vector<SlurItem> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    if (!slurs_and_lyrics_trusted(page.slur_engraver)) continue;
    for (const Slur& slur : page.slurs) {
      const auto from = anchor_of(page, p, slur.from);
      if (!from) continue;
      std::optional<NoteRef> end = slur.to;
      // A slur without an end borrows the end of the piece it is joined to, if that piece has no
      // start of its own and lies on the same side. Only one join is followed: if the next piece
      // has no end either, the slur is dropped. The second piece yields no item itself, as it
      // fails the start test above, so a broken pair gives one slur.
      if (!end && slur.joined && *slur.joined < page.slurs.size()) {
        const Slur& next = page.slurs[*slur.joined];
        if (!next.from && next.above == slur.above) end = next.to;
      }
      if (const auto to = anchor_of(page, p, end)) out.push_back({*from, *to, slur.above});
    }
  }
  return out;
}

std::vector<LyricItem> collect_lyrics(std::span<const PageNotation> pages) {
  return collect<LyricItem>(pages, slurs_and_lyrics_trusted, &PageNotation::lyrics,
                            [](auto& out, const PageNotation&, const Syllable& s, const NoteAnchor& a) {
                              out.push_back({s.text, s.syllabic, s.extend, s.verse, a});
                            });
}

std::vector<ArticulationItem> collect_articulations(std::span<const PageNotation> pages) {
  return collect<ArticulationItem>(
      pages, any_engraver, &PageNotation::articulations,
      [](auto& out, const PageNotation& page, const Articulation& a, const NoteAnchor& anchor) {
        ArticulationItem item{{}, anchor};
        // Kinds not allowed for the page's engraver are left out one at a time, and an item with
        // none left is not kept.
        for (const SharedText& kind : a.kinds)
          if (articulation_allowed(page.slur_engraver, kind.view())) item.kinds.push_back(kind.str());
        if (!item.kinds.empty()) out.push_back(std::move(item));
      });
}

std::vector<DynamicItem> collect_dynamics(std::span<const PageNotation> pages) {
  return collect<DynamicItem>(pages, dynamics_and_chords_trusted, &PageNotation::dynamics,
                              [](auto& out, const PageNotation&, const Dynamic& d, const NoteAnchor& a) {
                                out.push_back({d.text, a});
                              });
}

std::vector<ChordItem> collect_chord_symbols(std::span<const PageNotation> pages) {
  return collect<ChordItem>(pages, dynamics_and_chords_trusted, &PageNotation::chords,
                            [](auto& out, const PageNotation&, const ChordSymbol& c, const NoteAnchor& a) {
                              out.push_back({c.chord, a});
                            });
}

// A hairpin from the note it starts at to the note its stop falls on, or, for
// a stop at the bar line, to the end of the stop bar (its first note names
// the bar). Only pages engraved by MuseScore or Dorico give hairpins, as
// their hairpins are read with their notes; a hairpin broken at a system end
// takes the stop of the piece it is joined to.
std::vector<WedgeSpan> collect_part_wedges(std::span<const PageNotation> pages) {
  std::vector<WedgeSpan> spans;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    if (!metronome_marks_and_hairpins_trusted(page.slur_engraver)) continue;
    for (const Hairpin& h : page.hairpins) {
      const auto start = anchor_of(page, p, h.start);
      std::optional<Stop> stop = h.stop;
      // Only the stop is borrowed, and only over one join. Its measure index is then read against
      // this same page.
      if (!stop && h.joined && *h.joined < page.hairpins.size()) stop = page.hairpins[*h.joined].stop;
      if (!start || !stop || stop->measure >= page.measures.size()) continue;
      const Measure& stop_measure = page.measures[stop->measure];
      if (!stop_measure.music) continue;
      const MeasureMusic& stop_bar = *stop_measure.music;

      const NoteEvent* stop_note = nullptr;
      bool to_bar_end = false;
      // In a bar of length 4/4, a stop at 3/4 needs a note starting at 3/4, and the hairpin is
      // dropped if there is none. A stop at 4/4 or later runs to the bar's end instead.
      if (before(stop->onset, stop_bar.length)) {
        for (const NoteEvent& n : stop_bar.notes)
          if (n.onset.num == stop->onset.num && n.onset.den == stop->onset.den) {
            stop_note = &n;
            break;
          }
      } else if (!stop_bar.notes.empty()) {
        // The first note only identifies the bar, yet it must still resolve in `find_part_note`: a
        // second note with its onset and pitch makes the anchor ambiguous and loses the hairpin. A
        // bar without notes offers no anchor at all.
        stop_note = &stop_bar.notes.front();
        to_bar_end = true;
      }
      if (!stop_note) continue;

      // A hairpin counts as above when its `y` is smaller than the top of its staff; an unknown
      // staff index gives false.
      const bool above = h.staff < page.staves.size() && page.staves[h.staff].top > h.y;
      spans.push_back({*start, NoteAnchor{p, stop_measure.staff, stop_measure.x0, stop_note->onset, stop_note->midi},
                       h.wedge, to_bar_end, above});
    }
  }
  return spans;
}

std::optional<PartNote> find_part_note(const AnnotationContext& context, const NoteAnchor& anchor) {
  const auto found = context.tables.measure_positions.find(MeasureKey{anchor.page, anchor.staff, anchor.x0});
  if (found == context.tables.measure_positions.end()) return std::nullopt;
  const PartCell cell = found->second;
  if (context.withheld.contains(cell) || context.unusable.contains(cell)) return std::nullopt;
  // The cell is dereferenced unchecked, so every position in `measure_positions` must name a cell
  // that exists in the table.
  const Measure& measure = *context.tables.cell(cell.first, cell.second)->measure;
  if (!measure.music) std::abort();  // checked to read
  const std::vector<NoteEvent>& notes = measure.music->notes;
  std::optional<std::size_t> hit;
  // The search goes on after a hit, because only a second match can show that the anchor is
  // ambiguous.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].onset != anchor.onset || notes[i].midi != anchor.midi) continue;
    if (hit) return std::nullopt;  // two notes answer: ambiguous
    hit = i;
  }
  if (!hit) return std::nullopt;
  return PartNote{cell.first, cell.second, *hit, notes[*hit].onset};
}

CellNoteMarks<SyllableMark> attach_lyrics(std::span<const LyricItem> items, const AnnotationContext& context) {
  CellNoteMarks<SyllableMark> out;
  for (const LyricItem& item : items)
    if (const auto at = find_part_note(context, item.anchor))
      out[{at->part, at->bar}][at->note].push_back({item.text, item.extend, item.syllabic, item.verse});
  for (auto& [cell, notes] : out) {
    for (auto& [note, list] : notes) {
      // Counting comes before erasing, so when two syllables claim one verse on a note, both go. A
      // list with verses 2, 1, 1 keeps only verse 2, and a list that loses everything stays in the
      // map, empty.
      std::map<std::uint8_t, std::size_t> per_verse;
      for (const SyllableMark& s : list) ++per_verse[s.verse];
      std::erase_if(list, [&](const SyllableMark& s) { return per_verse[s.verse] > 1; });
      base::sort_stable(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.verse < b.verse; });
    }
  }
  return out;
}

CellNoteMarks<std::string> attach_articulations(std::span<const ArticulationItem> items,
                                                const AnnotationContext& context) {
  CellNoteMarks<std::string> out;
  for (const ArticulationItem& item : items) {
    const auto at = find_part_note(context, item.anchor);
    if (!at) continue;
    auto& list = out[{at->part, at->bar}][at->note];
    for (const std::string& kind : item.kinds)
      if (std::find(list.begin(), list.end(), kind) == list.end()) list.push_back(kind);
  }
  // Sorting makes the order of the kinds independent of the order in which the items arrived.
  for (auto& [cell, notes] : out)
    for (auto& [note, list] : notes) std::sort(list.begin(), list.end());
  return out;
}

// Unlike articulations, repeated texts on one note are all kept, in item order.
CellNoteMarks<std::string> attach_dynamics(std::span<const DynamicItem> items, const AnnotationContext& context) {
  CellNoteMarks<std::string> out;
  for (const DynamicItem& item : items)
    if (const auto at = find_part_note(context, item.anchor)) out[{at->part, at->bar}][at->note].push_back(item.text);
  return out;
}

CellNoteMarks<ChordItem> attach_chords(std::span<const ChordItem> items, const AnnotationContext& context) {
  CellNoteMarks<ChordItem> out;
  for (const ChordItem& item : items)
    if (const auto at = find_part_note(context, item.anchor)) out[{at->part, at->bar}][at->note].push_back(item);
  return out;
}

std::optional<PartWedge> part_wedge(const AnnotationContext& context, const WedgeSpan& span) {
  const auto start = find_part_note(context, span.start);
  const auto stop = find_part_note(context, span.stop);
  if (!start || !stop || start->part != stop->part) return std::nullopt;
  PartWedge w;
  w.part = start->part;
  w.start_bar = start->bar;
  w.start_onset = start->onset;
  w.start_note = start->note;
  w.stop_bar = stop->bar;
  w.stops_at_note = !span.to_bar_end;
  // The large onset stands for the bar's end, so comparisons place it after ordinary onsets
  // without knowing the bar's length.
  w.stop_onset = span.to_bar_end ? Frac{1048576, 1} : stop->onset;
  w.stop_note = stop->note;
  // A wedge must end after it starts. In one bar, 1/2 to 1/2 is rejected, while 3/4 to the bar's
  // end passes.
  if (w.stop_bar < w.start_bar || (w.stop_bar == w.start_bar && !before(w.start_onset, w.stop_onset)))
    return std::nullopt;
  w.kind = span.wedge == Wedge::Crescendo ? "crescendo" : "diminuendo";
  w.above = span.above;
  w.to_bar_end = span.to_bar_end;
  return w;
}

std::vector<PartWedge> collect_wedge_placements(std::span<const WedgeSpan> spans, const AnnotationContext& context) {
  std::vector<PartWedge> wedges;
  for (const WedgeSpan& span : spans)
    if (auto w = part_wedge(context, span)) wedges.push_back(std::move(*w));
  return wedges;
}

PlacedWedges place_wedges(std::span<const WedgeSpan> spans, const AnnotationContext& context) {
  std::vector<PartWedge> wedges = collect_wedge_placements(spans, context);
  // In this order, a part's wedges come by start, so the loop below need compare each one only
  // with the last wedge kept in its part.
  base::sort_stable(wedges.begin(), wedges.end(), [](const PartWedge& a, const PartWedge& b) {
    if (a.part != b.part) return a.part < b.part;
    if (a.start_bar != b.start_bar) return a.start_bar < b.start_bar;
    return before(a.start_onset, b.start_onset);
  });
  PlacedWedges out;
  std::map<std::size_t, std::pair<std::size_t, Frac>> last_stop;
  for (const PartWedge& w : wedges) {
    const auto last = last_stop.find(w.part);
    if (last != last_stop.end()) {
      const auto [bar, onset] = last->second;
      // If the last kept wedge stops in bar 4 at 1/2, one starting there at 1/4 is dropped and one
      // starting at 1/2 is kept. After a wedge that runs to the end of bar 4, the next must start
      // in bar 5 or later. A dropped wedge leaves `last_stop` untouched, so it cannot push out
      // later ones.
      if (w.start_bar < bar || (w.start_bar == bar && before(w.start_onset, onset))) continue;
    }
    last_stop[w.part] = {w.stop_bar, w.stop_onset};
    out.note_marks[{w.part, w.start_bar}][w.start_note].push_back({w.kind, w.above});
    if (w.stops_at_note) {
      // The stop goes ahead of marks already on the note, and a wedge that starts there later is
      // appended behind it, so the old wedge closes before the new one opens.
      auto& marks = out.note_marks[{w.part, w.stop_bar}][w.stop_note];
      marks.insert(marks.begin(), WedgeMark{"stop", w.above});
    } else {
      out.bar_end[{w.part, w.stop_bar}].push_back({"stop", w.above});
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
