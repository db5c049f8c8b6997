/*
 * Draws the small controls of the tool settings: chips, captions, dividers, hints, sliders, a
 * toggle and value text. The hand-painted ones measure their text, reserve the space through
 * ui::add_widget and paint into the returned rect when it is visible. Colours mostly come from the
 * theme's palette, with fixed ones for Dark Rosewood. The slider row instead uses ImGui's own
 * items and slips a frame behind them. PageRow keeps a run of controls on one line inside an ImGui
 * group that lasts as long as the object.
 */
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;
using ui::PaletteRow;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

bool rosewood(toolkit::Context& context) { return ui::effective_app_theme(context) == core::AppTheme::DarkRosewood; }

// A palette row of the current theme, or Dark Rosewood's fixed colour.
Color themed(toolkit::Context& context, PaletteRow r, Color fixed) {
  return rosewood(context) ? fixed : ui::palette(context, r);
}

// Under Spruce the two chip fills are the warmer ones of the paper.
Color spruce_fill(toolkit::Context& context, Color fill) {
  // The swap goes by exact colour. If the palette's values for these fills change, the comparisons
  // here have to change with them, or the fill passes through as it is.
  if (ui::effective_app_theme(context) != core::AppTheme::Spruce) return fill;
  if (fill == rgb(250, 245, 237)) return rgb(234, 219, 192);
  if (fill == rgb(148, 85, 23)) return rgb(147, 86, 24);
  return fill;
}

ImU32 im(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

}  // namespace

// dark_active_border is used just for an active chip under Dark Rosewood; other themes take the
// border from the palette.
ui::Response toolbar_chip(toolkit::Context& context, std::string_view text, Color dark_active_border, bool active) {
  constexpr float kText = 12;
  const toolkit::Point extent = ui::text_extent(text, kText);
  // The extra 16 and 7 are padding of 8 at each side and 3.5 above and below, and the text offset
  // used for painting must match them.
  const ui::Response r = ui::add_widget(text, {extent.x + 16, extent.y + 7}, ui::Sense::Hover);
  // The space is already reserved here, so skipping the paint leaves the layout unchanged and the
  // caller still gets the response.
  if (!r.visible || !ui::painter_visible()) return r;
  Color fill, border, ink;
  if (rosewood(context)) {
    fill = active ? rgb(42, 35, 26) : rgb(33, 28, 23);
    border = active ? dark_active_border : rgb(60, 50, 40);
    ink = active ? rgb(235, 205, 150) : rgb(220, 190, 140);
  } else {
    fill = ui::palette(context, active ? PaletteRow::Accent : PaletteRow::CardSurface);
    border = ui::palette(context, active ? PaletteRow::AccentHover : PaletteRow::Border);
    ink = ui::palette(context, active ? PaletteRow::OnAccentText : PaletteRow::StrongText);
  }
  context.paint({toolkit::RectShape{r.rect, {5, 5, 5, 5}, fill, {1, border}}});
  context.paint({toolkit::TextShape{{r.rect.left + 8, r.rect.top + 3.5f}, std::string(text), kText, ink}});
  return r;
}

void caption_label(toolkit::Context& context, std::string_view text) {
  constexpr float kText = 12;
  const ui::Response r = ui::add_widget(text, ui::text_extent(text, kText), ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const Color ink = themed(context, PaletteRow::StrongText, rgb(220, 190, 140));
  context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, std::string(text), kText, ink}});
}

void section_divider(toolkit::Context& context) {
  // Read before add_widget, which moves the cursor on.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  // The 17 pixels are 2 and 6 above the line, 1 for it, and 6 and 2 below. The line's centre is
  // therefore 8.5 down, as y works out.
  const ui::Response r = ui::add_widget("##section_divider", {width, 2 + 6 + 1 + 6 + 2}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const float y = at.y + 2 + 6 + 0.5f;
  context.paint({toolkit::LineShape{{at.x, y}, {at.x + width, y}, {1, ui::palette(context, PaletteRow::Border)}}});
}

void hint_label(toolkit::Context& context, std::string_view text, float wrap_width) {
  constexpr float kText = 12;
  // Wrapping comes first because the height to reserve depends on the number of lines.
  const ui::TextLines lines = ui::wrap_text(text, kText, wrap_width);
  const ui::Response r = ui::add_widget(text, lines.extent, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  ui::paint_lines(context, lines, {r.rect.left, r.rect.top}, kText, rgb(170, 150, 125));
}

// Writes value and returns true just when the snapped result differs from the old value. The label
// doubles as the slider's id, so two rows with equal labels need separate id scopes.
bool framed_slider_row(toolkit::Context& context, std::string_view label, float& value, float low, float high,
                       float slider_width, const std::function<float(float)>& snap,
                       const std::function<std::string(float)>& shown) {
  const Color border = themed(context, PaletteRow::Border, rgb(60, 50, 40));
  const Color surface = themed(context, PaletteRow::CardSurface, rgb(33, 28, 23));
  const Color muted = themed(context, PaletteRow::MutedText, rgb(198, 170, 126));
  const Color strong = themed(context, PaletteRow::StrongText, rgb(235, 205, 150));
  const Color idle = themed(context, PaletteRow::DeepPanel, rgb(58, 49, 39));
  const Color active = themed(context, PaletteRow::Panel, rgb(72, 61, 48));
  const Color accent = themed(context, PaletteRow::Accent, rgb(196, 152, 78));
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The frame's size is known only once the contents are laid out. They go into channel 1 first,
  // the frame later into channel 0, and the merge puts the frame underneath.
  list->ChannelsSplit(2);
  list->ChannelsSetCurrent(1);
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  // Insets the contents by 8 and 2; bottom_right adds the same amounts on the far side.
  ImGui::SetCursorScreenPos(ImVec2(top_left.x + 8, top_left.y + 2));
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(7, ImGui::GetStyle().ItemSpacing.y));
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(muted));
  const float font_size = ImGui::GetFont()->FontSize;
  // Scales the text to 11 pixels: a font of 22 gives a factor of 0.5. A zero size falls back to 1
  // and avoids the division.
  ImGui::SetWindowFontScale(font_size > 0 ? 11 / font_size : 1);
  ImGui::TextUnformatted(label.data(), label.data() + label.size());
  ImGui::PopStyleColor();
  ImGui::SameLine();
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(idle));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(active));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(active));
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ui::style_color(accent));
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ui::style_color(accent));
  ImGui::SetNextItemWidth(slider_width);
  // ImGui does not show text after "##", so the label is not drawn a second time beside the
  // slider.
  const std::string id = "##" + std::string(label);
  float v = value;
  // The empty format hides ImGui's own number, since the row prints the value itself after the
  // slider.
  bool changed = ImGui::SliderFloat(id.c_str(), &v, low, high, "");
  if (changed) {
    // Clamping follows snapping because a snap can leave the range: with low 1 and high 5.6,
    // snapping 5.6 to whole steps from low gives 6, which is brought back to 5.6.
    v = std::clamp(snap(v), low, high);
    // A drag that snaps back to the present value counts as no change.
    changed = v != value;
    value = v;
  }
  // Takes off the three frame and two grab colours; the count must follow the pushes above.
  ImGui::PopStyleColor(5);
  ImGui::SameLine();
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(strong));
  // Formatted after the slider has run, so the number already matches this frame's drag.
  const std::string text = shown(value);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1);
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  const ImVec2 bottom_right(ImGui::GetItemRectMax().x + 8, ImGui::GetItemRectMax().y + 2);
  // From here on drawing goes beneath the contents, and ChannelsMerge must follow before the list
  // is used normally again.
  list->ChannelsSetCurrent(0);
  list->AddRectFilled(top_left, bottom_right, im(surface), 5);
  list->AddRect(top_left, bottom_right, im(border), 5, 0, 1.0f);
  list->ChannelsMerge();
  // Going back and submitting one item of the frame's size makes the whole frame the last item, so
  // a later SameLine or rect query works from its outer edge.
  ImGui::SetCursorScreenPos(top_left);
  ImGui::Dummy(ImVec2(bottom_right.x - top_left.x, bottom_right.y - top_left.y));
  return changed;
}

bool tool_slider_row(toolkit::Context& context, std::string_view label, float& value, float low, float high,
                     float slider_width) {
  // Whole steps are counted from low, not from zero: with low 0.5, a drag to 3.2 gives 0.5 +
  // round(2.7) = 3.5.
  return framed_slider_row(
      context, label, value, low, high, slider_width, [low](float v) { return low + std::round(v - low); },
      [](float v) { return std::to_string(static_cast<long>(std::lround(v))); });
}

ui::Response straight_line_toggle(toolkit::Context& context, std::string_view text, bool on) {
  constexpr float kText = 11;
  const toolkit::Point extent = ui::text_extent(text, kText);
  // The 31 is 7 before the mark, 12 for the mark, 5 between mark and text, and 7 after the text.
  const ui::Response r = ui::add_widget(text, {extent.x + 31, 20}, ui::Sense::Click);
  if (!r.visible || !ui::painter_visible()) return r;
  const bool dark = rosewood(context);
  // Hovering changes the look just while the toggle is off.
  const bool hot = !on && r.hovered;
  Color fill, border, ink;
  if (dark) {
    fill = on ? rgb(74, 58, 32) : hot ? rgb(48, 41, 33) : rgb(38, 33, 27);
    border = on ? rgb(220, 190, 140) : hot ? rgb(80, 70, 58) : rgb(58, 50, 41);
    ink = on ? rgb(245, 225, 180) : rgb(168, 154, 136);
  } else {
    fill = ui::palette(context, on ? PaletteRow::Accent : hot ? PaletteRow::Panel : PaletteRow::CardSurface);
    border = ui::palette(context, on ? PaletteRow::AccentHover : hot ? PaletteRow::Accent : PaletteRow::Border);
    ink = ui::palette(context, on ? PaletteRow::OnAccentText : PaletteRow::StrongText);
    fill = spruce_fill(context, fill);
    // Must come after spruce_fill, as it replaces whatever fill that returned.
    if (hot && ui::effective_app_theme(context) == core::AppTheme::Spruce) fill = rgb(240, 227, 203);
  }
  context.paint({toolkit::RectShape{r.rect, {4, 4, 4, 4}, fill, {1, border}}});
  // Centre of the 12 wide mark: 7 of padding plus half of 12. The text is centred on the same
  // height.
  const toolkit::Point c{r.rect.left + 13, (r.rect.top + r.rect.bottom) / 2};
  if (on) {
    context.paint({toolkit::PathShape{
        {{c.x - 4.5f, c.y}, {c.x - 1.5f, c.y + 3}, {c.x + 4.5f, c.y - 3.5f}}, false, {}, {1.6f, ink}}});
  } else {
    context.paint(
        {toolkit::CircleShape{c, 3.5f, {}, {1, dark ? rgb(100, 90, 80) : ui::palette(context, PaletteRow::Border)}}});
  }
  context.paint({toolkit::TextShape{{r.rect.left + 7 + 12 + 5, c.y - extent.y / 2}, std::string(text), kText, ink}});
  return r;
}

namespace {

// What a row leaves free at the screen's right edge.
constexpr float kScreenMargin = 20;

}  // namespace

// The group opened here is closed by the destructor, so a PageRow must end in the window it began
// in, and inner groups must be closed before it.
PageRow::PageRow() { ImGui::BeginGroup(); }
PageRow::PageRow(float gap) : gap_(gap) { ImGui::BeginGroup(); }
PageRow::~PageRow() { ImGui::EndGroup(); }

// Call before each item. The extra spacing is used for this one gap and then cleared, and the
// first item gets no SameLine.
void PageRow::next() {
  if (!first_) ImGui::SameLine(0, gap_ + extra_);
  first_ = false;
  extra_ = 0;
}

// Only answers; starting a new line is left to the caller. With the last item ending at 900, a gap
// of 6 and a width of 80 reach 986, which does not fit a screen edge of 1000 less the margin of
// 20.
bool PageRow::fits(const toolkit::Context& context, float width) const {
  if (first_) return true;
  return ImGui::GetItemRectMax().x + gap_ + extra_ + width <= context.input().screen.right - kScreenMargin;
}

void PageRow::line(float side) {
  next();
  const float height = ImGui::GetFrameHeight();
  // A vertical separator takes its height from the current line, and this empty item gives the
  // line the height of a framed control.
  ImGui::Dummy(ImVec2(0, height));
  ImGui::SameLine(0, side);
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine(0, side);
  ImGui::Dummy(ImVec2(0, height));
}

void PageRow::separator() { line(6); }

void PageRow::divider() {
  space(4 + 2);
  line(3);
  space(2);
}

void PageRow::hint(toolkit::Context& context, std::string_view text) {
  space(6);
  space(2);
  separator();
  space(2);
  // Moves the cursor past the separator first, because the room is measured from where the hint
  // will start.
  next();
  // Wrapped to what the screen leaves beside the row's controls (the card
  // fits its contents, so its own width would only narrow it).
  const float room = context.input().screen.right - kScreenMargin - ImGui::GetCursorScreenPos().x;
  // At least 160 wide, even if that runs past the margin; a narrower or negative room would not
  // leave usable lines.
  hint_label(context, text, std::max(room, 160.0f));
}

void value_label(toolkit::Context& context, std::string_view text) {
  // Indexed by the theme's number, so the order must follow core::AppTheme. The remainder by 5
  // keeps the index inside the table.
  static constexpr std::array<toolkit::Color, 5> kValueColours{
      {{245, 225, 180, 255}, {18, 18, 20, 255}, {28, 21, 13, 255}, {28, 21, 13, 255}, {14, 26, 42, 255}}};
  const toolkit::Point extent = ui::text_extent(text, 11);
  const ui::Response r = ui::add_widget(text, extent, ui::Sense::Hover);
  const auto theme = static_cast<std::size_t>(ui::effective_app_theme(context));
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, std::string(text), 11, kValueColours[theme % 5]}});
}

}  // namespace tolvarine::client::chrome
