/*
 * Ends a pending canvas press by switching to the magic pen, and lists the tools for that pen's
 * dial. The press must be a stamp dial or tool gesture carrying the given tool byte; otherwise the
 * result is false and the state is untouched.
 */
#include "tolvarine/client/tools/magic_pen/dial_press.hpp"

namespace tolvarine::client::tools {

bool finish_canvas_press(app::AppState& state, std::uint8_t tool, std::optional<core::MarkupKind> item) {
  auto& t = state.tools;
  auto& c = t.canvas_press;
  const auto* stamp = std::get_if<StampDialPress>(&c.press);
  const auto* gesture = std::get_if<ToolGesturePress>(&c.press);
  if (!(stamp && stamp->tool == tool) && !(gesture && gesture->tool == tool)) return false;
  // `stamp` and `gesture` point into this variant, so neither may be read after the assignment.
  c.press = PressIdle{};
  c.dial_anchor.reset();
  c.press_consumed = true;
  t.active_tool = core::tool_byte(core::Tool::MagicPen);
  if (item) c.magic_pen_item = std::move(item);
  t.selection.reset();
  return true;
}

std::vector<core::Tool> magic_pen_dial(const app::AppState& state) {
  return core::magic_pen_dial_tools(state.tools.remembered.magic_pen_tools, state.toolbars.guitar_toolbar_shown);
}

}  // namespace tolvarine::client::tools
