/*
 * Hands dynamics text candidates, for one note or a whole bar, unchanged to agreed_mark and
 * agreed_marks and returns what those shared helpers settle on.
 */
#include "tolvarine/score_reader/musicxml/dynamics.hpp"

namespace tolvarine::score_reader::musicxml {

std::optional<std::pair<std::uint64_t, std::string>> agreed_dynamic(std::uint64_t note,
                                                                    const std::vector<std::string>& candidates) {
  return agreed_mark(note, candidates);
}

std::vector<std::pair<std::uint64_t, std::string>> agreed_dynamics(const DynamicCandidates& bar) {
  return agreed_marks(bar);
}

}  // namespace tolvarine::score_reader::musicxml
