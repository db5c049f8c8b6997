/*
 * Places candidate heads in a bar in time by comparing their x with the heads the partial reading
 * has already timed. Each is set against those timed notes alone, so a full-size candidate never
 * shifts another, while small ones are also counted among themselves to spread out a run. Results
 * stay inside the expected length.
 */
#include "staff/left_out_notes.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <optional>

namespace tolvarine::score_reader {

namespace {

struct PartialNote {
  float x = 0;
  Frac onset, dur;
  Frac end() const { return frac_ops::add(onset, dur); }
};

}  // namespace

std::vector<LeftOutNote> time_left_out_notes(std::span<const LeftOutCandidate> candidates, const MeasureMusic& partial,
                                             Frac expected, float dt) {
  std::vector<PartialNote> notes;
  for (std::size_t i = 0; i < std::min(partial.heads.size(), partial.notes.size()); ++i)
    notes.push_back({partial.heads[i].x, partial.notes[i].onset, partial.notes[i].dur});
  const auto next_of = [&](float x) -> std::optional<PartialNote> {
    std::optional<PartialNote> best;
    for (const PartialNote& n : notes)
      if (n.x > x + dt && (!best || std::strong_order(n.x, best->x) < 0)) best = n;
    return best;
  };
  // Zero when no note passes, so a candidate left of every timed note starts with the bar.
  const auto latest_end = [&](auto&& before) {
    Frac end{0, 1};
    for (const PartialNote& n : notes)
      if (before(n.x) && frac_ops::less(end, n.end())) end = n.end();
    return end;
  };
  const Frac step{1, 32};
  std::vector<LeftOutNote> out;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const LeftOutCandidate& c = candidates[i];
    const std::optional<PartialNote> next = next_of(c.head.x);
    Frac onset, dur;
    if (c.small) {
      if (next) {
        // Counts back from the next note: three small heads before an onset of 1/4 get 5/32, 6/32
        // and 7/32. This needs candidates listed left to right.
        std::uint32_t later = 0;
        for (std::size_t j = i + 1; j < candidates.size(); ++j)
          if (candidates[j].small) {
            const auto other = next_of(candidates[j].head.x);
            later += other && other->onset == next->onset;
          }
        onset = frac_ops::sub(next->onset, frac_ops::mul(Frac{later + 1, 1}, step));
      } else {
        // With nothing to lead into, the run goes forward from the latest end instead.
        std::uint32_t earlier = 0;
        for (std::size_t j = 0; j < i; ++j) earlier += candidates[j].small && !next_of(candidates[j].head.x);
        onset = frac_ops::add(latest_end([&](float x) { return x < c.head.x + dt; }),
                              frac_ops::mul(Frac{earlier, 1}, step));
      }
      dur = step;
    } else if (const auto beside = std::find_if(notes.begin(), notes.end(),
                                                [&](const PartialNote& n) { return std::fabs(n.x - c.head.x) <= dt; });
               beside != notes.end()) {
      onset = beside->onset;
      dur = beside->dur;
    } else {
      onset = latest_end([&](float x) { return x < c.head.x - dt; });
      // An earlier note lasting up to the next onset or beyond leaves no gap to fill, so the next
      // note's timing is shared.
      if (next && !frac_ops::less(onset, next->onset)) onset = next->onset, dur = next->dur;
      else if (next) dur = frac_ops::sub(next->onset, onset);
      else dur = frac_ops::sub(expected, onset);
    }
    if (!frac_ops::less(onset, expected) || dur.num == 0) continue;
    // An onset of 3/4 lasting 1/2 in a bar of 1 is cut to 1/4.
    if (frac_ops::less(expected, frac_ops::add(onset, dur))) dur = frac_ops::sub(expected, onset);
    out.push_back({c.midi, c.head, onset, dur});
  }
  return out;
}

}  // namespace tolvarine::score_reader
