/*
 * Small stateless helpers decide which voices show, where the lines between instruments run and
 * which neighbouring bars join the current one.
 */
#include "tolvarine/core/markup/page_overlay.hpp"

namespace tolvarine::core {

namespace {
// Voices other than 2 and 3 count as 1, so a filter on voice 1 also passes voice 0.
std::uint8_t normal_voice(std::uint8_t v) { return v == 2 || v == 3 ? v : 1; }
}  // namespace

bool voice_passes_filter(std::uint8_t voice, bool filter_on, std::uint8_t filter_voice) {
  return !filter_on || normal_voice(voice) == normal_voice(filter_voice);
}

std::vector<SeparatorLine> instrument_separator_lines(std::span<const PageMap> pages, std::uint32_t page) {
  std::vector<SeparatorLine> out;
  for (const PageMap& p : pages) {
    if (p.index != page) continue;
    for (const SystemMap& s : p.systems) {
      if (s.bands.empty()) continue;
      const float left = s.bounds.left, right = s.bounds.right;
      out.push_back({s.bands.front().top, left, right});
      // A line goes below the last band of each run of one instrument: bands A, A, B give the top
      // line, then the bottoms of the second and third bands.
      for (std::size_t i = 0; i < s.bands.size(); ++i)
        if (i + 1 == s.bands.size() || s.bands[i + 1].instrument_id != s.bands[i].instrument_id)
          out.push_back({s.bands[i].bottom, left, right});
    }
    break;
  }
  return out;
}

BarWindow bar_window(std::uint64_t current, std::uint64_t bar_count, bool prev_bar, bool next_bar) {
  return {current, prev_bar && current > 1 ? current - 1 : current,
          next_bar && current < bar_count ? current + 1 : current};
}

bool is_context_bar(const BarWindow& w, std::uint64_t bar) {
  return w.first <= bar && bar <= w.last && bar != w.current;
}

}  // namespace tolvarine::core
