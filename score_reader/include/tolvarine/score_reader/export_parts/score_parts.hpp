#pragma once
// The part builder's doors: the reading of every page of a score turned into
// the parts, measures and voices of a MusicXML export, strictly (every
// problem fatal) or leniently (the measures a caller's keep test rejects,
// and the cells that cannot be written, withheld as whole-bar rests), with
// the marks of the pages (slurs, lyrics, articulations, dynamics, chord
// symbols, hairpins) written at their notes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Which measures may be written as read; asked once per cell.
using KeepMeasure = std::function<bool(const MeasureKey&)>;

// Where a note-attached mark sits: page, the note's measure (staff, x0), and
// the note's onset and pitch.
struct NoteAnchor {
  std::size_t page = 0;
  std::size_t staff = 0;
  float x0 = 0;
  Frac onset;
  std::uint8_t midi = 0;
  friend bool operator==(const NoteAnchor&, const NoteAnchor&) = default;
};

struct SlurItem {
  NoteAnchor from, to;
  bool above = false;
};
struct LyricItem {
  std::string text;
  Syllabic syllabic = Syllabic::Single;
  bool extend = false;
  std::uint8_t verse = 0;
  NoteAnchor anchor;
};
struct ArticulationItem {
  std::vector<std::string> kinds;
  NoteAnchor anchor;
};
struct DynamicItem {
  std::string text;
  NoteAnchor anchor;
};
struct ChordItem {
  ChordRead chord;  // as read: the raw text, root, kind, degrees and bass
  NoteAnchor anchor;
};
// A hairpin from a note to a note, or to the end of the stop note's bar.
struct WedgeSpan {
  NoteAnchor start, stop;
  Wedge wedge = Wedge::Crescendo;
  bool to_bar_end = false;
  bool above = false;  // lies above the staff
  friend bool operator==(const WedgeSpan&, const WedgeSpan&) = default;
};

// The score-wide mark lists, in page order and, within a page, mark order.
std::vector<SlurItem> collect_slurs(std::span<const PageNotation> pages);
std::vector<LyricItem> collect_lyrics(std::span<const PageNotation> pages);
std::vector<ArticulationItem> collect_articulations(std::span<const PageNotation> pages);
std::vector<DynamicItem> collect_dynamics(std::span<const PageNotation> pages);
std::vector<ChordItem> collect_chord_symbols(std::span<const PageNotation> pages);
// The hairpins of the pages the wedge reader trusts (MuseScore and Dorico),
// as spans between notes, in page order, then hairpin order.
std::vector<WedgeSpan> collect_part_wedges(std::span<const PageNotation> pages);

// The six lists the builder writes at their notes; any may be empty.
struct PartMarkLists {
  std::vector<SlurItem> slurs;
  std::vector<LyricItem> lyrics;
  std::vector<ArticulationItem> articulations;
  std::vector<DynamicItem> dynamics;
  std::vector<ChordItem> chord_symbols;
  std::vector<WedgeSpan> wedges;
};

// Every list collected from the pages.
PartMarkLists collect_part_marks(std::span<const PageNotation> pages);

// The parts of the pages. Without `keep` every problem is fatal and the
// failure lists every problem of the stage that found them; with it, the
// cells whose measure `keep` rejects and the cells that cannot be written are
// withheld (one whole-bar rest each) and only problems with the layout of the
// lines fail the build, and a cell left without any key, meter or clef to
// take (its first such cell named). A failure holds at least one problem.
// The caller's pages are never changed.
Result<ScoreParts, std::vector<PartProblem>> build_score_parts(const std::vector<PageNotation>& pages,
                                                               bool with_fingerings,
                                                               const std::optional<KeepMeasure>& keep,
                                                               const PartMarkLists& marks);

// The strict build with every mark of the pages. The result keeps `parts`,
// `part_groups`, `hidden_cells`, `movement_title`, `divisions` and `flagged`;
// the build's own tables (withheld, adjusted and padded cells, reasons, bar
// sources) are left empty.
Result<ScoreParts, std::vector<PartProblem>> build_parts_strict(const std::vector<PageNotation>& pages,
                                                                bool with_fingerings);

// Whether the reading can be exported as read: the problems of the strict
// build without fingerings, or none when the parts can be built.
std::optional<std::vector<PartProblem>> build_parts_raw(const std::vector<PageNotation>& pages);

// The sounding shift of every staff of a transposing part (chromatic plus
// 12 per octave change), by page and staff; staves at concert pitch are not
// in the map, and a score whose parts cannot be built gives an empty map.
StaffShifts part_staff_shifts(const std::vector<PageNotation>& pages);

}  // namespace tolvarine::score_reader
