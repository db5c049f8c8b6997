/*
 * Draws the colour controls of the tool settings: a row of fixed swatches, a button that opens a
 * full picker in a popup, and a hex line above that picker. The caller owns the colour; it is
 * passed by reference down to the swatch row and the picker, which write to it in place, and a
 * true result reports a click on a swatch or a changed picker value. Nothing is kept between
 * frames here but the popup's open state, which Dear ImGui holds under the popup's name.
 */
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/popup_frame.hpp"

namespace tolvarine::client::chrome {
namespace {

constexpr std::array<ColourSwatch, 5> kSwatches{{
    {"Graphite", 58, 58, 60},
    {"Ink blue", 28, 66, 150},
    {"Red", 196, 40, 40},
    {"Gold", 184, 134, 11},
    {"Green", 27, 138, 58},
}};
constexpr std::array<ColourSwatch, 6> kPianoSwatches{{
    {"Graphite", 58, 58, 60},
    {"RH blue", 28, 66, 150},
    {"LH amber", 200, 120, 0},
    {"Red", 196, 40, 40},
    {"Gold", 184, 134, 11},
    {"Green", 27, 138, 58},
}};

// Red lands in the lowest byte and alpha in the highest: the Red swatch 196, 40, 40 with alpha 255
// gives 0xFF2828C4.
std::uint32_t packed(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(a) << 24;
}

// Clamps before scaling, so a value outside 0 to 1 can't wrap in the cast, and rounds to nearest:
// 0.5 gives 127.5 and so 128. A byte divided by 255 comes back as the same byte.
std::uint8_t byte_of(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void custom_colour_header(toolkit::Context& context, const core::Color& colour) {
  // Read before the label is drawn, since both are measured from the cursor, which the label
  // moves.
  const float left = ImGui::GetCursorScreenPos().x, width = ImGui::GetContentRegionAvail().x;
  (void)ui::small_accent_label(context, "CUSTOM COLOUR");
  const std::string hex = hex_colour_text(colour);
  const toolkit::Point extent = ui::text_extent(hex, 11);
  ImGui::SameLine(0, 0);
  // Right-aligns the hex to the row, but no further left than the label's end, so a narrow popup
  // doesn't print one over the other.
  ImGui::SetCursorScreenPos(
      ImVec2(std::max(ImGui::GetCursorScreenPos().x, left + width - extent.x), ImGui::GetCursorScreenPos().y));
  const ui::Response r = ui::add_widget(hex, extent, ui::Sense::Hover);
  if (r.visible && ui::painter_visible())
    context.paint(
        {toolkit::TextShape{{r.rect.left, r.rect.top}, hex, 11, ui::palette(context, ui::PaletteRow::MutedText)}});
  (void)ui::hairline_separator(context);
}

// The swatches 4 points apart, one selected when its red, green and blue
// equal the colour's; a click keeps the opacity.
bool swatch_row(toolkit::Context& context, core::Color& colour, std::span<const ColourSwatch> swatches) {
  bool changed = false;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, ImGui::GetStyle().ItemSpacing.y));
  bool first = true;
  for (const ColourSwatch& s : swatches) {
    if (!first) ImGui::SameLine();
    first = false;
    const bool selected = colour[0] == s.r && colour[1] == s.g && colour[2] == s.b;
    const ui::Response r = ui::color_swatch_button(context, s.name, packed(s.r, s.g, s.b, 255), selected);
    ui::hover_text(context, r, s.name);
    if (r.clicked) {
      colour = {s.r, s.g, s.b, colour[3]};
      changed = true;
    }
  }
  ImGui::PopStyleVar();
  return changed;
}

// The header with the colour's hex, then the toolkit's picker; true when
// the picker changed the colour.
bool picker_body(toolkit::Context& context, core::Color& colour, bool with_opacity) {
  custom_colour_header(context, colour);
  float rgba[4] = {colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f};
  ImGuiColorEditFlags flags = ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_NoInputs;
  flags |= with_opacity ? ImGuiColorEditFlags_AlphaBar : ImGuiColorEditFlags_NoAlpha;
  if (!ImGui::ColorPicker4("##picker", rgba, flags)) return false;
  // Without the alpha bar the opacity is taken from the old colour and not from the picker's
  // float.
  const core::Color next{byte_of(rgba[0]), byte_of(rgba[1]), byte_of(rgba[2]),
                         with_opacity ? byte_of(rgba[3]) : colour[3]};
  // Compared as bytes: a drag too small to move a channel by one step counts as no change.
  const bool changed = next != colour;
  colour = next;
  return changed;
}

// Opens or closes the popup on a click of the button and shows it below
// the button in the popover look, the content's look ending before the
// popup does; what the content reports.
bool button_popup(toolkit::Context& context, const ui::Response& button, const std::string& popup,
                  const std::function<bool()>& content) {
  if (button.clicked) {
    if (ImGui::IsPopupOpen(popup.c_str())) ImGui::CloseCurrentPopup();
    else ImGui::OpenPopup(popup.c_str());
  }
  bool changed = false;
  ImGui::SetNextWindowPos(ImVec2(button.rect.left, button.rect.bottom));
  // Taken before BeginPopup, since a window reads its padding and background style when it begins.
  const auto outer = ui::popup_frame_style(context);
  if (ImGui::BeginPopup(popup.c_str())) {
    {
      const auto inner = ui::popup_frame_style(context);
      // An item of no height that makes the popup's content at least 210 wide.
      ImGui::Dummy(ImVec2(210, 0));
      changed = content();
    }
    ImGui::EndPopup();
  }
  return changed;
}

}  // namespace

std::span<const ColourSwatch> tool_swatches() { return kSwatches; }
std::span<const ColourSwatch> piano_swatches() { return kPianoSwatches; }

std::string hex_colour_text(const core::Color& colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  // Two digits a channel, high half first: 196 is 12 * 16 + 4 and gives C4. The opacity is left
  // out.
  for (int i = 0; i < 3; ++i) {
    out += kDigits[colour[i] >> 4];
    out += kDigits[colour[i] & 15];
  }
  return out;
}

bool swatch_picker(toolkit::Context& context, core::Color& colour) {
  return swatch_picker(context, colour, kSwatches, "any_colour");
}

bool swatch_picker(toolkit::Context& context, core::Color& colour, std::span<const ColourSwatch> swatches,
                   std::string_view any_colour_id) {
  bool changed = swatch_row(context, colour, swatches);
  ImGui::SameLine(0, 2);
  // Not joined to the row by ||, which would skip drawing the button in the frame of a swatch
  // click.
  if (any_colour_button(context, any_colour_id, colour)) changed = true;
  return changed;
}

bool colour_choice_row(toolkit::Context& context, PageRow& row, core::Color& colour) {
  row.next();
  caption_label(context, "Color");
  row.next();
  return swatch_picker(context, colour);
}

bool color_choice_button(toolkit::Context& context, std::string_view id_text, core::Color& colour) {
  const std::string popup = "color_choice:" + std::string(id_text);
  const ui::Response r = ui::color_swatch_button(context, popup, packed(colour[0], colour[1], colour[2], colour[3]),
                                                 false);
  ui::hover_text(context, r, "Colour");
  return button_popup(context, r, popup, [&] {
    // Runs first, so the swatches sit above the picker and the picker starts from the colour just
    // clicked. In the return the picker stands left of ||, as it must be drawn even when a swatch
    // was clicked.
    const bool swatched = swatch_row(context, colour, kSwatches);
    return picker_body(context, colour, true) || swatched;
  });
}

bool any_colour_button(toolkit::Context& context, std::string_view id_text, core::Color& colour, bool with_opacity) {
  const std::string popup = "any_colour_popup:" + std::string(id_text);
  const ui::Response r = ui::add_widget(id_text, {26, 18}, ui::Sense::Click);
  ui::hover_text(context, r, "Any colour");
  // The open state keeps the ring in the accent colour while the popup is up and the pointer is
  // elsewhere.
  const bool open = ImGui::IsPopupOpen(popup.c_str());
  if (r.visible && ui::painter_visible()) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    const toolkit::Rect& b = r.rect;
    // Painted opaque whatever the opacity, so a nearly clear colour can still be seen on the
    // button.
    context.paint({toolkit::RectShape{
        {b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, {3, 3, 3, 3}, {colour[0], colour[1], colour[2], 255}, {}}});
    const toolkit::Stroke ring = r.hovered || open ? toolkit::Stroke{2, ui::palette(ui::PaletteRow::Accent, theme)}
                                                   : toolkit::Stroke{1, ui::palette(ui::PaletteRow::Border, theme)};
    context.paint({toolkit::RectShape{{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, {4, 4, 4, 4}, {}, ring}});
  }
  return button_popup(context, r, popup, [&] { return picker_body(context, colour, with_opacity); });
}

}  // namespace tolvarine::client::chrome
