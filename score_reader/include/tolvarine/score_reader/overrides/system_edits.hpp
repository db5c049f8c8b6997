#pragma once
// The user's corrections of how a page's staves are grouped into systems:
// split a system after one of its staves, or merge a system with the next.
// They rewrite the system number of every staff before the systems are used.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvarine::score_reader {

struct SystemEdit {
  enum class Kind : std::uint8_t {
    Merge,  // join `system` and `system` + 1
    Split,  // cut `system` after its staff at position `after` (0-based, its own staves in page order)
  };
  Kind kind = Kind::Merge;
  std::size_t system = 0;
  std::size_t after = 0;  // Split only
  friend bool operator==(const SystemEdit&, const SystemEdit&) = default;
};

// Applies the edits in order to the system numbers of a page's staves (one
// per staff, in staff order). An edit that names nothing to split or merge
// changes nothing. Never fails.
void apply_system_edits(std::vector<std::uint64_t>& systems, std::span<const SystemEdit> edits);

}  // namespace tolvarine::score_reader
