#pragma once
// The notation tool: the editor opened at a point for a new stamp, the
// writing of a notation stamp, the stamping of an armed symbol, and the
// hint its settings show.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// Opens the editor for a new stamp at the point (an existing stamp it held
// is forgotten); it has not been drawn yet.
void open_notation_editor_at(app::AppState& state, std::uint16_t page, core::Point pos);

// Writes a notation stamp (view coordinates) into the markup document as
// one undo step and its page-space copy into the open document's
// collection, puts its symbol first among the recent symbols (saving the
// settings file at once), and selects it. Answers its id.
std::string write_notation_stamp(app::AppState& state, const core::NotationStampData& stamp);

// The symbol armed for one stamp (none: 255 or out of range) and the one
// held for many.
std::optional<core::NotationSymbol> one_shot_notation(const app::AppState& state);
std::optional<core::NotationSymbol> held_notation(const app::AppState& state);

// Stamps the one-shot symbol at the point (normalised, in the view), then
// disarms it and gives back the tool it came from. None when no symbol is
// armed or editing is locked.
std::optional<std::string> stamp_armed_notation(app::AppState& state, std::uint16_t page, core::Point pos);

// Stamps the held symbol at the point while the notation tool is active;
// the symbol stays held and the new stamp is not left selected. None when
// no symbol is held, another tool is active or editing is locked.
std::optional<std::string> stamp_held_notation(app::AppState& state, std::uint16_t page, core::Point pos);

// The page canvas's step for an armed symbol (one-shot, else held) while
// the notation tool is active: its ghost at the pointer, and a click inside
// the page stamps it at the clamped point. True when a stamp was written;
// the tools then leave this frame's input alone.
bool armed_notation_step(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

// One line: the armed one-shot symbol, else the symbol held from the
// notation toolbar, else how the tool is used.
std::string notation_tool_hint(const app::AppState& state);

}  // namespace tolvarine::client::tools
