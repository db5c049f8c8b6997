#pragma once
// Answers about the read score that painting and playback need: the box of
// the system or bar at a position of the playing order, the printed
// fingerings to paint over, the playback time a click means and the spot
// playing at a time.
//
// The reading model's records appear here only with the fields these lookups
// read; callers fill them from the reading and its playing order.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

// Left, top, right, bottom in the reading's page coordinates.
using ReadingRect = base::Rect;

struct ReadingStaff {
  float top = 0, bottom = 0, x0 = 0, x1 = 0;
  std::uint64_t system = 0;
};

enum class ReadingFingeringCategory : std::uint8_t { LeftHand, RightHand, StringNumber };

struct ReadingFingering {
  ReadingFingeringCategory category = ReadingFingeringCategory::LeftHand;
  ReadingRect rect;
};

struct ReadingPage {
  std::vector<ReadingStaff> staves;
  std::vector<ReadingFingering> fingerings;
};

// One bar of the playing order (repeats, voltas and jumps expanded).
struct PlayOrderBar {
  std::uint64_t page_index = 0;
  std::uint64_t system_index = 0;
  float x0 = 0, x1 = 0;
};

struct PageBox {
  std::uint64_t page_index = 0;
  ReadingRect rect;
  friend bool operator==(const PageBox&, const PageBox&) = default;
};

// Position counts from 1.
std::optional<PageBox> system_box_at_play_position(std::span<const ReadingPage> pages,
                                                   std::span<const PlayOrderBar> order, std::uint64_t position);
std::optional<PageBox> bar_box_at_play_position(std::span<const ReadingPage> pages, std::span<const PlayOrderBar> order,
                                                std::uint64_t position);

struct FingeringFilter {
  bool hide_left_hand = false;
  bool hide_right_hand = false;
  bool hide_string_numbers = false;
};

std::vector<ReadingRect> fingering_mask_rects(std::span<const ReadingPage> pages, std::uint64_t page_index,
                                              FingeringFilter filter);

// One note of the time-ordered playback list.
struct PlaybackSpot {
  std::uint64_t page_index = 0;
  float time = 0;  // seconds from the start of the playback
  float x = 0;
  float top = 0, bottom = 0;  // the note's staff band
  friend bool operator==(const PlaybackSpot&, const PlaybackSpot&) = default;
};

// The playback time a click at (x, y) on a page stands for; of a note played
// more than once, the occurrence nearest to the current time.
std::optional<float> seek_time_at_point(std::span<const PlaybackSpot> spots, std::uint64_t page_index, float x, float y,
                                        float current_time);

// The last spot at or before the time; the list is sorted by time.
std::optional<PlaybackSpot> entry_at_time(std::span<const PlaybackSpot> spots, float time);

}  // namespace tolvarine::core
