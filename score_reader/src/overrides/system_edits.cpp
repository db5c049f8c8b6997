/*
 * Applies split and merge edits in list order to a vector of system numbers, so each edit reads
 * the numbering the one before it left.
 */
#include "tolvarine/score_reader/overrides/system_edits.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

namespace {

void split(std::vector<std::uint64_t>& systems, std::uint64_t s, std::size_t after) {
  std::vector<std::size_t> members;
  for (std::size_t k = 0; k < systems.size(); ++k)
    if (systems[k] == s) members.push_back(k);
  // Testing after by itself first keeps after + 1 from wrapping; a split that would leave no
  // members behind it changes nothing.
  if (after >= members.size() || after + 1 >= members.size()) return;
  // Later systems move up first to free s + 1: with s = 0 and after = 0, {0,0,0,1} becomes
  // {0,0,0,2}, then {0,1,1,2}.
  for (std::uint64_t& n : systems)
    if (n > s) ++n;
  for (std::size_t k = after + 1; k < members.size(); ++k) systems[members[k]] = s + 1;
}

void merge(std::vector<std::uint64_t>& systems, std::uint64_t s) {
  // With no system s + 1 there is nothing to join, and lowering the later numbers would only shift
  // them.
  if (std::find(systems.begin(), systems.end(), s + 1) == systems.end()) return;
  for (std::uint64_t& n : systems)
    if (n > s) --n;
}

}  // namespace

void apply_system_edits(std::vector<std::uint64_t>& systems, std::span<const SystemEdit> edits) {
  for (const SystemEdit& e : edits) {
    if (e.kind == SystemEdit::Kind::Split) split(systems, e.system, e.after);
    else merge(systems, e.system);
  }
}

}  // namespace tolvarine::score_reader
