/*
 * Passes chord candidates straight to agreed_mark and agreed_marks, so chords are settled by the
 * same helpers as dynamics text, for one note or a bar.
 */
#include "tolvarine/score_reader/musicxml/harmony.hpp"

namespace tolvarine::score_reader::musicxml {

std::optional<std::pair<std::uint64_t, ChordRead>> agreed_chord(std::uint64_t note,
                                                                const std::vector<ChordRead>& candidates) {
  return agreed_mark(note, candidates);
}

std::vector<std::pair<std::uint64_t, ChordRead>> agreed_chords(const ChordCandidates& bar) { return agreed_marks(bar); }

}  // namespace tolvarine::score_reader::musicxml
