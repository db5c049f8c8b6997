#pragma once
// Decisions the page painter takes while drawing overlays: the voice filter
// of highlights, the dashed lines between the instruments of each system,
// the bar fixer's context bars and whether the live follow window is drawn.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/markup/passage_timing.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

// Voices 1 melody, 2 bass, 3 inner; any other value counts as 1.
bool voice_passes_filter(std::uint8_t voice, bool filter_on, std::uint8_t filter_voice);

struct SeparatorLine {
  float y = 0, x_from = 0, x_to = 0;
  friend bool operator==(const SeparatorLine&, const SeparatorLine&) = default;
};

// Along each system's top and under each run of one instrument's bands.
std::vector<SeparatorLine> instrument_separator_lines(std::span<const PageMap> pages, std::uint32_t page);

// Bars counted from 1.
struct BarWindow {
  std::uint64_t current = 0, first = 0, last = 0;
  friend bool operator==(const BarWindow&, const BarWindow&) = default;
};

BarWindow bar_window(std::uint64_t current, std::uint64_t bar_count, bool prev_bar, bool next_bar);
bool is_context_bar(const BarWindow& window, std::uint64_t bar);

template <class Payload>
struct AudioTrackerState {
  std::uint64_t frames = 0;
  float sample_rate = 0;
  std::optional<FollowerState<Payload>> follower;
  bool window_hidden = false;  // the flag that stops the painter drawing the window
  std::uint8_t mode = 0;       // mode 2 draws no window either
};

template <class Payload>
bool follow_window_skipped(const AudioTrackerState<Payload>& tracker) {
  return tracker.window_hidden || tracker.mode == 2;
}

// The follow window, or nothing once the player has been quiet for more than
// 4 s and the projection has reached the last expected onset or the end.
template <class Payload>
std::vector<FollowWindowPoint<Payload>> live_follow_window(const AudioTrackerState<Payload>& tracker, double behind,
                                                           double ahead) {
  if (!tracker.follower) return {};
  const FollowerState<Payload>& f = *tracker.follower;
  const double t = static_cast<double>(tracker.frames) / static_cast<double>(tracker.sample_rate);
  if (t - f.last_heard_time > 4.0) {
    if (f.look_ahead_base) {
      if (*f.look_ahead_base + 1 >= f.expected_onsets.size()) return {};
    } else if (f.expected_onsets.empty()) {
      return {};
    }
    if (follow_detail::projected_position(f, t) >= f.end_position - 0.01) return {};
  }
  return follow_window(f, t, behind, ahead);
}

}  // namespace tolvarine::core
