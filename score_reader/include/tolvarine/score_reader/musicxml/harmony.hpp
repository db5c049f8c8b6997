#pragma once
// Chord symbols of the export: the candidates of a bar's notes, of which
// agreed_marks (agreement.hpp) keeps the one each note's readings agree on.

#include "tolvarine/score_reader/musicxml/agreement.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

using ChordCandidates = std::map<std::uint64_t, std::vector<ChordRead>>;

}  // namespace tolvarine::score_reader::musicxml
