#pragma once
// The large count-in badge that beats "3", "2", "1", "Go!" over the board
// before the page turner follows the music: a disc in the theme's panel
// colour with the theme's green ring and label, 14 % larger at the start of
// each beat and shrinking to its own size by the beat's end.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::hands_free {

inline constexpr float kCountInBadgeRadius = 64;

struct CountInBadgeLook {
  float radius = kCountInBadgeRadius;
  float text_size = 64;
  float ring_width = 3;
  float ring_strength = 0.7f;  // every channel of the ring, alpha too
};
// The look at `t`, the progress within the beat (clamped to 0..1); "Go!"
// (exactly those bytes) has a smaller text and a full, wider ring.
CountInBadgeLook count_in_badge_look(std::string_view label, float t);

// Paints the badge centred at `centre` on the foreground, above the board.
void count_in_badge(toolkit::Context& context, toolkit::Point centre, std::string_view label, float t);

}  // namespace tolvarine::client::hands_free
