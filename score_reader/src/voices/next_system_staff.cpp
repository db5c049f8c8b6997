#include "voices/next_system_staff.hpp"

#include <algorithm>
#include <span>

#include "tolvarine/base/inline_vector.hpp"

namespace tolvarine::score_reader {

namespace {

// The staves of `staves` in system `system`, in page order: a system holds a
// few staves, kept inline.
base::InlineVector<std::size_t, 8> system_staves(const std::vector<Staff>& staves, std::uint64_t system) {
  base::InlineVector<std::size_t, 8> out;
  for (std::size_t i = 0; i < staves.size(); ++i)
    if (staves[i].system == system) out.push_back(i);
  return out;
}

// The staff of `there` (staves of `to`) that continues staff `s` of `here`
// (staves of `from`): the one at the same place when both systems have as
// many staves, else the one bearing the name that `s` alone bears.
std::optional<std::size_t> continuing_staff(const std::vector<Staff>& from, std::span<const std::size_t> here,
                                            std::size_t s, const std::vector<Staff>& to,
                                            std::span<const std::size_t> there) {
  if (here.size() == there.size()) {
    for (std::size_t k = 0; k < here.size(); ++k)
      if (here[k] == s) return there[k];
  }
  const std::optional<std::string>& name = from[s].name;
  if (!name) return std::nullopt;
  for (std::size_t i : here)
    if (i != s && from[i].name == name) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i : there) {
    if (to[i].name != name) continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

}  // namespace

std::span<Measure> staff_measures(std::vector<Measure>& measures, std::size_t staff) {
  const auto first = std::find_if(measures.begin(), measures.end(), [&](const Measure& m) { return m.staff == staff; });
  const auto end = std::find_if(first, measures.end(), [&](const Measure& m) { return m.staff != staff; });
  return {first, end};
}

std::optional<std::size_t> next_system_staff(const std::vector<Staff>& staves, std::size_t s) {
  if (s >= staves.size()) return std::nullopt;
  const std::uint64_t own = staves[s].system;
  std::optional<std::uint64_t> next;
  for (const Staff& staff : staves)
    if (staff.system > own && (!next || staff.system < *next)) next = staff.system;
  if (!next) return std::nullopt;
  return continuing_staff(staves, system_staves(staves, own), s, staves, system_staves(staves, *next));
}

std::optional<std::size_t> next_page_staff(const std::vector<Staff>& staves, std::size_t s,
                                           const std::vector<Staff>& next_page) {
  if (s >= staves.size() || next_page.empty()) return std::nullopt;
  const std::uint64_t own = staves[s].system;
  std::uint64_t first = next_page.front().system;
  for (const Staff& staff : staves)
    if (staff.system > own) return std::nullopt;
  for (const Staff& staff : next_page)
    if (staff.system < first) first = staff.system;
  return continuing_staff(staves, system_staves(staves, own), s, next_page, system_staves(next_page, first));
}

}  // namespace tolvarine::score_reader
