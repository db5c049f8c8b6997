#pragma once
// The last stages of a build pass: the marks of the pages moved to the cells
// and notes of the part table (fingerings, slurs, lyrics, articulations,
// dynamics, chord symbols, wedges), and every cell written as a measure of
// its part, a withheld cell as one whole-bar rest, a cell whose voices
// overlap tried again with its voices separated (the lenient build).

#include <cstddef>
#include <set>
#include <span>
#include <vector>

#include "export_parts/builder/annotations.hpp"
#include "export_parts/builder/passes.hpp"
#include "tolvarine/score_reader/musicxml/bar_content.hpp"
#include "tolvarine/score_reader/musicxml/slurs.hpp"

namespace tolvarine::score_reader {

// The slurs whose two ends lie in one part, numbered 1 or 2 while they are
// open, as marks per cell (row = part) and note. `pages` are the prepared
// pages the table's measures stand on.
musicxml::SlurMarks attach_slurs(std::span<const SlurItem> slurs, const AnnotationContext& context,
                                 std::span<const PageNotation> pages);

// Every mark of one pass by cell and note.
struct CellMarks {
  PartFingerings fingerings;  // empty without fingerings
  musicxml::SlurMarks slurs;
  CellNoteMarks<SyllableMark> lyrics;
  CellNoteMarks<std::string> articulations;
  CellNoteMarks<std::string> dynamics;
  CellNoteMarks<ChordItem> chords;
  PlacedWedges wedges;
};

CellMarks gather_cell_marks(std::span<const PageNotation> pages, const PartMarkLists& lists,
                            const AnnotationContext& context, bool with_fingerings);

// One cell's share of the marks as the bar writer takes them: a note keeps a
// dynamic or a chord symbol only when every one read for it agrees.
musicxml::NoteMarks note_marks_of_cell(const CellMarks& marks, PartCell cell);

// The builder's own failure for a failure of the bar writer.
ProblemKind problem_of_bar(const musicxml::BarContentError& error);

struct WrittenBar {
  std::vector<BarVoice> voices;
  bool separated = false;  // written only once its voices were separated
};

// Writes one bar; in the lenient build a bar whose voices overlap is written
// again from a copy whose notes were moved into free voices (the notes held
// from the bar before stay where they are). A failure is that of the first
// write.
Result<WrittenBar, musicxml::BarContentError> write_bar(const MeasureMusic& music, const std::vector<bool>& tie_out,
                                                        bool no_tie_in, const musicxml::NoteMarks& marks, bool lenient);

struct CellWriteInput {
  const PartTables& tables;
  const PassOutcome& outcome;
  const CellMarks& marks;
  bool lenient = false;
};

// Every cell of every part written as a measure, parts in order, bars
// ascending. A cell that cannot be written adds its problem (at its measure)
// to `problems` and joins `unusable`; one written with separated voices
// joins `adjusted`.
std::vector<std::vector<PartMeasure>> write_cells(const CellWriteInput& in, std::vector<PartProblem>& problems,
                                                  std::set<PartCell>& unusable, std::set<PartCell>& adjusted);

}  // namespace tolvarine::score_reader
