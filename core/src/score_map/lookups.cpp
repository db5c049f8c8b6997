#include "tolvarine/core/score_map/lookups.hpp"

#include <algorithm>

namespace tolvarine::core {

const Instrument* find_score_instrument(const ScoreMap& map, std::uint16_t id) {
  for (const auto& i : map.instruments)
    if (i.id == id) return &i;
  return nullptr;
}

const PageMap* find_page_map(const ScoreMap& map, std::uint32_t index) {
  for (const auto& p : map.pages)
    if (p.index == index) return &p;
  return nullptr;
}

std::vector<Instrument> part_view_entries(const ScoreMap& map) {
  std::vector<Instrument> out;
  for (const auto& instrument : map.instruments) {
    const bool used = std::any_of(map.pages.begin(), map.pages.end(), [&](const PageMap& p) {
      return std::any_of(p.systems.begin(), p.systems.end(), [&](const SystemMap& s) {
        return std::any_of(s.bands.begin(), s.bands.end(),
                           [&](const Band& b) { return b.instrument_id == instrument.id; });
      });
    });
    if (used) out.push_back(instrument);
  }
  return out;
}

std::string part_selection_label(const ScoreMap& map, std::span<const std::uint16_t> selection) {
  std::vector<const std::string*> names;
  for (const auto& i : map.instruments)
    if (std::find(selection.begin(), selection.end(), i.id) != selection.end()) names.push_back(&i.name);
  if (names.empty()) return "Full Score";
  if (names.size() > 2) return std::to_string(names.size()) + " parts";
  return names.size() == 1 ? *names[0] : *names[0] + ", " + *names[1];
}

std::vector<std::uint16_t> toggle_chosen_part(std::span<const std::uint16_t> chosen, std::uint16_t id,
                                              std::span<const std::uint16_t> offered) {
  const auto has = [](std::span<const std::uint16_t> ids, std::uint16_t v) {
    return std::find(ids.begin(), ids.end(), v) != ids.end();
  };
  const bool known = has(offered, id);
  std::vector<std::uint16_t> out;
  for (std::uint16_t o : offered)
    if (known && o == id ? !has(chosen, o) : has(chosen, o)) out.push_back(o);
  if (known && out.size() == offered.size()) out.clear();
  return out;
}

std::vector<PartLineSegment> part_line_segments(const ScoreMap& map, std::uint32_t page_index) {
  std::vector<PartLineSegment> out;
  const PageMap* page = find_page_map(map, page_index);
  if (!page) return out;
  for (const SystemMap& system : page->systems) {
    const auto& bands = system.bands;
    if (bands.empty()) continue;
    const float x0 = system.bounds.left, x1 = system.bounds.right;
    out.push_back({bands.front().top, x0, x1});
    for (std::size_t i = 0; i < bands.size(); ++i)
      if (i + 1 == bands.size() || bands[i + 1].instrument_id != bands[i].instrument_id)
        out.push_back({bands[i].bottom, x0, x1});
  }
  return out;
}

}  // namespace tolvarine::core
