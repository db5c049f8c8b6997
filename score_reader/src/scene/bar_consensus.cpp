/*
 * Marks a bar as not filling, keeping its former music as a split partial when a length is
 * expected, otherwise only its note heads.
 */
#include "scene/bar_consensus.hpp"

#include <utility>

#include "staff/bar_split.hpp"

namespace tolvarine::score_reader {

void mark_bar_not_filling(Measure& bar) {
  MeasureOutcome old = std::exchange(bar.music, unexpected(Culprit::DoesNotFill));
  if (!old) return;
  if (bar.expected) {
    bar.partial = split_bar_at_onset(std::move(*old), bar.expected);
  } else {
    bar.left_out = std::move(old->heads);
    bar.partial.reset();
  }
}

}  // namespace tolvarine::score_reader
