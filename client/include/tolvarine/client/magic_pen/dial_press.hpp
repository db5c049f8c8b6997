#pragma once
// The magic pen's dial: opening it, acting on the tool chosen on it, the
// fingering and string stamp dial it opens, and ending a press the magic pen
// handed on.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::magic_pen {

// The dial as shown: the remembered tools, the guitar tools only while the
// guitar toolbar is shown, the eraser alone when nothing is left.
std::vector<core::Tool> magic_pen_dial(const app::AppState& state);

// Opens the tool dial, held, at a normalised point of a page, and takes away
// the stroke the pen began during the hold. True when a live copy of that
// stroke left the markup document (in a room).
bool open_dial(app::AppState& state, std::uint16_t page, float x, float y);
// Acts on the tool chosen on the open tool dial: lends it from the dial's
// anchor, opens the stamp dial, or closes the dial.
void apply_dial_choice(app::AppState& state, std::uint8_t tool);
// The labels of the stamp dial of a fingering or string stamp tool, the
// index of each being the value stored; none for another tool.
std::vector<std::string_view> stamp_dial_entries(std::uint8_t tool);
// Writes the stamp of the open stamp dial's sector at its anchor and returns
// to the magic pen; true when a record was written.
bool commit_stamp_dial_choice(app::AppState& state, std::size_t sector);

}  // namespace tolvarine::client::magic_pen
