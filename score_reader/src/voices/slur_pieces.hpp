#pragma once
// Slur pieces: every curve of a staff read as a possible slur, with the side
// it bends to, whether it is a tie or a tuplet bracket, and for each end the
// heads it rests on or why it rests on none. Inputs in page points, y down;
// the piece's points and box in page fractions.

#include <optional>
#include <set>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// The stem of a symbol: its x and the y of its end away from the head.
struct StemEnd {
  float x = 0;
  float far_y = 0;
};

// A curve of the staff with the heights of its left and right ends.
struct SlurCurve {
  TieCurve curve;
  float y_left = 0;
  float y_right = 0;
};

// Where one end of a curve rests.
struct SlurEnd {
  enum class Kind : std::uint8_t { Anchors, OpenLeft, OpenRight, Rest, Grace, Between, Nowhere };
  Kind kind = Kind::Nowhere;
  std::vector<PagePoint> anchors;  // Anchors: the heads' points, nearest first
  friend bool operator==(const SlurEnd&, const SlurEnd&) = default;
};

struct SlurPiece {
  SlurEnd left;
  SlurEnd right;
  FracRect box;
  bool above = false;  // bends upward: the slur is drawn above its notes
  bool tie = false;
  bool tuplet = false;
  friend bool operator==(const SlurPiece&, const SlurPiece&) = default;
};

// What the slur reader knows of one staff, with the head extent and the
// median head height worked out once.
struct SlurStaff {
  SlurStaff(const StaffLines& lines, const std::vector<StaffSymbol>& staff_symbols,
            const std::vector<std::optional<StemEnd>>& stem_table, const TieStyle& tie_style, float width,
            float height);

  const StaffLines& staff;
  const std::vector<StaffSymbol>& symbols;
  const std::vector<std::optional<StemEnd>>& stems;  // indexed like the symbols; may be shorter
  const TieStyle& style;
  float page_width = 1;
  float page_height = 1;
  float left_edge;      // smallest head x; the largest float without heads
  float right_edge;     // largest head x + width; the lowest float without heads
  float median_height;  // upper median of the head heights; 0 without heads
};

// One piece per curve, in curve order.
std::vector<SlurPiece> read_slur_pieces(const SlurStaff& staff, const std::vector<SlurCurve>& curves,
                                        const std::vector<PagePoint>& tuplet_numbers);

// The end of a curve at (x, y).
SlurEnd anchor_slur_end(const SlurStaff& staff, float x, float y, bool above, bool is_left);

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {

// The noteheads a SlurPiece glyph starts near: its left x strictly between a
// limit and the head's right edge plus a space, within 3.5 spaces of the
// head's height. The limit is 1.5 spaces before the last notehead on the
// head's line that starts more than half a space left of it, else 6 spaces
// before the head.
std::set<std::size_t> heads_with_slur_piece(std::span<const StaffSymbol> symbols, float space);

// The indices of the symbols that are SlurPiece glyphs, in list order.
std::vector<std::size_t> slur_piece_items(std::span<const StaffSymbol> symbols);

}  // namespace tolvarine::score_reader
