/*
 * Arranges tool settings controls in wrapping rows, hosts a card in a floating window and offers
 * the colour swatches. WrapRow is asked for room before each item and either continues the line or
 * lets ImGui start a new one. swatch_picks feeds its swatches through the caller's row, so they
 * wrap together with that row's other items.
 */
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::chrome {

// The right limit is read once, at the cursor, so the row must be built where its first item will
// stand.
WrapRow::WrapRow() : right_(ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x) {}

void WrapRow::next(float width, float gap) {
  // Needs the item just submitted to be the row's last one. With that item ending at 80, a gap of
  // 6 and a width of 18 reach 104, so a limit of 100 sends the new item to the next line.
  if (!first_ && ImGui::GetItemRectMax().x + gap + width <= right_) ImGui::SameLine(0, gap);
  first_ = false;
}

void WrapRow::separator() {
  // Reserves 17 pixels, the line and 8 on either side, so that they wrap as one.
  next(1 + 2 * 8, 0);
  // Gives the following SameLine an item on the new line; without it, SameLine would rejoin the
  // previous item and undo a wrap.
  ImGui::Dummy(ImVec2(0, 0));
  ImGui::SameLine(0, 8);
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine(0, 8);
  ImGui::Dummy(ImVec2(0, 0));
}

void floating_card(toolkit::Context& context, const char* id, base::Point at, const std::function<void()>& content) {
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoBackground;
  if (ImGui::Begin(id, nullptr, flags)) {
    // Raising the card while a popup is open would put it in front of that popup.
    if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
      ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ui::inset_card(context, id, false, content);
  }
  // ImGui requires End even when Begin returned false.
  ImGui::End();
}

std::uint32_t swatch_rgba(const core::Color& c) {
  // Red lands in the lowest byte: {1, 2, 3, 4} gives 0x04030201.
  return static_cast<std::uint32_t>(c[0]) | static_cast<std::uint32_t>(c[1]) << 8 |
         static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[3]) << 24;
}

std::optional<core::Color> swatch_picks(toolkit::Context& context, WrapRow& row, float gap,
                                        const core::Color& current) {
  std::optional<core::Color> picked;
  for (const ToolSwatch& s : kToolSwatches) {
    row.next(18, gap);
    const ui::Response r = ui::color_swatch_button(context, s.name, swatch_rgba(s.color), current == s.color);
    ui::hover_text(context, r, s.name);
    if (r.clicked) picked = s.color;
  }
  return picked;
}

}  // namespace tolvarine::client::chrome
