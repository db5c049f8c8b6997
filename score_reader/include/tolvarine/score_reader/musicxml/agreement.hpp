#pragma once
// The same mark can be read more than once for one note; a note keeps a mark
// only when every reading of it agrees.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tolvarine::score_reader::musicxml {

// The one mark left after dropping each candidate equal to the one before
// it; none when two or more different ones remain.
template <class Mark>
std::optional<std::pair<std::uint64_t, Mark>> agreed_mark(std::uint64_t note, const std::vector<Mark>& candidates) {
  const Mark* kept = nullptr;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0 && candidates[i] == candidates[i - 1]) continue;
    if (kept) return std::nullopt;
    kept = &candidates[i];
  }
  if (!kept) return std::nullopt;
  return std::pair{note, *kept};
}

// The agreed marks of one bar, by note index.
template <class Mark>
std::vector<std::pair<std::uint64_t, Mark>> agreed_marks(const std::map<std::uint64_t, std::vector<Mark>>& bar) {
  std::vector<std::pair<std::uint64_t, Mark>> agreed;
  for (const auto& [note, candidates] : bar)
    if (auto mark = agreed_mark(note, candidates)) agreed.push_back(std::move(*mark));
  return agreed;
}

}  // namespace tolvarine::score_reader::musicxml
