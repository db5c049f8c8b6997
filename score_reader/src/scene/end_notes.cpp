/*
 * Collects the notes still sounding at a staff's end, carried ones first, then those of its last
 * bar that reach the bar's end.
 */
#include "scene/end_notes.hpp"

namespace tolvarine::score_reader {

std::optional<std::vector<CarriedEnd>> staff_end_notes(std::span<const Measure> bars,
                                                       const std::optional<std::vector<std::uint64_t>>& carried,
                                                       const std::unordered_map<std::uint64_t, std::uint8_t>& pitches,
                                                       const std::unordered_map<std::uint64_t, std::int32_t>& values) {
  const Measure* last = nullptr;
  // Empty bars are stepped over, but a bar refused for another reason stops the search, so older
  // music is never handed on in its place.
  for (auto it = bars.rbegin(); it != bars.rend() && !last; ++it)
    if (it->music || it->music.error() != Culprit::Empty) last = &*it;
  if (!last || !last->music) return std::nullopt;

  std::vector<CarriedEnd> out;
  if (carried)
    for (std::uint64_t key : *carried) {
      const auto pitch = pitches.find(key);
      if (pitch == pitches.end()) return std::nullopt;
      const auto value = values.find(key);
      // The leading 1 marks an entry whose value was found; with 0 the value is only a filler.
      out.push_back(value == values.end() ? CarriedEnd{0, 0, pitch->second}
                                          : CarriedEnd{1, value->second, pitch->second});
    }
  const MeasureMusic& music = *last->music;
  // In a bar of length 1, a quarter starting at 3/4 is handed on, and one starting at 1/2 is not.
  for (const auto* list : {&music.notes, &music.held})
    for (const NoteEvent& note : *list)
      if (frac_ops::add(note.onset, note.dur) == music.length) out.push_back({0, 0, note.midi});
  return out;
}

}  // namespace tolvarine::score_reader
