/*
 * Dresses ImGui content in the theme's colours, spacing and text size for as long as a
 * PopupFrameStyle lives. The constructor pushes the tables below and an item width and sets a font
 * scale; the destructor takes them back. Most of this sits on ImGui's stacks, so whatever is
 * pushed during the object's life must be popped before it ends.
 */
#include "tolvarine/client/ui/widgets/popup_frame.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {
namespace {

using ui::PaletteRow;

constexpr float kBodyTextSize = 12;

struct Colour {
  ImGuiCol slot;
  PaletteRow row;
};
constexpr Colour kColours[] = {
    {ImGuiCol_PopupBg, PaletteRow::CardSurface},      {ImGuiCol_Border, PaletteRow::Border},
    {ImGuiCol_Separator, PaletteRow::Border},         {ImGuiCol_Text, PaletteRow::BodyText},
    {ImGuiCol_Button, PaletteRow::DeepPanel},         {ImGuiCol_ButtonHovered, PaletteRow::Panel},
    {ImGuiCol_ButtonActive, PaletteRow::Panel},       {ImGuiCol_FrameBg, PaletteRow::DeepPanel},
    {ImGuiCol_FrameBgHovered, PaletteRow::DeepPanel}, {ImGuiCol_FrameBgActive, PaletteRow::DeepPanel},
    {ImGuiCol_NavHighlight, PaletteRow::Accent},
};

// ImGui checks a style variable's type, so those with two components and those with one need
// separate tables.
struct Spacing {
  ImGuiStyleVar var;
  float x, y;
};
constexpr Spacing kPairs[] = {
    {ImGuiStyleVar_WindowPadding, 12, 12},
    {ImGuiStyleVar_ItemSpacing, 6, 6},
    {ImGuiStyleVar_FramePadding, 6, 3},
};
struct Measure {
  ImGuiStyleVar var;
  float value;
};
constexpr Measure kMeasures[] = {
    {ImGuiStyleVar_PopupBorderSize, 1}, {ImGuiStyleVar_FrameBorderSize, 1}, {ImGuiStyleVar_FrameRounding, 4},
    {ImGuiStyleVar_GrabRounding, 4},    {ImGuiStyleVar_WindowRounding, 24},
};

}  // namespace

PopupFrameStyle::PopupFrameStyle(toolkit::Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  for (const Colour& c : kColours) ImGui::PushStyleColor(c.slot, ui::style_color(ui::palette(c.row, theme)));
  for (const Spacing& s : kPairs) ImGui::PushStyleVar(s.var, ImVec2(s.x, s.y));
  for (const Measure& m : kMeasures) ImGui::PushStyleVar(m.var, m.value);
  ImGui::PushItemWidth(150);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  font_scale_ = window->FontWindowScale;
  // The font size already includes the window's scale, so dividing by it cancels that scale: size
  // 16 at scale 1 and size 32 at scale 2 both give 0.75, and text of 12.
  if (const float size = ImGui::GetFontSize(); size > 0) ImGui::SetWindowFontScale(font_scale_ * kBodyTextSize / size);
}

PopupFrameStyle::~PopupFrameStyle() {
  // Acts on the current window, which must be the one the constructor ran in.
  ImGui::SetWindowFontScale(font_scale_);
  ImGui::PopItemWidth();
  // Counted from the tables, so a new entry is popped without a change here.
  ImGui::PopStyleVar(static_cast<int>(std::size(kPairs) + std::size(kMeasures)));
  ImGui::PopStyleColor(static_cast<int>(std::size(kColours)));
}

}  // namespace tolvarine::client::ui
