#pragma once
// The audition's base tempo control: "−", the tempo in beats per minute
// (dragged sideways, 4 points a beat, or double-clicked to type), "+"; and
// the frameless step button it is made of. The control only proposes a
// tempo; its caller bounds and stores it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::audition {

// A frameless text button of at least 18 x 18 points, its text at 12 points
// in the strong text colour, muted (and taking no click) when not enabled.
ui::Response tempo_step_button(toolkit::Context& context, std::string_view text, bool enabled,
                               std::string_view tooltip);

// The tempo the user asked for in this frame when it differs from `tempo`;
// a "−" or "+" click may propose one outside 30..240.
std::optional<int> tempo_control(toolkit::Context& context, std::uint16_t tempo);

// The control in a frame of the theme's card surface and border, corners 10,
// 3 points of margin at its sides.
std::optional<int> framed_tempo(toolkit::Context& context, std::uint16_t tempo);

// A typed tempo: blanks trimmed, an optional "+", digits only, at most 65535,
// limited to 30..240; none for anything else.
std::optional<std::uint16_t> typed_tempo(std::string_view text);

}  // namespace tolvarine::client::audition
