/*
 * Turns the settled part table into measures with voices and marks. gather_cell_marks first moves
 * the marks of the pages to cells and notes; write_cells then walks the parts bar by bar, takes
 * one cell's marks through note_marks_of_cell and hands them with the notes to write_bar. The
 * frame around the voices comes from measure_frame, and a withheld cell skips the writer and
 * becomes a rest. Failures are collected in `problems` and `unusable` while the walk goes on, so
 * one call reports the failures of many cells.
 */
#include "export_parts/builder/cell_writing.hpp"

#include <cstdlib>

#include "export_parts/builder/measures.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/voice_separation.hpp"
#include "tolvarine/score_reader/musicxml/agreement.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

// The slur end as a note of the prepared page: the anchor's measure found
// by its staff and exact left edge, and the first note with its onset and pitch.
std::optional<musicxml::SlurNote> slur_note(std::span<const PageNotation> pages, const NoteAnchor& anchor) {
  if (anchor.page >= pages.size()) return std::nullopt;
  const std::vector<Measure>& measures = pages[anchor.page].measures;
  for (std::size_t m = 0; m < measures.size(); ++m) {
    // The edge is compared exactly, so an anchor must carry the measure's own x0 unchanged. A
    // recomputed value that differs in the last bit finds nothing, and the slur is dropped.
    if (measures[m].staff != anchor.staff || measures[m].x0 != anchor.x0) continue;
    if (!measures[m].music) return std::nullopt;
    const std::vector<NoteEvent>& notes = measures[m].music->notes;
    for (std::size_t n = 0; n < notes.size(); ++n)
      if (notes[n].onset == anchor.onset && notes[n].midi == anchor.midi)
        return musicxml::SlurNote{anchor.page, NoteRef{m, n}};
    return std::nullopt;
  }
  return std::nullopt;
}

// The pointer refers into `marks` and is valid only as long as that map is; null means the cell
// has no entry.
template <typename T>
const std::map<std::size_t, std::vector<T>>* marks_of(const CellNoteMarks<T>& marks, PartCell cell) {
  const auto found = marks.find(cell);
  return found == marks.end() ? nullptr : &found->second;
}

// Keeps "no entry for this cell" apart from an empty map: the first gives nullopt, so the field in
// NoteMarks stays unset.
template <typename T, typename Out, typename Convert>
std::optional<std::map<std::uint64_t, Out>> converted(const CellNoteMarks<T>& marks, PartCell cell, Convert convert) {
  const auto* notes = marks_of(marks, cell);
  if (!notes) return std::nullopt;
  std::map<std::uint64_t, Out> out;
  for (const auto& [note, list] : *notes) out.emplace(note, convert(list));
  return out;
}

// The one mark every reading of a note agrees on, by note; none when no note keeps one.
template <typename T>
std::optional<std::map<std::uint64_t, T>> agreed(const std::map<std::uint64_t, std::vector<T>>& candidates) {
  std::map<std::uint64_t, T> out;
  for (auto& [note, mark] : musicxml::agreed_marks(candidates)) out.emplace(note, std::move(mark));
  if (out.empty()) return std::nullopt;
  return out;
}

// The numbers are the form in which LyricMark takes the syllabic, so they must not follow a
// reordering of the enum. The last return is reached only by a value outside the four cases.
std::uint8_t syllabic_code(Syllabic s) {
  switch (s) {
    case Syllabic::Single: return 0;
    case Syllabic::Begin: return 1;
    case Syllabic::Middle: return 2;
    case Syllabic::End: return 3;
  }
  return 0;
}

std::uint8_t technical_kind(FingeringCategory c) {
  switch (c) {
    case FingeringCategory::LeftHand: return 0;
    case FingeringCategory::RightHand: return 1;
    case FingeringCategory::StringNumber: return 2;
  }
  return 0;
}

}  // namespace

// Works in two steps: both ends are found as notes on the pages, then number_slurs asks `locate`
// where such a note stands in the part table.
musicxml::SlurMarks attach_slurs(std::span<const SlurItem> slurs, const AnnotationContext& context,
                                 std::span<const PageNotation> pages) {
  std::vector<musicxml::SlurCandidate> candidates;
  candidates.reserve(slurs.size());
  for (const SlurItem& slur : slurs) {
    const auto from = slur_note(pages, slur.from);
    const auto to = slur_note(pages, slur.to);
    // A slur with one end not found is left out whole, so no half-open slur reaches the numbering.
    if (from && to) candidates.push_back({*from, *to, slur.above});
  }
  // Indexes pages, measures and notes without checks. This holds because the ends come from
  // slur_note, which returns a note only after finding its page, measure and music in the same
  // `pages`.
  const musicxml::SlurLocator locate = [&](const musicxml::SlurNote& end) -> std::optional<musicxml::LocatedEnd> {
    const Measure& m = pages[end.page].measures[end.note.measure];
    const NoteEvent& note = m.music->notes[end.note.note];
    const auto at = find_part_note(context, NoteAnchor{end.page, m.staff, m.x0, note.onset, note.midi});
    if (!at) return std::nullopt;
    return musicxml::LocatedEnd{at->part, at->bar, at->note, at->onset};
  };
  return musicxml::number_slurs(candidates, locate);
}

CellMarks gather_cell_marks(std::span<const PageNotation> pages, const PartMarkLists& lists,
                            const AnnotationContext& context, bool with_fingerings) {
  CellMarks out;
  // Left empty otherwise, so note_marks_of_cell finds no cell in it and leaves `technical` unset.
  if (with_fingerings) out.fingerings = place_part_fingerings(pages, context.tables, context.withheld);
  out.slurs = attach_slurs(lists.slurs, context, pages);
  out.lyrics = attach_lyrics(lists.lyrics, context);
  out.articulations = attach_articulations(lists.articulations, context);
  out.dynamics = attach_dynamics(lists.dynamics, context);
  out.chords = attach_chords(lists.chord_symbols, context);
  out.wedges = place_wedges(lists.wedges, context);
  return out;
}

musicxml::NoteMarks note_marks_of_cell(const CellMarks& marks, PartCell cell) {
  musicxml::NoteMarks out;
  if (const auto found = marks.fingerings.by_cell.find(cell); found != marks.fingerings.by_cell.end()) {
    std::map<std::uint64_t, std::vector<musicxml::TechnicalMark>> technical;
    for (const auto& [note, list] : found->second)
      for (const auto& [category, text] : list) technical[note].push_back({technical_kind(category), text});
    out.technical = std::move(technical);
  }
  // Slurs are keyed by BarPosition and not by PartCell, with the part as the row, so the cell has
  // to be rebuilt as that key.
  if (const auto found = marks.slurs.find(musicxml::BarPosition{cell.first, cell.second}); found != marks.slurs.end())
    out.slurs = found->second;
  out.lyrics = converted<SyllableMark, std::vector<musicxml::LyricMark>>(
      marks.lyrics, cell, [](const std::vector<SyllableMark>& list) {
        std::vector<musicxml::LyricMark> lyrics;
        for (const SyllableMark& s : list) lyrics.push_back({s.text, s.extend, syllabic_code(s.syllabic), s.verse});
        return lyrics;
      });
  out.articulations = converted<std::string, std::vector<std::string>>(
      marks.articulations, cell, [](const std::vector<std::string>& list) { return list; });
  out.wedges = converted<WedgeMark, std::vector<WedgeMark>>(marks.wedges.note_marks, cell,
                                                            [](const std::vector<WedgeMark>& list) { return list; });
  // Two readings "p" and "f" for one note cancel out and the note gets no dynamic. If no note
  // keeps one, the field stays unset.
  if (const auto* dynamics = marks_of(marks.dynamics, cell)) out.dynamics = agreed(*dynamics);
  if (const auto* chords = marks_of(marks.chords, cell)) {
    // Each item is reduced to its chord before the comparison, so that readings agree or differ by
    // the chord alone and not by the other data of the item.
    std::map<std::uint64_t, std::vector<ChordRead>> reads;
    for (const auto& [note, list] : *chords)
      for (const ChordItem& item : list) reads[note].push_back(item.chord);
    out.chords = agreed(reads);
  }
  return out;
}

ProblemKind problem_of_bar(const musicxml::BarContentError& error) {
  switch (error.kind) {
    case musicxml::BarContentError::UnwritableLength: return ProblemKind::unwritable(error.length);
    case musicxml::BarContentError::VoiceOverlap: return ProblemKind::plain(Tag::VoiceDoesNotFit);
    case musicxml::BarContentError::TiedPiecesDoNotFit: return ProblemKind::plain(Tag::TieUnmatched);
    case musicxml::BarContentError::TupletIncomplete: return ProblemKind::plain(Tag::TupletIncomplete);
  }
  return ProblemKind::plain(Tag::VoiceDoesNotFit);
}

Result<WrittenBar, musicxml::BarContentError> write_bar(const MeasureMusic& music, const std::vector<bool>& tie_out,
                                                        bool no_tie_in, const musicxml::NoteMarks& marks,
                                                        bool lenient) {
  auto first = musicxml::build_bar_content(music, tie_out, no_tie_in, marks);
  if (first) return WrittenBar{std::move(*first), false};
  // Only overlapping voices can be cured by moving notes; other failures, and any failure in the
  // strict build, are returned at once.
  if (!lenient || first.error().kind != musicxml::BarContentError::VoiceOverlap) return tl::unexpected(first.error());
  // The work is done on a copy because `music` belongs to the caller. `tie_out` and `marks` are
  // reused for the second write and address notes by position, so the separation must keep the
  // order and number of the notes.
  MeasureMusic separated = music;
  separate_voices(separated.notes, separated.held);
  auto second = musicxml::build_bar_content(separated, tie_out, no_tie_in, marks);
  // The first error is returned because it describes the bar as it was read, not the rearranged
  // copy.
  if (!second) return tl::unexpected(first.error());
  return WrittenBar{std::move(*second), true};
}

std::vector<std::vector<PartMeasure>> write_cells(const CellWriteInput& in, std::vector<PartProblem>& problems,
                                                  std::set<PartCell>& unusable, std::set<PartCell>& adjusted) {
  const PassOutcome& outcome = in.outcome;
  std::vector<std::vector<PartMeasure>> parts(in.tables.cells.size());
  for (std::size_t p = 0; p < in.tables.cells.size(); ++p) {
    for (std::size_t b = 0; b < in.tables.cells[p].size(); ++b) {
      const PartCell cell{p, b};
      if (outcome.withheld.contains(cell)) {
        parts[p].push_back(withheld_measure(outcome, in.tables, p, b));
        continue;
      }
      const RowBar& source = in.tables.cells[p][b];
      if (!source.measure->music) std::abort();  // checked to read
      // Copied so that the length can be replaced by the fill target without changing the measure
      // of the page, which a later pass may read again.
      MeasureMusic music = *source.measure->music;
      if (const auto target = outcome.lengths.fill_target.find(cell); target != outcome.lengths.fill_target.end())
        music.length = target->second;
      std::vector<bool> tie_out;
      if (const auto starts = outcome.ties.starts.find(cell); starts != outcome.ties.starts.end()) {
        tie_out = starts->second.notes;
        // The writer takes one list of flags, the notes first and the held notes after them. With
        // 3 notes, note flags {true} and held flags {true, false}, the result is {true, false,
        // false, true, false}; without the resize the held flags would fall on notes 1 and 2.
        tie_out.resize(music.notes.size(), false);
        tie_out.insert(tie_out.end(), starts->second.held.begin(), starts->second.held.end());
      }
      // A tie into the bar is not written when the bar before is a rest or
      // its ties were dropped, nor into the first bar, which has no bar before it.
      const bool no_tie_in = in.lenient &&
                             (b == 0 || outcome.withheld.contains({p, b - 1}) || outcome.ties.dropped.contains(cell));
      auto written = write_bar(music, tie_out, no_tie_in, note_marks_of_cell(in.marks, cell), in.lenient);
      if (!written) {
        problems.push_back({source.page, source.staff, source.measure->x0, problem_of_bar(written.error())});
        unusable.insert(cell);
        // A failed cell adds no measure, so the row becomes shorter and its positions no longer
        // match bar indices. Check `unusable` before indexing the result by bar.
        continue;
      }
      if (written->separated) adjusted.insert(cell);
      PartMeasure measure = measure_frame(outcome, in.tables, p, b);
      measure.voices = std::move(written->voices);
      if (const auto wedges = in.marks.wedges.bar_end.find(cell); wedges != in.marks.wedges.bar_end.end())
        measure.bar_end_wedges = wedges->second;
      parts[p].push_back(std::move(measure));
    }
  }
  return parts;
}

}  // namespace tolvarine::score_reader
