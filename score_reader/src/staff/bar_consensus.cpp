/*
 * Withdraws readings from bars whose length cannot be relied on. The consensus is counted over the
 * whole span before a bar is changed, so refusing one bar cannot shift the vote for the next.
 */
#include "staff/bar_consensus.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "staff/bar_split.hpp"
#include "staff/measure_selections.hpp"

namespace tolvarine::score_reader {

void mark_bar_not_filling(Measure& bar) {
  // A bar that had already failed gets the new culprit too, but its partial reading and left-out
  // heads stay as they were.
  MeasureOutcome old = std::exchange(bar.music, unexpected(Culprit::DoesNotFill));
  if (!old) return;
  if (bar.expected) {
    bar.partial = split_bar_at_onset(std::move(*old), bar.expected);
  } else {
    bar.left_out = std::move(old->heads);
    bar.partial.reset();
  }
}

namespace {

struct LengthCount {
  Frac length;
  std::size_t count = 0;
  std::size_t first_seen = 0;
};

}  // namespace

void settle_unmetered_bars(std::span<Measure* const> bars) {
  std::vector<LengthCount> counts;
  std::size_t lengths = 0;
  for (const Frac& length : nonzero_read_lengths(bars)) {
    LengthCount* found = nullptr;
    for (LengthCount& c : counts)
      if (c.length == length) found = &c;
    if (found) {
      ++found->count;
    } else {
      counts.push_back({length, 1, lengths});
    }
    ++lengths;
  }
  const LengthCount* winner = nullptr;
  for (const LengthCount& c : counts)
    if (!winner || c.count > winner->count || (c.count == winner->count && c.first_seen > winner->first_seen))
      winner = &c;
  std::optional<Frac> consensus;
  // Three of five bars pass (6 > 5); three of six do not (6 > 6 fails).
  if (winner && winner->count >= 3 && 2 * winner->count > lengths) consensus = winner->length;

  for (Measure* bar : bars) {
    if (!bar || bar->expected) continue;
    // Set before the marking below, which cuts the reading at this length or, without one, keeps
    // only its heads.
    bar->expected = consensus;
    if (bar->music && !(consensus && bar->music->length == *consensus)) mark_bar_not_filling(*bar);
  }
}

}  // namespace tolvarine::score_reader
