#pragma once
// The marks a reading keeps on the page pointing at notes (slurs, lyrics,
// articulations, dynamics, chord symbols, hairpins), gathered into
// score-wide lists and then moved to the cell and note of the part table
// they belong to, for the bar writer to write at their notes.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "export_parts/builder/rows.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::score_reader {

// What the annotation steps read of the builder: the cell index and table,
// and the cells whose notes take no marks.
struct AnnotationContext {
  const PartTables& tables;
  const std::set<PartCell>& withheld;
  const std::set<PartCell>& unusable;
};

struct PartNote {
  std::size_t part = 0, bar = 0, note = 0;
  Frac onset;
  friend bool operator==(const PartNote&, const PartNote&) = default;
};

// The note an anchor names, when its cell takes marks and exactly one note
// of the cell has that onset and pitch.
std::optional<PartNote> find_part_note(const AnnotationContext& context, const NoteAnchor& anchor);

struct SyllableMark {
  std::string text;
  bool extend = false;
  Syllabic syllabic = Syllabic::Single;
  std::uint8_t verse = 0;
  friend bool operator==(const SyllableMark&, const SyllableMark&) = default;
};

template <typename T>
using CellNoteMarks = std::map<PartCell, std::map<std::size_t, std::vector<T>>>;

CellNoteMarks<SyllableMark> attach_lyrics(std::span<const LyricItem> items, const AnnotationContext& context);
CellNoteMarks<std::string> attach_articulations(std::span<const ArticulationItem> items,
                                                const AnnotationContext& context);
CellNoteMarks<std::string> attach_dynamics(std::span<const DynamicItem> items, const AnnotationContext& context);
CellNoteMarks<ChordItem> attach_chords(std::span<const ChordItem> items, const AnnotationContext& context);

struct PartWedge {
  std::size_t part = 0;
  std::size_t start_bar = 0;
  Frac start_onset;
  std::size_t start_note = 0;
  std::size_t stop_bar = 0;
  Frac stop_onset;  // 1048576/1 when the wedge runs to the end of its bar
  bool stops_at_note = false;
  std::size_t stop_note = 0;
  std::string kind;
  bool above = false;
  bool to_bar_end = false;
};

std::optional<PartWedge> part_wedge(const AnnotationContext& context, const WedgeSpan& span);

// The placement of every span that can be placed, in span order.
std::vector<PartWedge> collect_wedge_placements(std::span<const WedgeSpan> spans, const AnnotationContext& context);

struct PlacedWedges {
  CellNoteMarks<WedgeMark> note_marks;
  std::map<PartCell, std::vector<WedgeMark>> bar_end;
};

// The wedges as marks at their start and stop notes, or at the end of their
// stop bar; a wedge that starts inside an earlier one of its part is dropped.
PlacedWedges place_wedges(std::span<const WedgeSpan> spans, const AnnotationContext& context);

}  // namespace tolvarine::score_reader
