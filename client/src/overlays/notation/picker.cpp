/*
 * Runs the floating notation picker, from which a symbol is chosen for a new or an existing stamp.
 * In each frame notation_picker_overlay lays out the palette, lets show_notation_picker draw it
 * and report what was clicked, and then decides whether to wait, close or write a stamp. The state
 * between frames lives in NotationEditorState: its target tells whether the picker is open and for
 * which stamp, and `shown` and `opening_press` keep the press that opened it from closing it.
 */
#include "tolvarine/client/overlays/notation/picker.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/overlays/notation/palette_body.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/placement.hpp"

namespace tolvarine::client::overlays {
namespace {

using records::NotationEditorClosed;
using records::NotationEditorExisting;
using records::NotationEditorState;

constexpr std::uint8_t kNotationTool = 15;
constexpr float kCross = 20;

// The stored stamp the picker changes, in view coordinates; none for a new
// stamp or one that is gone.
std::optional<core::NotationStampData> picked_stamp(const app::AppState& state, const NotationEditorState& e) {
  // Null unless the target is an existing stamp, so a closed picker and one for a new stamp both
  // end here.
  const auto* existing = std::get_if<NotationEditorExisting>(&e.target);
  if (!existing) return std::nullopt;
  const auto& stamps = state.document.markup.notation_stamps;
  const auto it = stamps.find(existing->id);
  if (it == stamps.end()) return std::nullopt;
  return core::rotated_record_copy(it->second);
}

// Closes without writing a stamp. Closing the target drops the stamp id held in it, and the cells
// go too, so no outdated rectangles remain once the picker is no longer drawn.
void close_picker(app::AppState& state, std::optional<core::MarkupKind> item) {
  NotationEditorState& e = app::record_of<records::ToolState>(state).stamps.notation;
  e.target = NotationEditorClosed{};
  e.cells.reset();
  records::finish_canvas_press(state, kNotationTool, std::move(item));
}

}  // namespace

// Draws the picker and reports the clicks of this frame; it changes no application state itself.
// `current` only marks a cell, and `chosen` stays empty unless a cell was clicked.
NotationPickerOutcome show_notation_picker(toolkit::Context& context, const core::PaletteLayout& layout,
                                           std::optional<core::NotationSymbol> current) {
  NotationPickerOutcome out;
  const base::Rect& panel = layout.panel;
  const core::PaletteLayoutParams& style = core::kNotationPickerStyle;
  out.frame = panel;
  ImGui::SetNextWindowPos(ImVec2(panel.left, panel.top));
  ImGui::SetNextWindowSize(ImVec2(panel.width(), panel.height()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("notation_picker", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  // Raised in every frame, so that the picker stays above windows that came to the front since.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  // The header: the title and the close cross.
  const float title_size = 15;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color text = ui::palette(ui::PaletteRow::StrongText, theme);
  const toolkit::TextLayout title = context.lay_out_text("Notation", title_size);
  context.paint({toolkit::TextShape{
      {panel.left + style.inset, panel.top + (style.top_bar - title.layout.height()) / 2 - title.layout.top},
      "Notation",
      title_size,
      text}});
  // A square of kCross, one inset from the right edge and centred in the top bar: a bar 36 high
  // would put it from 8 to 28.
  const base::Rect cross{panel.right - style.inset - kCross, panel.top + (style.top_bar - kCross) / 2,
                         panel.right - style.inset, panel.top + (style.top_bar + kCross) / 2};
  ImGui::SetCursorScreenPos(ImVec2(cross.left, cross.top));
  out.close_requested = ImGui::InvisibleButton("close", ImVec2(kCross, kCross));
  // IsItemHovered asks about the last item submitted, so this has to follow the close button
  // directly.
  const toolkit::Color cross_colour = ImGui::IsItemHovered() ? ui::palette(ui::PaletteRow::Red, theme) : text;
  const base::Point c{(cross.left + cross.right) / 2, (cross.top + cross.bottom) / 2};
  context.paint({toolkit::LineShape{{c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}, {1.6f, cross_colour}}});
  context.paint({toolkit::LineShape{{c.x - 5, c.y + 5}, {c.x + 5, c.y - 5}, {1.6f, cross_colour}}});
  // The palette, scrolled when it is taller than the room left for it.
  ImGui::SetCursorScreenPos(ImVec2(panel.left, layout.content.top));
  // Its scroll bar fits in the margin right of the cells.
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, style.inset - 4);
  // The child window clips and scrolls the cells while the header above stays in place. EndChild
  // must follow whatever BeginChild returns, so its result is not tested.
  ImGui::BeginChild("palette", ImVec2(panel.width(), layout.content.height()), false);
  std::optional<core::NotationSymbol> picked;
  notation_palette_body(context, layout, style.inset, PaletteLook{}, ImGui::GetID("cells"), current, picked, out.cells);
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::End();
  out.chosen = picked;
  return out;
}

// Answers true only when a stamp was written; waiting and closing both answer false.
bool notation_picker_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  NotationEditorState& e = app::record_of<records::ToolState>(state).stamps.notation;
  if (std::holds_alternative<NotationEditorClosed>(e.target) || e.page != input.page_index || input.page_dragged)
    return false;
  const std::vector<core::NotationSymbol> recent = core::notation_palette_keys(state.history.config.notation_recent);
  const core::PaletteLayout layout = core::layout_notation_palette(input.board_clip, on_screen(input, e.anchor),
                                                                   core::kNotationPickerStyle, recent);
  // A copy taken while the target still holds the id. It outlives the closing of the target below,
  // where it is the base of the changed stamp.
  const auto stored = picked_stamp(state, e);
  std::optional<core::NotationSymbol> current;
  if (stored) current = stored->symbol;
  NotationPickerOutcome shown = show_notation_picker(context, layout, current);
  // Replaced in every frame the picker is drawn, and before any closing below, so that
  // close_picker can still drop them.
  e.cells = records::NotationPickerCells{shown.frame, std::move(shown.cells)};
  const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
  context.request_repaint();
  if (!e.shown) {
    // The first frame: a click that opened the picker is over, a press that
    // opened it ends later.
    if (escape) {
      close_picker(state, std::nullopt);
    } else {
      e.shown = true;
      // Remembers whether the button is still down from the press that opened the picker, so that
      // its release can be told from a new click.
      e.opening_press = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    }
    return false;
  }
  // Taken before the flag is cleared: in the frame of the release the button is already up, yet
  // that click still belongs to the opening press and must not count as one outside. From the next
  // frame on, outside clicks close the picker.
  const bool opening_release = e.opening_press;
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) e.opening_press = false;
  if (!shown.chosen) {
    const ImGuiIO& io = ImGui::GetIO();
    const bool outside = clicked_this_frame() && !opening_release && ImGui::IsMousePosValid(&io.MousePos) &&
                         !shown.frame.contains({io.MousePos.x, io.MousePos.y});
    // Reached only when no symbol was chosen, so a choice wins over an Escape in the same frame.
    if (outside || shown.close_requested || escape) close_picker(state, std::nullopt);
    return false;
  }
  // A read-only room or the marks timeline writes nothing: the picker just
  // closes.
  if (tools::editing_locked(state)) {
    close_picker(state, std::nullopt);
    return false;
  }
  const core::Point anchor = e.anchor;
  const std::uint16_t page = e.page;
  // Closed here by hand and not through close_picker, because finish_canvas_press needs the id
  // that only the write below returns.
  e.target = NotationEditorClosed{};
  e.cells.reset();
  core::NotationStampData stamp;
  if (stored) {
    // An existing stamp keeps all its other fields and only its symbol is replaced. If it has
    // vanished meanwhile, `stored` is empty and a new stamp is made at the anchor.
    stamp = *stored;
  } else {
    stamp = tools::new_stamp_record<core::NotationStampData>(state, page, anchor);
  }
  stamp.symbol = *shown.chosen;
  const std::string id = tools::write_notation_stamp(state, stamp);
  records::finish_canvas_press(state, kNotationTool, core::MarkupKind{core::MarkupVariant::NotationStamp, id});
  return true;
}

}  // namespace tolvarine::client::overlays
