/*
 * Keeps the magic pen's press in order once per frame, apart from the pages. It first drops a dial
 * or lent tool that no longer matches the active tool, then handles Escape on the dials, hands a
 * barre's second point to its fret dial, and watches an eraser or mover until its use is over.
 * Last it clears press_consumed when the buttons have come to rest, which lets the canvases take a
 * new press.
 */
#include "tolvarine/client/magic_pen/frame_step.hpp"

#include <imgui.h>

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using core::Tool;

struct FrameButtons {
  bool down = false, pressed = false, released = false, dragging = false;
};

FrameButtons frame_buttons() {
  FrameButtons b;
  for (int i = 0; i < ImGuiMouseButton_COUNT; ++i) {
    b.down |= ImGui::IsMouseDown(i);
    b.pressed |= ImGui::IsMouseClicked(i);
    b.released |= ImGui::IsMouseReleased(i);
  }
  // Dragging is read from the left button alone, while the other three fields cover all buttons.
  b.dragging = ImGui::IsMouseDragging(ImGuiMouseButton_Left);
  return b;
}

void drop_to_idle(app::AppState& state) {
  auto& paint_state = app::record_of<records::PaintState>(state);
  auto& c = app::record_of<records::ToolState>(state).canvas_press;
  // Unlike close_dial, this leaves press_consumed alone; a caller that must block the current
  // press sets it itself.
  c.press = records::PressIdle{};
  c.dial_anchor.reset();
  paint_state.barre_drag = {};
  paint_state.ligado_drag = {};
}

// Follows the lent tool's press: pressed, dragged, released.
void track_press(records::ToolGesturePress& lent, const FrameButtons& b, toolkit::Context& context) {
  if (b.pressed) {
    lent.pressed = true;
    lent.dragged |= b.dragging;
  } else if (lent.pressed && b.dragging) {
    lent.dragged = true;
  }
  // A release counts only after a press seen here, so letting go of the button that chose the tool
  // does not end it.
  if (lent.pressed && b.released) {
    lent.released = true;
    context.request_repaint();
  }
}

}  // namespace

void magic_pen_frame_step(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& c = t.canvas_press;
  const FrameButtons b = frame_buttons();
  // Another tool chosen by other means ends the dial or the lent tool.
  const auto* gesture = std::get_if<records::ToolGesturePress>(&c.press);
  // A lent tool is itself the active tool, except for the notation picker, during which the magic
  // pen stays active. The dials and the idle state expect the magic pen too.
  const std::uint8_t expected = gesture && gesture->tool != core::tool_byte(Tool::NotationStamp)
                                    ? gesture->tool
                                    : core::tool_byte(Tool::MagicPen);
  if (t.active_tool != expected) {
    if (!std::holds_alternative<records::PressIdle>(c.press)) drop_to_idle(state);
    // The item placed last is the magic pen's settings target, so it is forgotten when another
    // tool takes over.
    if (t.active_tool != core::tool_byte(Tool::MagicPen)) c.magic_pen_item.reset();
  }
  bool tracked = false;
  if (std::holds_alternative<records::MagicPenDialPress>(c.press)) {
    if (toolkit::consume_key_exact(context, {}, toolkit::Key::Escape)) {
      drop_to_idle(state);
      // Escape may come while the button is still down; without this the same hold could open the
      // dial again.
      c.press_consumed = true;
    }
  } else if (const auto* dial = std::get_if<records::StampDialPress>(&c.press)) {
    if (toolkit::consume_key_exact(context, {}, toolkit::Key::Escape))
      records::finish_canvas_press(state, dial->tool, {});
  } else if (auto* lent = std::get_if<records::ToolGesturePress>(&c.press)) {
    // A lent barre's second point opens its fret dial.
    if (lent->tool == core::tool_byte(Tool::Barre) && lent->second) {
      auto& ranges = t.ranges;
      // Taking the point out with exchange opens the fret dial once and not again on the next
      // frame.
      ranges.pending_barre = records::PendingBarre{lent->page, lent->start, *std::exchange(lent->second, std::nullopt)};
      ranges.barre_label_target_id.reset();
      context.request_repaint();
    }
    const bool eraser = lent->tool == core::tool_byte(Tool::Eraser);
    const bool mover = lent->tool == core::tool_byte(Tool::Mover);
    // The release was noted by track_press in an earlier step, so the tool is ended a frame after
    // it.
    if ((eraser || mover) && lent->released) {
      // The eraser ends after one press. The mover ends after a drag or a click that selects
      // nothing; a click that leaves a selection keeps it lent, ready for the drag that follows.
      if (eraser || lent->dragged || !t.selection) {
        records::finish_canvas_press(state, lent->tool, std::nullopt);
      } else {
        lent->pressed = lent->dragged = lent->released = false;
      }
    } else if ((eraser || mover) && !c.press_consumed) {
      track_press(*lent, b, context);
      tracked = true;
    }
  }
  // Waits for a frame with no button down and none just released, so the release of a consumed
  // press is still ignored.
  if (!tracked && c.press_consumed && !b.down && !b.released) c.press_consumed = false;
}

}  // namespace tolvarine::client::magic_pen
