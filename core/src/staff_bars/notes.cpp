/*
 * Turns a staff bar into timed notes for playback, walking the events once with a running tick
 * count and taking the pitches from staff_note_midis.
 */
#include "tolvarine/core/staff_bars/notes.hpp"

#include <numeric>

#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/staff_bars/pitches.hpp"

namespace tolvarine::core {

namespace {

// Ticks of a whole note (staff_event_ticks counts 3360 to the quarter).
constexpr std::uint32_t kWholeTicks = 13440;

// ticks / kWholeTicks in lowest terms.
std::pair<std::uint32_t, std::uint32_t> whole_fraction(std::uint64_t ticks) {
  // A quarter, 3360 ticks, has the divisor 3360 and gives 1/4; a dotted quarter, 5040, gives 3/8.
  // Zero ticks give 0/1, since gcd(0, n) is n.
  const std::uint64_t g = std::gcd(ticks, std::uint64_t{kWholeTicks});
  return {static_cast<std::uint32_t>(ticks / g), static_cast<std::uint32_t>(kWholeTicks / g)};
}

}  // namespace

std::vector<ScoreNote> staff_bar_notes(const StaffBarData& bar, PlaybackInstrument instrument) {
  const bool octave_down = instrument == PlaybackInstrument::ClassicalGuitar && bar.clef == StaffClef::Treble;
  const auto midis = staff_note_midis(bar);
  std::vector<ScoreNote> notes;
  std::uint64_t at = 0;
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    const std::uint32_t length = staff_event_ticks(bar.events[i]);
    const auto [onset_num, onset_den] = whole_fraction(at);
    const auto [dur_num, dur_den] = whole_fraction(length);
    for (std::uint8_t midi : midis[i]) {
      ScoreNote n;
      // For classical guitar in treble clef the note goes down an octave, 64 to 52. Values below
      // 12 become 0 instead of wrapping round.
      n.midi = octave_down ? static_cast<std::uint8_t>(midi >= 12 ? midi - 12 : 0) : midi;
      n.onset_num = onset_num;
      n.onset_den = onset_den;
      n.dur_num = dur_num;
      n.dur_den = dur_den;
      notes.push_back(n);
    }
    // Rests add no note but still move the time on. The heads of a chord share one onset.
    at += length;
  }
  return notes;
}

}  // namespace tolvarine::core
