#pragma once
// The flashes shown where another member's new markup landed: a short pulse,
// markers on pages in view (at most 8) and, for a page out of view, a notice
// naming who added what. All times are milliseconds of the program's clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

struct ReceivedArrivalFlash {
  std::string sender;
  std::string label;  // at most 40 characters
  float x = 0, y = 0;
  std::uint16_t page_index = 0;
  bool operator==(const ReceivedArrivalFlash&) const = default;
};

// The kind text without control characters, cut after 40 characters; "Mark"
// when nothing but white space is left.
std::string arrival_flash_label(std::string_view kind);
// None for a position that is not finite; the position clamped to 0..1.
std::optional<ReceivedArrivalFlash> build_arrival_flash(std::string sender, std::uint16_t page_index, float x, float y,
                                                        std::string_view kind);

struct ArrivalPulseState {
  bool active = false;
  std::uint64_t start = 0, end = 0;
  float base_level = 0;
};
struct ArrivalMarker {
  float x = 0, y = 0;
  std::uint64_t time = 0;
  std::uint16_t page_index = 0;
};
struct ArrivalNotice {
  std::string sender, label;
  float x = 0, y = 0;
  std::uint16_t page_index = 0;
  std::uint64_t time = 0;
};
struct ArrivalFlashBoard {
  ArrivalPulseState pulse;
  std::vector<ArrivalMarker> markers;  // oldest first
  std::optional<ArrivalNotice> notice;
};

inline constexpr std::size_t kMaxArrivalMarkers = 8;

float arrival_pulse_level(const ArrivalPulseState& pulse, std::uint64_t t);
void push_arrival_flash(ArrivalFlashBoard& board, const ReceivedArrivalFlash& flash, bool page_visible,
                        MarkupArrivalFlashStyle style, std::uint64_t t);
void prune_arrival_flashes(ArrivalFlashBoard& board, std::uint64_t t);
std::optional<ArrivalNotice> current_arrival_notice(const ArrivalFlashBoard& board, std::uint64_t t);
// True when nothing is left to animate (the frame then stops asking for repaints).
bool arrival_flashes_idle(const ArrivalFlashBoard& board, std::uint64_t t);

}  // namespace tolvarine::core
