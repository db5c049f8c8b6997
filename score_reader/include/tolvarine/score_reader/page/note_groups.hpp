#pragma once
// What of a page's drawing belongs to one note and nothing else: its stem,
// flag, ledger lines and dots, worked out from the page's plain lists so that
// the note can be painted over and drawn anew. Page fractions.

#include <vector>

#include "tolvarine/score_reader/page/products.hpp"

namespace tolvarine::score_reader {

struct NoteFrame {
  float x = 0, y = 0;            // the head's centre
  float bar_x0 = 0, bar_x1 = 0;  // the bar lines around the note's bar
  float staff_top = 0, staff_bottom = 0;
  float space = 0;   // staff space, of the page height
  float aspect = 1;  // page width over height
};

struct NoteGroupMarks {
  std::vector<PageSegment> kept_segments;  // the segments minus the note's own
  std::vector<PageSegment> erase_boxes;    // left, top, right, bottom: per stem flag then stem, ledger lines, dots
  friend bool operator==(const NoteGroupMarks&, const NoteGroupMarks&) = default;
};

// `segments` as page_segments gives them; `group_heads` the centres of the
// other heads of the note's chord.
NoteGroupMarks analyse_note_group(const PageSymbolLists& lists, const std::vector<PageSegment>& segments,
                                  const NoteFrame& note, const std::vector<FracPoint>& group_heads);

}  // namespace tolvarine::score_reader
