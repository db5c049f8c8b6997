#pragma once
// The magic pen on one page: the hold-still test that opens its tool dial,
// the tool dial and the stamp dial (their geometry, their look, the entry
// the pointer chooses) and the lent barre and ligado drawn from the dial's
// anchor.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

struct ImDrawList;

namespace tolvarine::client::magic_pen {

inline constexpr double kDialHoldSeconds = 0.6;
inline constexpr float kDialHoldSlop = 8.0f;   // pixels the press may wander
inline constexpr float kDialDeadZone = 22.0f;  // around the centre no entry is chosen
inline constexpr float kDialReach = 320.0f;    // a click farther away closes the dial
inline constexpr float kToolDialMargin = 122.0f;
inline constexpr float kStampDialMargin = 94.0f;

// Keeps a dial's centre inside the area shrunk by the margin on every side;
// where the area is narrower than twice the margin, its centre.
base::Point clamp_dial_center(base::Point point, base::Rect area, float margin);
// The entry of an n-entry dial the offset from its centre points at: entry 0
// straight above, the others clockwise; none in the dead zone.
std::optional<std::size_t> dial_selection(base::Point offset, std::size_t entries);

// The glyph and the label (empty when none) of a tool on the tool dial; an
// empty glyph stands for the rail's drawn fretboard icon.
struct DialEntryLook {
  std::string_view glyph;
  std::string_view label;
};
DialEntryLook dial_entry_look(core::Tool tool);

void paint_dial(toolkit::Context& context, ImDrawList* layer, base::Point centre, std::span<const core::Tool> entries,
                std::optional<std::size_t> selected);
void paint_stamp_dial(toolkit::Context& context, ImDrawList* layer, base::Point centre,
                      std::span<const std::string_view> entries, std::optional<std::size_t> selected);

// The magic pen's part of the page canvas; true when the markup document
// changed.
bool magic_pen_canvas(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas);

}  // namespace tolvarine::client::magic_pen
