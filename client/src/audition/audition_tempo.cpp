/*
 * Draws the tempo control, a value to drag or type between a minus and a plus button. Nothing here
 * stores the tempo: the current one is passed in, and a new one is returned only in the frame
 * where the user changes it, for the caller to apply. What must last between frames, the text
 * being typed and the drag's progress, lives in the context's widget memory. framed_tempo wraps
 * the same control in a card.
 */
#include "tolvarine/client/audition/audition_tempo.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::audition {
namespace {

using ui::PaletteRow;

// The start tempo and the movement are kept apart so that rounding does not add up. One point is a
// quarter BPM, which would be lost if each frame began from the rounded tempo.
struct DragRecord {
  float start = 0;
  float moved = 0;  // points sideways since the drag began
};

struct ValueColors {
  toolkit::Color digits, fill, outline;
};

ValueColors value_colors(core::AppTheme theme) {
  if (theme == core::AppTheme::DarkRosewood) return {{204, 230, 210, 255}, {28, 38, 31, 255}, {150, 190, 160, 255}};
  return {{34, 84, 56, 255}, {234, 243, 236, 255}, {70, 128, 92, 255}};
}

// Passes the end of the text as well, since a string_view need not end in a null character. The id
// also depends on ImGui's current id stack.
unsigned id_of(std::string_view text) { return ImGui::GetID(text.data(), text.data() + text.size()); }

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// Takes whole numbers with blanks around them and one leading plus. "300" gives 240 and "5" gives
// 30, while an empty text, "-60", "12.5" and "70000" give nothing.
std::optional<std::uint16_t> typed_tempo(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Checked after each digit, so the value stays far below the 32-bit limit however long the
    // text is.
    if (value > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(std::clamp<std::uint32_t>(value, 30, 240));
}

ui::Response tempo_step_button(toolkit::Context& context, std::string_view text, bool enabled,
                               std::string_view tooltip) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Point extent = ui::text_extent(text, 12);
  const toolkit::Point size{std::max(18.0f, extent.x + 4), std::max(18.0f, extent.y)};
  ImGui::BeginDisabled(!enabled);
  // The text is part of the key, which keeps the minus and plus buttons apart.
  const std::string key = "tempo_step" + std::string(text);
  const ui::Response r = ui::add_widget(key, size, ui::Sense::Click);
  ImGui::EndDisabled();
  if (r.visible) {
    const toolkit::Color color = ui::palette(enabled ? PaletteRow::StrongText : PaletteRow::MutedText, theme);
    const toolkit::Point c{(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2};
    context.paint({toolkit::TextShape{{c.x - extent.x / 2, c.y - extent.y / 2}, std::string(text), 12, color}});
  }
  if (enabled) ui::hover_text(context, r, tooltip);
  ui::Response out = r;
  // Callers look only at clicked, so a disabled button must not report one.
  if (!enabled) out.clicked = false;
  return out;
}

std::optional<int> tempo_control(toolkit::Context& context, std::uint16_t tempo) {
  std::optional<int> result;
  const int t = tempo;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // The steps return the plain difference or sum: 31 gives 26 and 239 gives 244. Keeping the range
  // is left to whoever applies the value, as retime does with clamp_bpm.
  if (tempo_step_button(context, "\u2212", t >= 31, "Slower").clicked) result = t < 5 ? 0 : t - 5;
  ImGui::SameLine();
  const unsigned id = id_of("audition_tempo");
  const unsigned drag_id = ImGui::GetID("audition_tempo_drag");
  toolkit::WidgetMemory& memory = context.memory();
  // A stored text under this id is itself the sign that the user is typing; forgetting it brings
  // the draggable value back.
  if (std::string* typing = memory.find<std::string>(id)) {
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 2));
    ImGui::SetNextItemWidth(42);
    ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##audition_tempo_text", typing);
    ImGui::PopStyleVar();
    const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
    const bool enter = toolkit::key_pressed(context, toolkit::Key::Enter);
    const bool lost = ImGui::IsItemDeactivated();
    if (escape || enter || lost) {
      // Copied first, because forgetting the entry ends the life of the string that typing points
      // to. Escape drops the text, while Enter or leaving the field accepts it if it is a valid,
      // different tempo.
      const std::string text = *typing;
      memory.forget(id);
      if (!escape)
        if (const auto typed = typed_tempo(text); typed && *typed != tempo) result = *typed;
    }
  } else {
    const core::AppTheme theme = ui::effective_app_theme(context);
    const ValueColors colors = value_colors(theme);
    const std::string digits = std::to_string(t);
    const std::string suffix = " BPM";
    const toolkit::Point de = ui::text_extent(digits, 12), se = ui::text_extent(suffix, 8.5f);
    const float label_w = de.x + se.x + 0.6f * static_cast<float>(suffix.size());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The hover, active and activated checks that follow refer to the last ImGui item, so no other
    // item may come between them and this button.
    ImGui::InvisibleButton("##audition_tempo_value", ImVec2(label_w + 10, 18));
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    const toolkit::Rect area{at.x, at.y, at.x + label_w + 10, at.y + 18};
    if (hovered || active) context.paint({toolkit::RectShape{area, {3, 3, 3, 3}, colors.fill, {1, colors.outline}}});
    const float left = (area.left + area.right) / 2 - label_w / 2, mid = (area.top + area.bottom) / 2;
    context.paint({toolkit::TextShape{{left, mid - de.y / 2}, digits, 12, colors.digits, std::string(ui::kMonospace)}});
    context.paint(
        {toolkit::TextShape{{left + de.x, mid - se.y / 2}, suffix, 8.5f, ui::palette(PaletteRow::MutedText, theme)}});
    if (hovered) {
      ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
      ImGui::SetTooltip("%s", "The base tempo, before the speed. Drag sideways, or double-click to type");
    }
    if (hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
      // Starts the typing with the current digits; the text field appears from the next frame on.
      memory.data<std::string>(id) = digits;
    } else {
      if (ImGui::IsItemActivated()) memory.data<DragRecord>(drag_id) = DragRecord{static_cast<float>(t), 0};
      if (active) {
        DragRecord& drag = memory.data<DragRecord>(drag_id, DragRecord{static_cast<float>(t), 0});
        drag.moved += ImGui::GetIO().MouseDelta.x;
        // From 100, a move of 30 points gives 107.5, rounded to 108. Only the result is limited,
        // not the movement: after 600 points the value stays at 240 until the pointer has come
        // back by more than 40.
        const float dragged = std::round(drag.start + drag.moved * 0.25f);
        const int value = static_cast<int>(std::clamp(dragged, 30.0f, 240.0f));
        if (value != t) result = value;
      }
    }
  }
  ImGui::SameLine();
  if (tempo_step_button(context, "+", t < 240, "Faster").clicked) result = t + 5;
  ImGui::PopStyleVar();
  return result;
}

std::optional<int> framed_tempo(toolkit::Context& context, std::uint16_t tempo) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  std::optional<int> result;
  {
    // The card's size is known only once the control has been laid out, so its background is
    // painted afterwards but placed behind.
    ui::BehindContent behind(context);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(start.x + 3, start.y));
    ImGui::BeginGroup();
    result = tempo_control(context, tempo);
    ImGui::EndGroup();
    const ImVec2 end = ImGui::GetItemRectMax();
    const toolkit::Rect frame{start.x, start.y, end.x + 3, end.y};
    behind.paint({toolkit::RectShape{frame,
                                     {10, 10, 10, 10},
                                     ui::palette(PaletteRow::CardSurface, theme),
                                     {1, ui::palette(PaletteRow::Border, theme)}}});
    // Going back and adding a dummy makes the whole card, with its 3 points on either side, the
    // item that the following layout sees.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(frame.right - frame.left, frame.bottom - frame.top));
  }
  return result;
}

}  // namespace tolvarine::client::audition
