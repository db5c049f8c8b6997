#pragma once
// The tuplet reader: a tuplet number tied to the bracket drawn around it or
// to the beam of the notes it governs, and the staff of those notes. Page
// points, y down; tolerances in spaces of the number's staff.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "page/page_pass.hpp"
#include "page/staff_systems.hpp"
#include "page/tuplet_numbers.hpp"

namespace tolvarine::score_reader {

// The mark of one candidate, none when the number governs no bracket or beam.
std::optional<TupletMark> read_tuplet_mark(const PagePass& pass, const TupletCandidate& candidate);
// The marks of the candidates that read, in candidate order.
std::vector<TupletMark> read_tuplet_marks(const PagePass& pass, std::span<const TupletCandidate> candidates);
// The small note a tuplet number's ratio shows its value with ("3:2" and an
// eighth after it), set just after the number: its head, flag and dot are
// the number's, no music of the staff.
void ignore_tuplet_note_values(PagePass& pass);

// The centre x of every head or rest on staff `k` larger than 3.5 spaces
// whose centre lies within `reach` spaces of the number's x `nx`, in symbol order.
std::vector<float> tuplet_note_xs(const PagePass& pass, std::size_t k, float space, float nx, float reach = 5);
// Drops, from the start of a sorted list, every value closer than 0.6 space
// to the last value kept.
void merge_close_xs(std::vector<float>& xs, float space);

// A horizontal bracket piece at a tuplet number's height, page points: its
// y, ends and the y its hook reaches.
struct HookedPiece {
  float y = 0, x_from = 0, x_to = 0, hook_y = 0;
  float slope = 0;  // its fall over its run down the page
  friend bool operator==(const HookedPiece&, const HookedPiece&) = default;
};
// The bracket hooks (page fractions) whose y, scaled by `sy`, lies within
// `space` of the number's y `ny`, scaled by `sx` and `sy`, in hook order.
std::vector<HookedPiece> strokes_near_y(std::span<const BracketHook> hooks, float sx, float sy, float ny, float space);

// The stems of a beam, ascending, strokes closer than half a space merged;
// empty when neighbouring stems carry different numbers of beams. Mode 1:
// the side away from the point (x, c); mode 0: away from the height c;
// mode 2: both sides.
std::vector<float> beam_stems(const PagePass& pass, std::span<const PageStroke> strokes, const BeamBand& beam, int mode,
                              float x, float c, float sp);
// A stem of a beam with the number of beams over it (the beam itself and
// every beam within two spaces of its height there).
struct CountedStem {
  float x = 0;
  std::size_t beams = 0;
  friend bool operator==(const CountedStem&, const CountedStem&) = default;
};
// The stems of `beam_stems` before mixed beaming is refused, each with its
// beam count.
std::vector<CountedStem> counted_beam_stems(const PagePass& pass, std::span<const PageStroke> strokes,
                                            const BeamBand& beam, int mode, float x, float c, float sp);
// The staff of a beam's notes: the one all its stems reach, else the staff
// at the beam's middle. `lines_by_x`: the indexes of the page's vertical
// lines in order of their x in points (those at a number x), for the lines
// at a stem; empty, every line is looked at.
std::optional<std::size_t> beam_staff(const PagePass& pass, std::span<const PageStroke> strokes, const BeamBand& beam,
                                      float c, float sp, std::span<const std::uint32_t> lines_by_x = {});
// A beam inside a staff with the number (x, c) just outside it on that side.
bool beam_beside_staff(const PagePass& pass, const BeamBand& beam, float x, float c, float sp);

}  // namespace tolvarine::score_reader
