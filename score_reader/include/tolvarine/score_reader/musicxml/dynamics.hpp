#pragma once
// Dynamic marks of the export: the one mark each note keeps.

#include <string>

#include "tolvarine/score_reader/musicxml/agreement.hpp"

namespace tolvarine::score_reader::musicxml {

using DynamicCandidates = std::map<std::uint64_t, std::vector<std::string>>;

std::optional<std::pair<std::uint64_t, std::string>> agreed_dynamic(std::uint64_t note,
                                                                    const std::vector<std::string>& candidates);
// The notes of one bar whose readings agree, by note index.
std::vector<std::pair<std::uint64_t, std::string>> agreed_dynamics(const DynamicCandidates& bar);

}  // namespace tolvarine::score_reader::musicxml
