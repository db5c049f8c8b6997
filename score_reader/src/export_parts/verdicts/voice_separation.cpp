/*
 * Gives overlapping notes different voices. separate_voices visits the notes in sorted order and
 * moves a note that collides within its voice to the lowest voice free for its span, while the
 * `placed` notes are only compared against.
 */
#include "tolvarine/score_reader/export_parts/verdicts/voice_separation.hpp"

#include <algorithm>
#include <array>

#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"

namespace tolvarine::score_reader {

bool notes_overlap(const NoteEvent& a, const NoteEvent& b) {
  // Equal onset and length make a chord, which may share a voice. Notes that merely touch, one
  // ending at 1/4 where the next begins, do not overlap either.
  if (a.onset == b.onset && a.dur == b.dur) return false;
  const Frac a_end = frac_ops::add(a.onset, a.dur);
  const Frac b_end = frac_ops::add(b.onset, b.dur);
  return frac_ops::less(a.onset, b_end) && frac_ops::less(b.onset, a_end);
}

std::uint8_t first_free_voice(std::span<const NoteEvent> notes, Frac onset, Frac duration) {
  const NoteEvent span{0, onset, duration, 0};
  std::array<bool, 256> taken{};
  for (const NoteEvent& n : notes)
    if (notes_overlap(n, span)) taken[n.voice] = true;
  for (std::size_t v = 0; v < taken.size(); ++v)
    if (!taken[v]) return static_cast<std::uint8_t>(v);
  // With all 256 voices taken the note falls back to voice 0.
  return 0;
}

void separate_voices(std::vector<NoteEvent>& notes, std::span<const NoteEvent> placed) {
  const std::vector<std::size_t> order = order_notes_by_onset_longest_first(notes);
  std::vector<NoteEvent> so_far(placed.begin(), placed.end());
  so_far.reserve(so_far.size() + notes.size());
  for (std::size_t i : order) {
    NoteEvent& n = notes[i];
    const bool collides = std::any_of(so_far.begin(), so_far.end(),
                                      [&](const NoteEvent& p) { return p.voice == n.voice && notes_overlap(p, n); });
    if (collides) n.voice = first_free_voice(so_far, n.onset, n.dur);
    // Added after its voice is settled, so later notes are checked against the final voice.
    so_far.push_back(n);
  }
}

}  // namespace tolvarine::score_reader
