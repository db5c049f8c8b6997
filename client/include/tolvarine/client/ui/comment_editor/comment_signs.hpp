#pragma once
// The comment screens' sign chips and the anti-rush alarm panel, which the
// comment sign picker lays out.

#include <cstdint>
#include <span>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// A comment's sign as the editor edits it.
struct CommentSignChoice {
  std::uint32_t dwell_ms = 2500;  // 1 to 10 seconds in steps of half a second
  std::uint8_t sign = 0;          // 0 none, 1 eyes, 2 caution, 3 stop, 4 shift, 5 breath
  bool anti_rush = false;
  friend bool operator==(const CommentSignChoice&, const CommentSignChoice&) = default;
};

inline constexpr std::uint8_t kSignCount = 6;
// "None", "Eyes", "Caution", "Stop", "Shift", "Breath"; the hover texts.
std::string_view sign_chip_label(std::uint8_t sign);
std::string_view sign_chip_hover_text(std::uint8_t sign);

// One row of chips, each `cell_width` wide; a click sets `sign` and `clicked`.
void comment_sign_cells(toolkit::Context& context, std::span<const std::uint8_t> signs, std::uint8_t& sign,
                        float cell_width, bool& clicked);

// The "Anti-Rush Alarm" toggle and, while it is on, the dwell time in seconds.
void anti_rush_block(toolkit::Context& context, CommentSignChoice& choice, toolkit::Color body, toolkit::Color muted,
                     std::uint8_t sign, toolkit::Color accent);

}  // namespace tolvarine::client::ui
