/*
 * Works out how far the events of a bar reach when its music was refused because it does not fill
 * the bar.
 */
#include "tolvarine/score_reader/export_parts/partial_bars.hpp"

namespace tolvarine::score_reader {
namespace {

// Sums in 64 bits: an onset and a duration with large denominators must not
// wrap around.
Frac end_of(const NoteEvent& e) { return frac_ops::add(e.onset, e.dur); }

}  // namespace

// Two failures are equal when their culprits are; a failure never equals music.
bool music_eq(const MeasureOutcome& a, const MeasureOutcome& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return a.error() == b.error();
  return *a == *b;
}

Frac latest_event_end(Frac start, std::span<const NoteEvent> first, std::span<const NoteEvent> second) {
  Frac current = start;
  for (const std::span<const NoteEvent> list : {first, second}) {
    for (const NoteEvent& e : list) {
      const Frac end = end_of(e);
      if (compare_frac(end, current) >= 0) current = end;
    }
  }
  return current;
}

// The measure must have an expected length and partial music. With 4/4 expected, notes ending at
// 1/2 and a held one ending at 3/4 give 3/4. A reach of 4/4 or more gives nothing, as does partial
// music with neither notes nor held events.
std::optional<Frac> partial_bar_length(const Measure& measure) {
  if (!music_eq(measure.music, MeasureOutcome(tl::unexpected(Culprit::DoesNotFill))) || !measure.expected ||
      !measure.partial)
    return std::nullopt;
  const MeasureMusic& partial = *measure.partial;
  const std::span<const NoteEvent> notes = partial.notes;
  const std::span<const NoteEvent> held = partial.held;
  Frac reach;
  if (!notes.empty()) reach = latest_event_end(end_of(notes.front()), notes.subspan(1), held);
  else if (!held.empty()) reach = latest_event_end(end_of(held.front()), {}, held.subspan(1));
  else return std::nullopt;
  if (compare_frac(reach, *measure.expected) < 0) return reach;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
