#pragma once
// The play order: the bars of a score in the order they are played, with
// repeats taken, first and second endings chosen per pass, and D.C. and D.S.
// jumps followed to their Fine or Coda.
//
// Two stages: the form marks of a reading are placed on its bars as one
// PlayBar per bar, and the PlayBar list is expanded into bar indices. The
// expansion is a plain function of the list, so that anyone who knows the
// form of the bars (the bar table, the MIDI writer) can expand it too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Where a D.C. or D.S. runs to.
using JumpTarget = JumpEnd;

// The jumps taken at the end of a bar.
enum class BarJump : std::uint8_t { DaCapo, DalSegno };

// The form of one bar as the expansion sees it.
struct PlayBar {
  std::optional<std::vector<std::uint8_t>> passes;  // the passes of the ending over the bar
  std::optional<BarJump> jump;                      // taken at the end of the bar
  JumpTarget jump_to = JumpTarget::End;             // read only with a jump
  bool repeat_start = false;                        // forward repeat at the left edge
  bool repeat_end = false;                          // backward repeat at the right edge
  bool fine = false;
  bool segno = false;
  bool coda = false;
  bool to_coda = false;
  bool movement_start = false;
  friend bool operator==(const PlayBar&, const PlayBar&) = default;
};

// The bar indices in playing order, at most 4n + 8 of them for n bars
// whatever the marks say (a jump that would lead back forever stops there).
std::vector<std::uint64_t> expand_play_order(std::span<const PlayBar> bars);

// The largest pass number listed by the endings of the run of ending bars
// around bar `i` (bar `i` belongs to it whatever its own passes); 1 when they
// list none.
std::uint8_t highest_volta_pass(std::span<const PlayBar> bars, std::size_t i);

// The indices, in list order, of the bars of page `page` on the system that
// holds staff `staff` of that page; empty when the page has no such staff.
std::vector<std::uint64_t> bars_of_staff_system(std::span<const PageNotation> pages, std::span<const ReadingBar> bars,
                                                std::uint64_t page, std::uint64_t staff);

// The form marks and movement starts of the pages placed on their bars: one
// PlayBar per bar of `bars` (made by collect_bars from the same pages).
std::vector<PlayBar> reading_play_bars(std::span<const PageNotation> pages, std::span<const ReadingBar> bars);

// The play order of a reading as indices into `bars`; empty without bars.
std::vector<std::uint64_t> reading_play_order(std::span<const PageNotation> pages, std::span<const ReadingBar> bars);

}  // namespace tolvarine::score_reader
