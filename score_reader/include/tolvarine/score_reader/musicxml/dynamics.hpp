#pragma once
// Dynamic marks of the export: the candidates of a bar's notes, of which
// agreed_marks (agreement.hpp) keeps the one each note's readings agree on.

#include <string>

#include "tolvarine/score_reader/musicxml/agreement.hpp"

namespace tolvarine::score_reader::musicxml {

using DynamicCandidates = std::map<std::uint64_t, std::vector<std::string>>;

}  // namespace tolvarine::score_reader::musicxml
