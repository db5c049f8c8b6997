#include "voices/next_system_staff.hpp"

namespace tolvarine::score_reader {

std::optional<std::size_t> next_system_staff(const std::vector<Staff>& staves, std::size_t s) {
  if (s >= staves.size()) return std::nullopt;
  const std::uint64_t own = staves[s].system;
  std::optional<std::uint64_t> next;
  for (const Staff& staff : staves)
    if (staff.system > own && (!next || staff.system < *next)) next = staff.system;
  if (!next) return std::nullopt;

  std::vector<std::size_t> here, there;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    if (staves[i].system == own) here.push_back(i);
    if (staves[i].system == *next) there.push_back(i);
  }
  if (here.size() == there.size()) {
    for (std::size_t k = 0; k < here.size(); ++k)
      if (here[k] == s) return there[k];
  }
  const std::optional<std::string>& name = staves[s].name;
  if (!name) return std::nullopt;
  for (std::size_t i : here)
    if (i != s && staves[i].name == name) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i : there) {
    if (staves[i].name != name) continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

}  // namespace tolvarine::score_reader
