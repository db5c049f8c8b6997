/*
 * Lays out one row of ImGui items for a running setlist and reports clicks through the output
 * flags. The toolkit context paints the texts, while ImGui only gets items of the same size, so
 * that layout and hover tests match what is drawn. The flags are only ever set to true here, so
 * values from before the call survive it.
 */
#include "tolvarine/client/board/setlist_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/texts.hpp"

namespace tolvarine::client::board {
namespace {

constexpr float kSpacing = 6;

void hover_text(toolkit::Context& context, std::string_view text) {
  ImGui::BeginTooltip();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float size = ImGui::GetFontSize();
  context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, toolkit::rgb(255, 255, 255)}});
  // Gives the tooltip window an item to size itself around, as the painted text is unknown to
  // ImGui.
  ImGui::Dummy(ImVec2(ui::text_width(text, size), size));
  ImGui::EndTooltip();
}

// A one-line text as an item of the row; true while it is hovered.
bool text_item(toolkit::Context& context, std::string_view text, float size, toolkit::Color color) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + ui::text_width(text, size), at.y + size));
  const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
  ImGui::ItemSize(bb);
  // A clipped item is neither painted nor hovered, though ItemSize has already moved the cursor
  // past it.
  if (!ImGui::ItemAdd(bb, id)) return false;
  context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, color}});
  return ImGui::ItemHoverable(bb, id);
}

}  // namespace

std::string setlist_line(const std::string& name, std::size_t position, std::size_t count) {
  return name + " \u00B7 " + std::to_string(position) + " of " + std::to_string(count);
}

void setlist_bar_contents(toolkit::Context& context, const SetlistBarInputs& in, SetlistBarOutputs& out,
                          const SetlistBarButtons& buttons) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kSpacing, ImGui::GetStyle().ItemSpacing.y));
  text_item(context, kSetlistIcon, 15, in.icon_color);
  ImGui::SameLine();
  if (text_item(context, ui::bidi_display_text(in.setlist_line), 12, in.title_color))
    hover_text(context, "Playing a setlist");
  ImGui::SameLine();
  ImGui::PushID("previous");
  const auto back = buttons.themed_pill(context, "Previous score", in.back_title.has_value());
  ImGui::PopID();
  // The fallback covers a hover with no earlier score; a click without one is ignored below,
  // whatever the pill reports.
  if (back.hovered) hover_text(context, ui::bidi_display_text("Back to: " + in.back_title.value_or("")));
  if (back.clicked && in.back_title) out.go_back = true;
  if (in.next_title) {
    ImGui::SameLine();
    const std::string full = "Next: " + *in.next_title;
    // Only the copy in the row is cut to kNextTitleWidth, and before the bidi step; the tooltip
    // gets the full title.
    if (text_item(context, ui::bidi_display_text(ui::truncate_to_width(full, 12, kNextTitleWidth)), 12, in.next_color))
      hover_text(context, ui::bidi_display_text(full));
    ImGui::SameLine();
    if (buttons.accent_pill(context, "Next score").clicked) out.go_next = true;
  }
  ImGui::SameLine();
  ImGui::PushID("end");
  if (buttons.themed_pill(context, "End setlist", true).clicked) out.end_setlist = true;
  ImGui::PopID();
  ImGui::PopStyleVar();
}

}  // namespace tolvarine::client::board
