/*
 * Draws the small choice controls of the tool settings: pills, chips, voice buttons and an opacity
 * slider row. Nothing is remembered here between frames: the caller passes the current value in,
 * the button that matches it is drawn as selected, and a click comes back in the return value for
 * the caller to store. The opacity row instead takes the caller's float by reference. Pickers that
 * push an ImGui style variable pop it before their single return, so an early return added between
 * the two would unbalance the style stack.
 */
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;
using ui::PaletteRow;

// A palette row of the current theme, or Dark Rosewood's fixed colour.
Color themed(toolkit::Context& context, PaletteRow row, Color rosewood) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Dark Rosewood takes its colour from the call site and not from the palette, so a changed
  // palette row leaves that theme as it was here.
  return theme == core::AppTheme::DarkRosewood ? rosewood : ui::palette(row, theme);
}

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

bool pill(toolkit::Context& context, std::string_view label, bool selected) {
  ui::ButtonStyle style;
  style.font_size = 13;
  if (selected) {
    style.fill = themed(context, PaletteRow::Accent, rgb(210, 160, 92));
    style.text_color = themed(context, PaletteRow::OnAccentText, rgb(38, 26, 14));
    style.stroke_color = themed(context, PaletteRow::AccentHover, rgb(232, 182, 101));
  } else {
    style.fill = themed(context, PaletteRow::CardSurface, rgb(20, 17, 16));
    style.text_color = themed(context, PaletteRow::MutedText, rgb(150, 142, 132));
    style.stroke_color = themed(context, PaletteRow::Border, rgb(90, 74, 56));
  }
  ui::TextButton button = ui::themed_text_button(label, style);
  // Half of the minimum height of 34, so a pill of that height has fully round ends. Change both
  // together.
  button.rounding = 17;
  button.min_size = {0, 34};
  return button.show(context).clicked;
}

}  // namespace

// Rounds where a plain cast would truncate: 0.456 gives "46%", not "45%".
std::string opacity_text(float value) { return std::to_string(static_cast<int>(std::lround(value * 100))) + "%"; }

bool opacity_row(toolkit::Context& context, std::string_view label, float& value, float low, float high) {
  // The lambda maps a value to the nearest hundredth, 0.456 to 0.46. That is also the step
  // opacity_text prints, so a snapped value and its label agree.
  return framed_slider_row(
      context, label, value, low, high, 76, [](float v) { return std::round(v * 100) / 100; }, opacity_text);
}

std::string_view voice_label(std::uint8_t voice) {
  switch (voice) {
    case 1: return "Melody";
    case 2: return "Bass";
    case 3: return "Inner";
    default: return "";
  }
}

// Voice 1 has no case of its own and shares the default, so an out-of-range voice such as 0 or 4
// gets the same colour as Melody.
toolkit::Color voice_color(std::uint8_t voice) {
  switch (voice) {
    case 2: return rgb(77, 150, 255);
    case 3: return rgb(255, 217, 61);
    default: return rgb(255, 107, 107);
  }
}

// Gives nullopt on a frame without a click. A click on the current voice is still returned, and a
// current outside 1 to 3 leaves all three buttons unselected.
std::optional<std::uint8_t> voice_picker(toolkit::Context& context, std::uint8_t current) {
  std::optional<std::uint8_t> clicked;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
  for (std::uint8_t v = 1; v <= 3; ++v) {
    if (v > 1) ImGui::SameLine();
    const bool selected = v == current;
    ui::ButtonStyle style;
    style.font_size = 13;
    style.stroke_color = voice_color(v);
    style.fill = selected ? voice_color(v) : themed(context, PaletteRow::CardSurface, rgb(33, 28, 23));
    // A selected button is filled with its voice colour, so text in that colour would vanish;
    // black replaces it.
    style.text_color = selected ? rgb(0, 0, 0) : voice_color(v);
    ui::TextButton button = ui::themed_text_button(voice_label(v), style);
    button.rounding = 5;
    if (button.show(context).clicked) clicked = v;
  }
  ImGui::PopStyleVar();
  return clicked;
}

// Returns the whole new pair, fraction first and prefix second, with the half that was not clicked
// carried over. With "½" and "C" showing, a click on B gives {"½", "B"}.
std::optional<std::pair<std::string, std::string>> barre_chips(toolkit::Context& context, std::string_view fraction,
                                                               std::string_view prefix) {
  static constexpr std::pair<std::string_view, std::string_view> fractions[] = {
      {"Full", ""}, {"½", "½"}, {"⅓", "⅓"}, {"⅔", "⅔"}};
  std::optional<std::pair<std::string, std::string>> out;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
  bool first = true;
  for (const auto& [label, value] : fractions) {
    if (!first) ImGui::SameLine();
    first = false;
    // The comparison is on the stored value, byte for byte, not on the label: a fraction written
    // "1/2" would select no pill.
    if (pill(context, label, fraction == value)) out = std::pair{std::string(value), std::string(prefix)};
  }
  // Puts C on the same line as the fractions, with a gap of 10 in place of the pushed 4 to set the
  // two groups apart. B then needs its own SameLine, but C does not.
  ImGui::SameLine(0, 10);
  for (std::string_view p : {std::string_view("C"), std::string_view("B")}) {
    if (p == "B") ImGui::SameLine();
    if (pill(context, p, prefix == p)) out = std::pair{std::string(fraction), std::string(p)};
  }
  ImGui::PopStyleVar();
  return out;
}

ui::Response small_chip_button(toolkit::Context& context, std::string_view label, bool selected, float min_width) {
  ui::TextButton chip = ui::themed_text_button(label,
                                               ui::choice_chip_style(ui::effective_app_theme(context), selected, 11));
  chip.min_size.x = min_width;
  return chip.show(context);
}

// Width of a chip before it is drawn: text plus padding on both sides, so 30 of text with a
// padding of 4 gives 38. The font size 11 must match the one in small_chip_button, and
// FramePadding is read from the style in force at the call.
float small_chip_width(std::string_view label) {
  return ui::text_extent(label, 11).x + 2 * ImGui::GetStyle().FramePadding.x;
}

ui::Response small_chip_button(toolkit::Context& context, std::string_view label, bool selected, bool enabled,
                               std::string_view tooltip) {
  ImGui::BeginDisabled(!enabled);
  const ui::Response r = small_chip_button(context, label, selected);
  ImGui::EndDisabled();
  // The response is kept past EndDisabled so that a disabled chip can still explain itself,
  // through the hover text variant for disabled widgets.
  if (enabled) ui::hover_text(context, r, tooltip);
  else ui::disabled_hover_text(context, r, false, tooltip);
  return r;
}

ui::Response count_in_chip(toolkit::Context& context, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  // Selected is fixed to true, so the chip keeps its chosen look and only the disabled state
  // varies.
  const ui::Response r = small_chip_button(context, "\u25B6 Count In", true);
  ImGui::EndDisabled();
  return r;
}

// Clicking the chip that is already selected returns its value again; it does not toggle the
// articulation off.
std::optional<std::string> articulation_chips(toolkit::Context& context, std::string_view articulation) {
  static constexpr std::pair<std::string_view, std::string_view> chips[] = {
      {"None", ""}, {"H", "H"}, {"P", "P"}, {"S", "S"}};
  std::optional<std::string> out;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 3));
  bool first = true;
  for (const auto& [label, value] : chips) {
    if (!first) ImGui::SameLine();
    first = false;
    if (small_chip_button(context, label, articulation == value).clicked) out = std::string(value);
  }
  ImGui::PopStyleVar();
  return out;
}

}  // namespace tolvarine::client::chrome
