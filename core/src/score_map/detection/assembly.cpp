/*
 * Turns the systems detected on each page into a score map and ties their bands to instrument ids.
 * The ids come from the labels, else from the latest remembered layout with the same staff count,
 * else from the position in the system. Instruments and layouts pile up while the pages are walked
 * in the order given, so what an early system settles decides the ids of later ones.
 */
#include "tolvarine/core/score_map/detection/assembly.hpp"

#include <algorithm>

#include "tolvarine/score_reader/export_parts/part_names.hpp"
#include "tolvarine/score_reader/scene/staff_names.hpp"

namespace tolvarine::core {
namespace {

// A system whose assignment was sure, kept for later systems with no labels.
struct SystemLayout {
  std::vector<std::size_t> sizes;
  std::size_t staff_count = 0;
  std::vector<std::uint16_t> ids;
};

// The cap comes before the cast, so 300 staves are stored as 255 and do not wrap to 44.
std::uint8_t staves_of(std::size_t count) { return static_cast<std::uint8_t>(std::min<std::size_t>(count, 255)); }

// Looks for an instrument not yet taken in this system. The part name test runs over the whole
// list before the staff name test starts, so a match of the second sort cannot win over a match of
// the first sort further down. Two bands with the same label get different ids, because the second
// one finds the first match taken.
std::uint16_t labelled_band(std::vector<Instrument>& instruments, std::vector<std::uint16_t>& taken,
                            const std::string& label, std::size_t size) {
  const auto free = [&](const Instrument& i) { return std::find(taken.begin(), taken.end(), i.id) == taken.end(); };
  Instrument* match = nullptr;
  for (auto& i : instruments)
    if (free(i) && (score_reader::part_names_equal(i.name, label) || score_reader::part_names_equal(i.abbrev, label))) {
      match = &i;
      break;
    }
  if (!match)
    for (auto& i : instruments)
      if (free(i) && score_reader::staff_names_match(label, i.name)) {
        match = &i;
        // The label is kept as the abbreviation so that the first loop can find this instrument by
        // it in later systems.
        if (i.abbrev.empty()) i.abbrev = label;
        break;
      }
  if (!match) return add_score_instrument(instruments, label, size);
  match->staves = std::max(match->staves, staves_of(size));
  return match->id;
}

// The staves regrouped by a remembered layout's sizes, the group boundaries
// midway between the groups' staves.
std::vector<Band> regrouped_bands(const DetectedSystem& system, const SystemLayout& layout) {
  // The sizes must add up to the number of staves in the system, since they index it directly; the
  // lookup by staff count sees to that. Sizes 1 and 2 over three staves put the one boundary
  // halfway between the bottom of the first staff and the top of the second.
  std::vector<Band> bands;
  std::size_t first = 0;
  for (std::size_t k = 0; k < layout.sizes.size(); ++k) {
    const std::size_t end = first + layout.sizes[k];
    Band b{layout.ids[k], system.bounds.top, system.bounds.bottom};
    if (k > 0) b.top = (system.staves[first - 1].bottom + system.staves[first].top) / 2;
    if (k + 1 < layout.sizes.size()) b.bottom = (system.staves[end - 1].bottom + system.staves[end].top) / 2;
    bands.push_back(b);
    first = end;
  }
  return bands;
}

}  // namespace

std::uint16_t add_score_instrument(std::vector<Instrument>& instruments, std::optional<std::string> name,
                                   std::size_t staff_count) {
  std::uint16_t id = 0;
  if (!instruments.empty()) {
    std::uint16_t largest = 0;
    for (const auto& i : instruments) largest = std::max(largest, i.id);
    // The new id is one above the largest in use, not the list length, so ids 0 and 4 are followed
    // by 5.
    id = largest == 65535 ? largest : static_cast<std::uint16_t>(largest + 1);
  }
  std::string text = name ? std::move(*name) : "Staff " + std::to_string(instruments.size() + 1);
  instruments.push_back({id, std::move(text), "", staves_of(staff_count)});
  return id;
}

std::vector<std::uint16_t> assign_bands_by_position(std::span<const std::size_t> band_sizes,
                                                    std::span<const std::uint16_t> ids,
                                                    std::vector<Instrument>& instruments) {
  std::vector<std::uint16_t> out;
  // Three bands against two ids take both ids in order, and the third band becomes a new
  // instrument.
  for (std::size_t i = 0; i < band_sizes.size(); ++i)
    out.push_back(i < ids.size() ? ids[i] : add_score_instrument(instruments, std::nullopt, band_sizes[i]));
  return out;
}

ScoreMap build_score_map(std::uint32_t page_count, std::span<const DetectedPage> pages) {
  ScoreMap map;
  map.page_count = page_count;
  // Each page gets an entry up front, so a page without systems still shows up in the map.
  for (std::uint32_t i = 0; i < page_count; ++i) map.pages.push_back({i, {}});
  std::vector<SystemLayout> layouts;
  for (const auto& [index, systems] : pages) {
    std::vector<SystemMap> out;
    for (const DetectedSystem& system : systems) {
      std::vector<std::size_t> sizes;
      for (const auto& b : system.bands) sizes.push_back(b.end - b.first);
      const std::size_t staff_count = system.staves.size();
      bool review = false;
      std::vector<std::uint16_t> ids;
      const bool labelled = std::any_of(system.bands.begin(), system.bands.end(),
                                        [](const DetectedBand& b) { return b.label; });
      if (labelled) {
        for (std::size_t k = 0; k < system.bands.size(); ++k) {
          const auto& label = system.bands[k].label;
          if (!label) {
            // An unlabelled band beside labelled ones is not matched by guess: it becomes a new
            // instrument and the system is marked for review.
            ids.push_back(add_score_instrument(map.instruments, std::nullopt, sizes[k]));
            review = true;
          } else {
            ids.push_back(labelled_band(map.instruments, ids, *label, sizes[k]));
          }
        }
      } else if (auto it = std::find_if(layouts.rbegin(), layouts.rend(),
                                        [&](const SystemLayout& l) { return l.staff_count == staff_count; });
                 it != layouts.rend()) {
        // The search runs from the back, so the most recent layout wins. Its sizes replace the
        // detected ones: three staves detected as three bands become two if the remembered layout
        // was 1 and 2.
        sizes = it->sizes;
        ids = it->ids;
      } else if (map.instruments.empty()) {
        for (std::size_t size : sizes) ids.push_back(add_score_instrument(map.instruments, std::nullopt, size));
      } else {
        std::vector<std::uint16_t> existing;
        for (const auto& i : map.instruments) existing.push_back(i.id);
        ids = assign_bands_by_position(sizes, existing, map.instruments);
        review = true;
      }

      SystemMap s;
      // The detected extents fit only if the number of bands and each band's size agree with the
      // assignment; otherwise the staves are regrouped.
      bool same_bands = ids.size() == system.bands.size();
      for (std::size_t k = 0; same_bands && k < system.bands.size(); ++k)
        same_bands = sizes[k] == system.bands[k].end - system.bands[k].first;
      if (same_bands) {
        for (std::size_t k = 0; k < std::min(ids.size(), system.band_extents.size()); ++k)
          s.bands.push_back({ids[k], system.band_extents[k].first, system.band_extents[k].second});
      } else {
        s.bands = regrouped_bands(system, SystemLayout{sizes, staff_count, ids});
      }
      // An unsure assignment is left out, or the lookup above would hand its ids on to later
      // systems as if they were settled.
      if (!review) layouts.push_back({sizes, staff_count, ids});
      s.bounds = system.bounds;
      s.header = system.header;
      for (const auto& m : system.markings) s.markings.push_back({m.kind, m.rect, m.text});
      s.needs_review = review;
      out.push_back(std::move(s));
    }
    const auto page_index = index;  // a structured binding cannot be captured by every compiler we build with
    auto page = std::find_if(map.pages.begin(), map.pages.end(),
                             [&](const PageMap& p) { return p.index == page_index; });
    // A page index at or beyond page_count has no entry yet and is appended, which is one reason
    // for the sort below.
    if (page != map.pages.end()) page->systems = std::move(out);
    else map.pages.push_back({index, std::move(out)});
  }
  std::stable_sort(map.pages.begin(), map.pages.end(),
                   [](const PageMap& a, const PageMap& b) { return a.index < b.index; });
  return map;
}

}  // namespace tolvarine::core
