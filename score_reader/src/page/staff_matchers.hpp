#pragma once
// Staves for symbols the page pass left unplaced or misplaced, found through
// what they are attached to: a head on a stem whose other head is placed, a
// head on the stem of a lost head, a flag or a grace note's slash on the stem
// of placed heads, an accidental or dot beside a placed head. Each answers for one symbol.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

struct StaffChange {
  std::size_t symbol = 0;
  std::optional<std::size_t> staff;  // none takes the symbol off its staff
  friend bool operator==(const StaffChange&, const StaffChange&) = default;
};

// A head's box and height, points, with its staff.
struct HeadSpan {
  float x0 = 0, x1 = 0, y = 0;
  std::optional<std::size_t> staff;
};

// Indices by a coordinate in cells about a unit long, each cell's in the
// order of the indices: a range takes the cells from its start's to its
// end's (the cell of a coordinate never falls as it grows), which hold every
// index whose coordinate lies in it.
class CoordinateCells {
 public:
  // `keyed`: a finite coordinate and an index, in order of the index.
  void build(const std::vector<std::pair<float, std::uint32_t>>& keyed, float unit);

  // Each cell's indices that may lie in [lo, hi], a cell at a time.
  template <class F>
  void each_cell(float lo, float hi, F f) const {
    if (cells_ == 0) return;
    for (std::size_t c = cell_of(lo), last = cell_of(hi); c <= last; ++c)
      f(std::span<const std::uint32_t>(items_.data() + starts_[c], starts_[c + 1] - starts_[c]));
  }

 private:
  std::size_t cell_of(float x) const;

  float from_ = 0, cell_ = 1;
  std::size_t cells_ = 0;
  std::vector<std::uint32_t> starts_, items_;
};

// The heads of a page by height, for the symbols beside heads.
class HeadRows {
 public:
  HeadRows(std::span<const HeadSpan> heads, float unit);
  // The heads that may lie within `reach` of y (indices into the heads),
  // in their order; every head where y or the reach is not a finite number.
  void near(float y, float reach, std::vector<std::uint32_t>& out) const;
  std::span<const HeadSpan> heads() const { return heads_; }

 private:
  std::span<const HeadSpan> heads_;
  bool indexed_ = false;
  CoordinateCells cells_;
};

// `unit` is the page's first staff's line distance.
std::optional<StaffChange> staff_from_stemmed_head(const PagePass& pass, std::size_t i, float unit);
std::optional<StaffChange> flag_staff_from_stem(const PagePass& pass, std::size_t i, float unit);
// flag_staff_from_stem's changes for every symbol of the page, in their order.
std::vector<StaffChange> flag_staff_changes(const PagePass& pass, float unit);
// A grace note's slash takes the staff of the heads on the stem it crosses.
std::optional<StaffChange> slash_staff_from_stem(const PagePass& pass, std::size_t i, float unit);
std::optional<StaffChange> staff_from_lost_head(const PagePass& pass, std::size_t i, float unit);
std::optional<StaffChange> staff_from_neighbour_head(const PagePass& pass, std::size_t i,
                                                     std::span<const HeadSpan> heads);
std::optional<StaffChange> staff_from_neighbour_head(const PagePass& pass, std::size_t i, const HeadRows& rows);
// A rest more than three spaces outside its staff's lines, toward another
// staff, is that staff's where the head nearest it in height among those
// within four spaces of it in x is that staff's and stands within three
// spaces of it: the rest of a voice on ledger lines far from its staff,
// nearer the next staff than its own.
std::optional<StaffChange> staff_from_voice_heads(const PagePass& pass, std::size_t i, std::span<const HeadSpan> heads);

// Every Head symbol as a span, in symbol order (glyphs outside the list skipped).
std::vector<HeadSpan> staff_head_spans(const PagePass& pass);

}  // namespace tolvarine::score_reader
