#pragma once
// Which staff a note head belongs to when it stands on ledger lines between
// staves or far above or below one, and the treble clef a small octave digit
// below it belongs to. Points, y down.

#include <cstddef>
#include <optional>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// The furthest a head on ledger lines is looked for from its staff, in
// spaces: up to twelve ledger lines (a high E on the ninth over a bass
// staff stands nine spaces from it), each of them checked.
inline constexpr float kFarthestLedgerHead = 12.2f;

// The centres of the page's glyphs read as note heads, points.
std::vector<base::Point> head_glyph_centres(const PagePass& pass);

// The staff of the heads of one page, with the page's head glyph centres and
// its horizontal lines (in order of height) gathered once for them all.
class HeadStaffs {
 public:
  explicit HeadStaffs(const PagePass& pass);
  HeadStaffs(const PagePass& pass, std::vector<base::Point> heads);

  // Whether a head at (x, y) may belong to staff `staff` (false for an
  // index outside the staves).
  bool fits(std::size_t staff, float x, float y) const;
  // The preferred staff when the head fits it, else the nearest staff it
  // fits, else the preferred staff.
  std::size_t staff_for(std::size_t preferred, float x, float y) const;
  // The nearest staff (of those `eligible`) a head at (x, y) beyond six
  // spaces from every staff stands on ledger lines of, one each space of the
  // way from the staff, within `kFarthestLedgerHead` spaces.
  std::optional<std::size_t> far_staff(float x, float y, const std::vector<bool>& eligible) const;

  struct Line {
    float y, a, b;  // height, left and right end, points
  };

 private:
  bool ledger(float x, float at, float c) const;
  bool head_beyond(float x, float y, float o, float c, float from, float to) const;

  const PagePass& pass_;
  std::vector<base::Point> heads_;     // in order of x
  std::vector<base::Point> unplaced_;  // the heads whose x is not a number
  std::vector<Line> lines_;
};

std::optional<std::size_t> clef_staff_of_octave_mark(const PagePass& pass, float x, float y);

}  // namespace tolvarine::score_reader
