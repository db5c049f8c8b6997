/*
 * Lays out a section header: a title, an optional badge on the same line and an optional
 * description below, coloured by theme. Title and description share one helper that wraps the
 * text, registers it as a hover item and then paints its lines, while the badge is measured and
 * painted in place. An empty item fills up the title's line so that the header keeps a minimum
 * width.
 */
#include "tolvarine/client/ui/widgets/section_header.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;

// This is both the width at which texts wrap and the least width of the header.
constexpr float kMinWidth = 280;
constexpr float kTitleSize = 13, kBadgeSize = 10.5f, kDescriptionSize = 12;

// A text at the cursor in the "Serif" family when the fonts have it (else
// the default one), broken into lines of at most the header's width.
void label(toolkit::Context& context, std::string_view text, float size, Color color) {
  // A null font makes wrap_text measure with the default one, and the shape then gets an empty
  // family name, so that measuring and drawing go by the same choice.
  ImFont* font = context.family(std::string(kSerif));
  const TextLines lines = wrap_text(text, size, kMinWidth, font);
  // The text is also the item's key, so its id changes whenever the text does.
  const Response r = add_widget(text, {lines.extent.x, std::max(lines.extent.y, lines.line_height)}, Sense::Hover);
  if (!r.visible || !painter_visible()) return;
  const std::string family = font ? std::string(kSerif) : std::string();
  for (std::size_t i = 0; i < lines.lines.size(); ++i)
    context.paint({toolkit::TextShape{
        {r.rect.left, r.rect.top + lines.line_height * static_cast<float>(i)}, lines.lines[i], size, color, family}});
}

}  // namespace

SectionHeaderColors section_header_colors(core::AppTheme theme) {
  // Rows are picked by theme_index, so their order and number must follow its numbering.
  static const SectionHeaderColors kRows[] = {
      // DarkRosewood
      {toolkit::hex_color(0xF2DDB8), toolkit::hex_color(0x968E84), toolkit::hex_color(0x141110),
       toolkit::hex_color(0x2E2721), toolkit::hex_color(0xEDE4D6)},
      // IvoryWhite
      {toolkit::hex_color(0x121214), toolkit::hex_color(0x58585D), toolkit::hex_color(0xE2E2E6),
       toolkit::hex_color(0xDEDEE3), toolkit::hex_color(0x1C1C1F)},
      // SonataGold
      {toolkit::hex_color(0x1C150D), toolkit::hex_color(0x635546), toolkit::hex_color(0xE5DAC8),
       toolkit::hex_color(0xC8B69A), toolkit::hex_color(0x271F17)},
      // Spruce
      {toolkit::hex_color(0x1C150D), toolkit::hex_color(0x635546), toolkit::hex_color(0xE5DAC8),
       toolkit::hex_color(0xC8B69A), toolkit::hex_color(0x271F17)},
      // Nocturn
      {toolkit::hex_color(0x0E1A2A), toolkit::hex_color(0x4A5E76), toolkit::hex_color(0xDEE8F2),
       toolkit::hex_color(0xBCCEE2), toolkit::hex_color(0x142234)},
  };
  return kRows[theme_index(theme)];
}

void panel_section_header(toolkit::Context& context, std::string_view title, std::string_view badge,
                          std::string_view description) {
  const SectionHeaderColors colors = section_header_colors(effective_app_theme(context));
  // Taken before anything is laid out, as the minimum width counts from here.
  const float left = ImGui::GetCursorPosX();
  // Only the horizontal gap changes, to set title and badge 8 apart; the vertical spacing stays as
  // the style has it.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, ImGui::GetStyle().ItemSpacing.y));
  label(context, title, kTitleSize, colors.title);
  if (!badge.empty()) {
    ImGui::SameLine();
    constexpr float kMarginX = 5, kMarginY = 1, kRadius = 4;
    const toolkit::Point text = text_extent(badge, kBadgeSize);
    const Response r = add_widget(badge, {text.x + 2 * kMarginX, text.y + 2 * kMarginY}, Sense::Hover);
    if (r.visible && painter_visible()) {
      context.paint({toolkit::RectShape{
          r.rect, {kRadius, kRadius, kRadius, kRadius}, colors.badge_fill, {1, colors.badge_outline}}});
      context.paint({toolkit::TextShape{
          {r.rect.left + kMarginX, r.rect.top + kMarginY}, std::string(badge), kBadgeSize, colors.badge_text}});
    }
  }
  // The header keeps at least its width, whatever its texts.
  ImGui::SameLine(0, 0);
  // With left at 10 and the title line ending at 130, the filler is 160 wide and ends at 290. A
  // line already past that point gets a filler of width 0.
  ImGui::Dummy(ImVec2(std::max(0.0f, left + kMinWidth - ImGui::GetCursorPosX()), 0));
  if (!description.empty()) label(context, description, kDescriptionSize, colors.description);
  ImGui::PopStyleVar();
}

}  // namespace tolvarine::client::ui
