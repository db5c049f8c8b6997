#pragma once
// Chord symbols of the export: the one symbol each note keeps.

#include "tolvarine/score_reader/musicxml/agreement.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

using ChordCandidates = std::map<std::uint64_t, std::vector<ChordRead>>;

std::optional<std::pair<std::uint64_t, ChordRead>> agreed_chord(std::uint64_t note,
                                                                const std::vector<ChordRead>& candidates);
// The notes of one bar whose readings agree, by note index.
std::vector<std::pair<std::uint64_t, ChordRead>> agreed_chords(const ChordCandidates& bar);

}  // namespace tolvarine::score_reader::musicxml
