#include "tolvarine/core/markup/score_position.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

namespace {

const PlayOrderBar* bar_at(std::span<const PlayOrderBar> order, std::uint64_t position) {
  if (position == 0 || position > order.size()) return nullptr;
  return &order[position - 1];
}

std::optional<PageBox> system_box(std::span<const ReadingPage> pages, const PlayOrderBar& bar) {
  if (bar.page_index >= pages.size()) return std::nullopt;
  std::optional<ReadingRect> box;
  for (const ReadingStaff& s : pages[bar.page_index].staves) {
    if (s.system != bar.system_index) continue;
    if (!box) {
      box = ReadingRect{s.x0, s.top, s.x1, s.bottom};
      continue;
    }
    // std::fmin and std::fmax keep the running value against a NaN.
    box->left = std::fmin(box->left, s.x0);
    box->top = std::fmin(box->top, s.top);
    box->right = std::fmax(box->right, s.x1);
    box->bottom = std::fmax(box->bottom, s.bottom);
  }
  if (!box) return std::nullopt;
  return PageBox{bar.page_index, *box};
}

float band_distance(const PlaybackSpot& s, float y) { return y < s.top ? s.top - y : std::max(y - s.bottom, 0.0f); }

}  // namespace

std::optional<PageBox> system_box_at_play_position(std::span<const ReadingPage> pages,
                                                   std::span<const PlayOrderBar> order, std::uint64_t position) {
  const PlayOrderBar* bar = bar_at(order, position);
  if (bar == nullptr) return std::nullopt;
  return system_box(pages, *bar);
}

std::optional<PageBox> bar_box_at_play_position(std::span<const ReadingPage> pages, std::span<const PlayOrderBar> order,
                                                std::uint64_t position) {
  const PlayOrderBar* bar = bar_at(order, position);
  if (bar == nullptr) return std::nullopt;
  auto box = system_box(pages, *bar);
  if (!box || !(bar->x0 < bar->x1)) return std::nullopt;
  return PageBox{box->page_index, {bar->x0, box->rect.top, bar->x1, box->rect.bottom}};
}

std::vector<ReadingRect> fingering_mask_rects(std::span<const ReadingPage> pages, std::uint64_t page_index,
                                              FingeringFilter filter) {
  std::vector<ReadingRect> out;
  if (!filter.hide_left_hand && !filter.hide_right_hand && !filter.hide_string_numbers) return out;
  if (page_index >= pages.size()) return out;
  for (const ReadingFingering& f : pages[page_index].fingerings) {
    const bool hide = (f.category == ReadingFingeringCategory::LeftHand && filter.hide_left_hand) ||
                      (f.category == ReadingFingeringCategory::RightHand && filter.hide_right_hand) ||
                      (f.category == ReadingFingeringCategory::StringNumber && filter.hide_string_numbers);
    if (hide) out.push_back(f.rect);
  }
  return out;
}

std::optional<float> seek_time_at_point(std::span<const PlaybackSpot> spots, std::uint64_t page_index, float x, float y,
                                        float current_time) {
  const PlaybackSpot* band = nullptr;
  float best = 0;
  for (const PlaybackSpot& s : spots) {
    if (s.page_index != page_index) continue;
    const float d = band_distance(s, y);
    if (band == nullptr || d < best) {
      band = &s;
      best = d;
    }
  }
  if (band == nullptr) return std::nullopt;

  auto candidate = [&](const PlaybackSpot& s) {
    return s.page_index == page_index && s.top <= band->bottom && s.bottom >= band->top;
  };
  std::optional<float> left_of, leftmost;
  for (const PlaybackSpot& s : spots) {
    if (!candidate(s)) continue;
    if (s.x <= x && (!left_of || s.x > *left_of)) left_of = s.x;
    if (!leftmost || s.x < *leftmost) leftmost = s.x;
  }
  const std::optional<float> column = left_of ? left_of : leftmost;
  if (!column) return std::nullopt;

  std::optional<float> time;
  for (const PlaybackSpot& s : spots) {
    if (!candidate(s) || s.x != *column) continue;
    if (!time || std::fabs(s.time - current_time) < std::fabs(*time - current_time)) time = s.time;
  }
  return time;
}

std::optional<PlaybackSpot> entry_at_time(std::span<const PlaybackSpot> spots, float time) {
  if (std::isnan(time)) return std::nullopt;
  const auto it = std::upper_bound(spots.begin(), spots.end(), time,
                                   [](float t, const PlaybackSpot& s) { return t < s.time; });
  if (it == spots.begin()) return std::nullopt;
  return *(it - 1);
}

}  // namespace tolvarine::core
