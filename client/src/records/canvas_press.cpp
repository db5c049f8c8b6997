/*
 * Ends a stamp dial or tool gesture press by switching to the magic pen, and tells whether that
 * pen may draw. The two functions meet in press_consumed: finishing a press sets it, and drawing
 * stays off while it is set.
 */
#include "tolvarine/client/records/canvas_press.hpp"

#include <variant>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::records {

bool finish_canvas_press(app::AppState& state, std::uint8_t tool, std::optional<core::MarkupKind> item) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& c = t.canvas_press;
  const auto* stamp = std::get_if<StampDialPress>(&c.press);
  const auto* gesture = std::get_if<ToolGesturePress>(&c.press);
  if (!(stamp && stamp->tool == tool) && !(gesture && gesture->tool == tool)) return false;
  // stamp and gesture point into c.press, so neither may be read after this assignment.
  c.press = PressIdle{};
  c.dial_anchor.reset();
  c.press_consumed = true;
  app::record_of<records::PaintState>(state).barre_drag = {};
  app::record_of<records::PaintState>(state).ligado_drag = {};
  t.active_tool = core::tool_byte(core::Tool::MagicPen);
  // Without an item the pen keeps the one it had.
  if (item) c.magic_pen_item = std::move(item);
  t.selection.reset();
  return true;
}

bool magic_pen_draws(const app::AppState& state) {
  const auto& c = app::record_of<records::ToolState>(state).canvas_press;
  return app::record_of<records::ToolState>(state).active_tool == core::tool_byte(core::Tool::MagicPen) &&
         std::holds_alternative<PressIdle>(c.press) && !c.press_consumed;
}

}  // namespace tolvarine::client::records
