/*
 * Answers read-only questions about a score map: linear searches by instrument id or page index,
 * the instruments that own bands, and a caption for a selection. The pointers it returns aim into
 * the map and share its lifetime.
 */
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

// Instruments that no band refers to are left out; the others are copied in the map's order.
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
  // Names come in map order, and ids unknown to the map are not counted. Three selected ids with
  // one unknown therefore give two names, not "3 parts".
  for (const auto& i : map.instruments)
    if (std::find(selection.begin(), selection.end(), i.id) != selection.end()) names.push_back(&i.name);
  if (names.empty()) return "Full Score";
  if (names.size() > 2) return std::to_string(names.size()) + " parts";
  return names.size() == 1 ? *names[0] : *names[0] + ", " + *names[1];
}

}  // namespace tolvarine::core
