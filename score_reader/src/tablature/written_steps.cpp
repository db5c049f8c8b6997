/*
 * Passes both lists unchanged to musicxml::all_spellable, so its spelling rule decides the answer
 * here.
 */
#include "tablature/written_steps.hpp"

#include "tolvarine/score_reader/musicxml/values.hpp"

namespace tolvarine::score_reader {

bool steps_agree(const std::vector<NoteEvent>& notes, const std::vector<std::int32_t>& steps) {
  return musicxml::all_spellable(notes, steps);
}

}  // namespace tolvarine::score_reader
