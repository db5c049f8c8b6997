#pragma once
// Small pickers of the tool settings row: the opacity row of the
// highlighters, the voice picker of the voice highlighter, the barre's
// fraction and prefix chips, and the display copies of a selected guide.
// Colours come from the current theme's palette; Dark Rosewood has fixed
// colours of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::chrome {

// "Opacity", a slider over [low, high] in steps of 0.01 and the value as a
// percentage; true when the slider changed the value this frame.
bool opacity_row(toolkit::Context& context, std::string_view label, float& value, float low, float high);
// "50%": the value times 100, rounded.
std::string opacity_text(float value);

// Voices 1 melody, 2 bass, 3 inner.
std::string_view voice_label(std::uint8_t voice);
toolkit::Color voice_color(std::uint8_t voice);
// The voice clicked this frame, also the one already chosen.
std::optional<std::uint8_t> voice_picker(toolkit::Context& context, std::uint8_t current);

// "Full", "½", "⅓", "⅔", then "C" and "B": the (fraction, prefix) a click chose.
std::optional<std::pair<std::string, std::string>> barre_chips(toolkit::Context& context, std::string_view fraction,
                                                               std::string_view prefix);

// The toolbar's small toggle chip: 11-point text in the choice-chip colours
// of the current theme, at least `min_width` wide.
ui::Response small_chip_button(toolkit::Context& context, std::string_view label, bool selected, float min_width = 0);
// The width that chip takes with no `min_width`.
float small_chip_width(std::string_view label);
// The same chip with its hover text, taking no click unless `enabled`.
ui::Response small_chip_button(toolkit::Context& context, std::string_view label, bool selected, bool enabled,
                               std::string_view tooltip);
// "▶ Count In" as a small chip, always in its selected look; no click
// unless `enabled`.
ui::Response count_in_chip(toolkit::Context& context, bool enabled);
// "None", "H", "P", "S": the ligado articulation a click chose ("" for
// "None"). Only an articulation of exactly that letter selects a chip.
std::optional<std::string> articulation_chips(toolkit::Context& context, std::string_view articulation);

}  // namespace tolvarine::client::chrome
