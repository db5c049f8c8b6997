/*
 * Stacks the bands of chosen instruments into strips, one for each system that has any of them, in
 * map order, and finds the strip nearest to a height on a page. Choices arrive as positions in
 * map.instruments and are turned into ids, which are then matched against the bands. Every strip
 * is scaled to the same width, so offsets, heights and the gap share one unit.
 */
#include "tolvarine/core/score_map/part_view.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {
namespace {

constexpr float kSmallestWidth = 0.0001f;

// The instrument ids the chosen indices name.
std::vector<std::uint16_t> chosen_ids(const ScoreMap& map, const std::vector<std::uint16_t>& chosen) {
  std::vector<std::uint16_t> ids;
  for (auto index : chosen)
    if (index < map.instruments.size()) ids.push_back(map.instruments[index].id);
  return ids;
}

// One rectangle spans from the topmost to the lowest chosen band, so an unchosen band lying
// between two chosen ones is included.
std::optional<NormRect> chosen_band(const SystemMap& system, const std::vector<std::uint16_t>& ids) {
  std::optional<NormRect> band;
  for (const auto& b : system.bands) {
    if (std::find(ids.begin(), ids.end(), b.instrument_id) == ids.end()) continue;
    const float top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    if (!band) {
      band = NormRect{system.bounds.left, top, system.bounds.right, bottom};
    } else {
      band->top = std::min(band->top, top);
      band->bottom = std::max(band->bottom, bottom);
    }
  }
  return band;
}

}  // namespace

PartViewLayout layout_part_view(const ScoreMap& map, const std::vector<std::uint16_t>& chosen,
                                const std::vector<float>& aspect_ratios, float gap) {
  PartViewLayout layout;
  layout.gap = gap;
  if (!chosen.empty()) layout.smallest_chosen = *std::min_element(chosen.begin(), chosen.end());
  const auto ids = chosen_ids(map, chosen);
  if (ids.empty()) return layout;
  float cursor = 0;
  for (const auto& page : map.pages) {
    float ratio = page.index < aspect_ratios.size() ? aspect_ratios[page.index] : 0.0f;
    // The negated test also catches NaN. A missing or unusable ratio gives strips of zero height,
    // which still take their place in the list.
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 0;
    for (std::size_t s = 0; s < page.systems.size(); ++s) {
      const auto& system = page.systems[s];
      const auto band = chosen_band(system, ids);
      if (!band) continue;
      PartViewStrip strip;
      strip.page = page.index;
      strip.system = static_cast<std::uint32_t>(s);
      strip.band = *band;
      if (system.header && system.header->top < band->top) {
        strip.has_header = 1;
        strip.header = *system.header;
        // Cut off at the band's top so that header and band do not show the same area twice.
        strip.header.bottom = std::min(strip.header.bottom, band->top);
      }
      // Dividing by the band's width brings strips to a common width; the lower limit prevents
      // division by zero. Width 0.8, height 0.2 and ratio 1.4 give a scale of 1.75 and a band
      // height of 0.35.
      const float scale = ratio / std::max(band->width(), kSmallestWidth);
      strip.band_height = band->height() * scale;
      strip.header_height = strip.has_header ? strip.header.height() * scale : 0.0f;
      // The gap goes only between strips: two of height 0.35 with a gap of 0.1 start at 0 and 0.45
      // and total 0.8.
      if (!layout.strips.empty()) cursor += gap;
      strip.offset = cursor;
      cursor += strip.header_height + strip.band_height;
      layout.strips.push_back(strip);
    }
  }
  layout.total_height = cursor;
  return layout;
}

std::optional<std::size_t> nearest_part_view_strip(const std::vector<PartViewStrip>& strips, std::uint32_t page,
                                                   float y) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    if (strips[i].page != page) continue;
    const auto& band = strips[i].band;
    const float distance = y < band.top ? band.top - y : (y > band.bottom ? y - band.bottom : 0.0f);
    // A height inside a band has distance 0, and the strict comparison lets the earlier strip win
    // a tie.
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace tolvarine::core
