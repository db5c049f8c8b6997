/*
 * Recognises a bar cut short at a line break and completes it once the next system's first bar is
 * read. The same test, pending_line_break_bar, picks out both halves: the caller carries the first
 * as a state, and join_line_break_bar runs it on bar 0 for the second. Pitches are corrected on a
 * copy, so a refused join leaves both bars as they were.
 */
#include "scene/line_breaks.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

std::optional<LineBreakState> pending_line_break_bar(std::span<const Measure> bars, BarStates states,
                                                     std::size_t index) {
  if (index >= bars.size() || !bars[index].expected || states.empty()) return std::nullopt;
  const auto state = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.first == index; });
  if (state == states.end()) return std::nullopt;
  const SecondReading& part = state->second;
  const Frac expected = *bars[index].expected;
  // In a 4/4 bar a reading of 3/4 qualifies; one of length zero or a full 4/4 does not.
  if (part.reading.length.num == 0 || !frac_ops::less(part.reading.length, expected)) return std::nullopt;
  return LineBreakState{part.reading, part.accidental_steps, part.bar_accidentals, part.key, expected};
}

void accept_bar_reading(Measure& bar, MeasureMusic music) {
  bar.music = std::move(music);
  bar.partial.reset();
  bar.culprit_x.reset();
  bar.left_out.clear();
  bar.by_eye.clear();
  bar.left_out_notes.clear();
}

namespace {

bool in_time_order(const std::vector<NoteEvent>& notes) {
  for (std::size_t i = 1; i < notes.size(); ++i) {
    const NoteEvent& a = notes[i - 1];
    const NoteEvent& b = notes[i];
    // Onsets are compared by cross products in 64 bits: 1/4 comes before 3/8 as 8 < 12. Notes at
    // one onset must rise in pitch or repeat it.
    const std::uint64_t l = std::uint64_t{a.onset.num} * b.onset.den;
    const std::uint64_t r = std::uint64_t{b.onset.num} * a.onset.den;
    if (!(l < r || (l == r && a.midi <= b.midi))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::pair<std::size_t, MeasureMusic>> join_line_break_bar(std::vector<Measure>& page_bars,
                                                                        const std::optional<CarriedLineBreak>& carried,
                                                                        std::span<Measure> bars, BarStates states) {
  if (!carried || !carried->state) return std::nullopt;
  const auto head = pending_line_break_bar(bars, states, 0);
  if (!head) return std::nullopt;
  const LineBreakState& tail = *carried->state;
  if (!(head->expected == tail.expected)) return std::nullopt;
  if (!(frac_ops::add(tail.music.length, head->music.length) == head->expected)) return std::nullopt;
  // The carried bar must still be there to take its half.
  if (!carried->from_previous_page && carried->bar >= page_bars.size()) return std::nullopt;

  MeasureMusic joined = head->music;
  const std::vector<std::int32_t>& steps = joined.written.steps;
  // Steps, notes and heads are matched by index below, so their counts must agree.
  if (joined.notes.size() != steps.size() || joined.notes.size() != joined.heads.size()) return std::nullopt;
  if (!joined.notes.empty() && !tail.alterations.empty())
    for (std::size_t i = 0; i < joined.notes.size(); ++i) {
      const std::int32_t s = steps[i];
      const auto carried_alteration = tail.alterations.find(s);
      if (carried_alteration == tail.alterations.end()) continue;
      const float head_x = static_cast<float>(joined.heads[i].x);
      // An accidental written in this half on the same step, at or left of the head, overrules the
      // carried one.
      const bool own = std::any_of(head->written_accidentals.begin(), head->written_accidentals.end(),
                                   [&](const auto& a) { return a.first == s && a.second <= head_x + 0.0001f; });
      if (own) continue;
      // The pitch read already holds the key's alteration, which is swapped for the carried one: F
      // sharp 66 under a key of +1 with a carried natural gives 66 + 0 - 1 = 65. The double modulo
      // keeps negative steps in range, -1 becoming 6.
      const std::int64_t pitch = std::int64_t{joined.notes[i].midi} + carried_alteration->second -
                                 head->key_alterations[static_cast<std::size_t>(((s % 7) + 7) % 7)];
      if (pitch < 0 || pitch > 255) return std::nullopt;
      joined.notes[i].midi = static_cast<std::uint8_t>(pitch);
    }
  // Tested after the pitch changes, which can upset the order of notes sharing an onset.
  if (!in_time_order(joined.notes)) return std::nullopt;

  accept_bar_reading(bars[0], std::move(joined));
  if (carried->from_previous_page) return std::pair{carried->bar, tail.music};
  accept_bar_reading(page_bars[carried->bar], tail.music);
  // An empty result also follows a join finished on this page, so it does not mean that the join
  // was refused.
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
