/*
 * Draws small pieces that screens call while building a frame: a draggable page number with its
 * total, the closing buttons of a blank-page dialog, a byte shown as text or a dash, and a row of
 * page colour swatches. None of them keeps state between calls. Each takes the current state as
 * arguments, and the interactive ones report an action by writing to a reference. Those references
 * stay untouched when nothing happened, so an old value in them survives a quiet frame.
 */
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"

namespace tolvarine::client::ui {

// The page is zero-based while the field shows it one-based. With page 4 of 10 the field reads 5,
// and typing 8 stores 7 in both page and jump_request and raises jump_flag.
void page_number_box(toolkit::Context& context, std::uint32_t& page, std::uint32_t page_count, toolkit::Color label,
                     std::optional<std::uint32_t>& jump_request, bool& jump_flag) {
  const float font = ImGui::GetFontSize();
  // A field is as high as its font plus twice the padding, so this makes it 22 high: a font of 16
  // gives a padding of 3. A font above 22 gets no padding and the field grows.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(ImGui::GetStyle().FramePadding.x, std::max(0.0f, (22 - font) / 2)));
  // At least 1, so that count - 1 cannot wrap around, and at most 2^30, so that the value fits an
  // int.
  const int count = static_cast<int>(std::min<std::uint32_t>(std::max<std::uint32_t>(page_count, 1), 1u << 30));
  // A page past the end shows as the last one without being written back. Since "before" is taken
  // after this limit, the correction alone never counts as a jump.
  int number = static_cast<int>(std::min<std::uint32_t>(page, static_cast<std::uint32_t>(count - 1))) + 1;
  const int before = number;
  ImGui::SetNextItemWidth(std::max(28.0f, ImGui::CalcTextSize(std::to_string(count).c_str()).x + 16));
  // One page has nothing to move to: the field shows its number only. A
  // click without a drag takes typing at once.
  ImGuiIO& io = ImGui::GetIO();
  // The setting belongs to the whole ImGui context, so it is put back after this one field.
  const bool click_types = io.ConfigDragClickToInputText;
  io.ConfigDragClickToInputText = true;
  // ImGui ignores the bounds when the lower is not below the upper, hence at least 2 here. With
  // one page a drag can reach 2, but the clamp below returns it to 1 and no jump is reported.
  const bool changed = ImGui::DragInt("##page_number", &number, 0.25f, 1, std::max(count, 2), "%d",
                                      ImGuiSliderFlags_AlwaysClamp);
  io.ConfigDragClickToInputText = click_types;
  ImGui::PopStyleVar();
  number = std::clamp(number, 1, count);
  if (changed && number != before) {
    page = static_cast<std::uint32_t>(number - 1);
    jump_request = page;
    jump_flag = true;
  }
  ImGui::SameLine();
  const std::string text = "/ " + std::to_string(page_count);
  const toolkit::Point extent = text_extent(text, 12);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float y = at.y + (22 - extent.y) / 2;
  ImGui::Dummy(ImVec2(extent.x, 22));
  context.paint({toolkit::TextShape{{at.x, y}, text, 12, label}});
}

// Mode 2 ignores the count; the others give "Insert 1 page" or "Insert 3 pages".
std::string blank_page_action_label(const BlankPageChoices& c) {
  if (c.mode == 2) return "Create";
  return "Insert " + std::to_string(c.page_count) + " " + (c.page_count == 1 ? "page" : "pages");
}

// Confirming replaces the whole outcome with the present choices, while Cancel sets only the state
// and leaves the choices stored there as they were.
void blank_page_dialog_actions(toolkit::Context& context, const BlankPageChoices& choices, BlankPageOutcome& outcome) {
  if (large_glow_pill(context, blank_page_action_label(choices)).clicked)
    outcome = {BlankPageOutcome::State::Confirmed, choices};
  ImGui::SameLine(0, 8);
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  ButtonStyle style{row(PaletteRow::CardSurface), row(PaletteRow::StrongText), row(PaletteRow::Border), 13, false};
  if (theme == core::AppTheme::DarkRosewood) style.fill = row(PaletteRow::DeepPanel);
  if (theme == core::AppTheme::Spruce) {
    style.fill = toolkit::hex_color(0xEADBC0);
    style.stroke_color = row(PaletteRow::StrongBorder);
  }
  if (ui::themed_text_button("Cancel", style).show(context).clicked) outcome.state = BlankPageOutcome::State::Cancelled;
}

// The byte is promoted to int by to_string, so 65 gives "65" and not a letter.
std::string optional_byte_text(bool present, std::uint8_t value) {
  return present ? std::to_string(value) : std::string("\u2013");
}

// The names also serve as widget keys, so two swatches must not share one.
const std::array<PageColourSwatch, 6> kPageColourSwatches = {{
    {"Pure White", {0xFF, 0xFF, 0xFF}},
    {"Warm Ivory", {0xFD, 0xFB, 0xF7}},
    {"Acoustic Cream", {0xFA, 0xF6, 0xEE}},
    {"Parchment", {0xF4, 0xEC, 0xD8}},
    {"Stage Dark", {0x1A, 0x16, 0x13}},
    {"Deep Ink", {0x12, 0x0F, 0x0C}},
}};

void page_colour_swatches(toolkit::Context& context, const std::optional<std::array<std::uint8_t, 3>>& current,
                          bool custom, std::optional<std::array<std::uint8_t, 3>>& chosen) {
  constexpr toolkit::Color gold{0xE8, 0xB6, 0x65, 255}, hover_ring{0x5A, 0x4A, 0x38, 255}, grey{0x96, 0x8E, 0x84, 255};
  const toolkit::Color border = palette(context, PaletteRow::Border);
  bool first = true;
  for (const PageColourSwatch& swatch : kPageColourSwatches) {
    if (!first) ImGui::SameLine();
    first = false;
    const Response r = add_widget(swatch.name, {68, 50}, Sense::Click);
    // add_widget has already taken the space, so skipping a clipped swatch does not shift the ones
    // after it.
    if (!r.visible) continue;
    // An empty current colour equals no swatch, and custom turns the mark off even when the custom
    // colour happens to match one.
    const bool selected = !custom && current == swatch.rgb;
    const toolkit::Rect box{r.rect.left, r.rect.top, r.rect.left + 68, r.rect.top + 34};
    const toolkit::Stroke ring = selected ? toolkit::Stroke{2, gold}
                                          : toolkit::Stroke{1, r.hovered ? hover_ring : border};
    const toolkit::Color fill{swatch.rgb[0], swatch.rgb[1], swatch.rgb[2], 255};
    context.paint({toolkit::RectShape{box, {12, 12, 12, 12}, fill, ring}});
    const toolkit::Point extent = text_extent(swatch.name, 10);
    context.paint({toolkit::TextShape{{r.rect.left + 34 - extent.x / 2, r.rect.bottom - 7 - extent.y / 2},
                                      std::string(swatch.name),
                                      10,
                                      selected ? gold : grey}});
    hand_cursor_if(r.hovered);
    if (r.clicked) chosen = swatch.rgb;
  }
}

}  // namespace tolvarine::client::ui
