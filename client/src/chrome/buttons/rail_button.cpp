/*
 * Builds the chrome's icon buttons, grips, dividers and tooltips, and keeps a list of the
 * rectangles registered in the current frame. Buttons and grips share one path: place the item,
 * register its rectangle, work out the input, animate the hover, paint, then offer the tooltip.
 * Lookups such as find_rect and point_over_chrome read the same list, so they see only what was
 * registered earlier in the same frame. Values that must outlast a frame, such as hold timers, sit
 * in the context's memory under keys derived from the item id.
 */
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/registry_marks.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

// Entries keep their order of registration and may repeat a name. The starting frame of -1 matches
// no ImGui frame count, so the first access stamps it.
struct Registry {
  int frame = -1;
  std::vector<std::pair<std::string, Rect>> entries;
};

Registry& registry(toolkit::Context& context) {
  auto& r = context.memory().data<Registry>(ImHashStr("chrome_registry"));
  // A frame that forgot to empty it does not see the last frame's rectangles.
  if (r.frame != ImGui::GetFrameCount()) {
    // Happens on the first access in a frame, reads included, so a lookup made before any
    // registration finds nothing.
    r.entries.clear();
    r.frame = ImGui::GetFrameCount();
  }
  return r;
}

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

toolkit::CornerRadius round_all(float r) { return {r, r, r, r}; }

// The key cap of a tooltip's shortcut.
void paint_key_cap(toolkit::Context& context, std::string_view text, Point at, core::AppTheme theme) {
  const Point extent = ui::text_extent(text, 11);
  // The padding of 10 across and 4 down is also counted in chrome_tooltip's measurements, so the
  // two must change together.
  const Rect cap{at.x, at.y, at.x + extent.x + 10, at.y + extent.y + 4};
  context.paint({toolkit::RectShape{
      cap, round_all(4), ui::palette(PaletteRow::DeepPanel, theme), {1, ui::palette(PaletteRow::Border, theme)}}});
  context.paint(
      {toolkit::TextShape{{at.x + 5, at.y + 2}, std::string(text), 11, ui::palette(PaletteRow::MutedText, theme)}});
}

}  // namespace

// Alpha is scaled along with the colour, so a factor below 1 also makes it more transparent: 200,
// 100, 50, 255 at 0.5 becomes 100, 50, 25, 128. Results above 255 stop there instead of wrapping.
Color scaled_color(Color c, float k) {
  auto ch = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void clear_registry(toolkit::Context& context) { registry(context).entries.clear(); }

void register_rect(toolkit::Context& context, std::string_view name, Rect rect) {
  registry(context).entries.emplace_back(std::string(name), rect);
}

std::optional<Rect> find_rect(toolkit::Context& context, std::string_view name) {
  // With a repeated name, the rectangle registered first wins.
  for (const auto& [n, r] : registry(context).entries)
    if (n == name) return r;
  return std::nullopt;
}

std::size_t registry_size(toolkit::Context& context) { return registry(context).entries.size(); }

// Given an earlier registry_size from the same frame, forgets the rectangles registered since. A
// count at or above the present size changes nothing.
void drop_rects_after(toolkit::Context& context, std::size_t count) {
  auto& entries = registry(context).entries;
  if (entries.size() > count) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(count), entries.end());
}

bool point_over_chrome(toolkit::Context& context, Point point) {
  for (const auto& entry : registry(context).entries)
    if (entry.second.contains(point)) return true;
  return false;
}

double contrast_ratio(Color a, Color b) {
  double la = luminance(a), lb = luminance(b);
  // Putting the lighter colour on top makes the order of arguments irrelevant and the ratio at
  // least 1; white and black give 1.05 / 0.05 = 21.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

Color swatch_color(core::AppTheme theme, bool selected, bool hovered) {
  const bool dark = ui::is_dark(theme);
  if (!selected) return dark && hovered ? toolkit::rgb(232, 182, 101) : ui::palette(PaletteRow::Accent, theme);
  const Color brown = toolkit::rgb(38, 26, 14);
  const Color candidate = dark ? brown : toolkit::rgb(255, 255, 255);
  const auto [top, bottom] = ui::accent_glow_color(theme, 0);
  // The selected fill is a gradient, so a colour is judged by its worse end: ratios of 7 and 4
  // count as 4. In a dark theme the candidate is already brown, both sides tie, and it is kept.
  const double mine = std::min(contrast_ratio(candidate, top), contrast_ratio(candidate, bottom));
  const double other = std::min(contrast_ratio(brown, top), contrast_ratio(brown, bottom));
  return mine >= other ? candidate : brown;
}

Color selected_border_color(core::AppTheme theme) {
  return ui::is_dark(theme) ? Color{56, 56, 56, 56} : ui::palette(PaletteRow::AccentHover, theme);
}

AheadResponse sense_ahead(unsigned id, Rect rect) {
  AheadResponse r;
  r.id = id;
  // No item is added for this id, and ImGui lets go of an active id that nothing keeps alive
  // during a frame, which would lose a held press.
  ImGui::KeepAliveID(id);
  r.clicked = ImGui::ButtonBehavior(ImRect(ImVec2(rect.left, rect.top), ImVec2(rect.right, rect.bottom)), id,
                                    &r.hovered, &r.held);
  return r;
}

void paint_glow(toolkit::Context& context, Rect rect, float radius, float blur, float glow) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool dark = ui::is_dark(theme);
  const Color tint = dark ? toolkit::rgb(255, 201, 120) : ui::palette(PaletteRow::AccentHover, theme);
  // Clamped before the cast, since a large or negative glow would not fit in eight bits. A glow of
  // 0.5 gives 35 in a dark theme and 25 in a light one.
  const float alpha = std::clamp(glow * (dark ? 70.0f : 50.0f), 0.0f, 255.0f);
  context.paint({toolkit::soft_shadow_mesh(
      rect, radius, {{0, 1}, blur, 0, ui::with_alpha(tint, static_cast<std::uint8_t>(std::lround(alpha)))})});
}

// Paints back to front: the glow, then the gradient over it, then the outline, which would be
// covered if it came earlier.
void paint_selected(toolkit::Context& context, Rect rect, float radius, float hover, float blur, float glow) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  paint_glow(context, rect, radius, blur, glow);
  const auto [top, bottom] = ui::accent_glow_color(theme, hover);
  for (auto& shape : ui::gradient_rect_mesh(rect, radius, top, bottom)) context.paint(std::move(shape));
  context.paint({toolkit::RectShape{rect, round_all(radius), {}, {1, selected_border_color(theme)}}});
}

RailResponse rail_icon_button(toolkit::Context& context, const RailButton& b) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  RailResponse r;
  static_cast<ui::Response&>(r) = ui::add_widget(b.name, {b.size, b.size},
                                                 b.enabled ? ui::Sense::Click : ui::Sense::Hover);
  // Comes before the visibility check, so a button that is not visible still has its rectangle in
  // the registry.
  register_rect(context, b.name, r.rect);
  if (!r.visible) return r;
  if (b.enabled) {
    r.secondary_clicked = r.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
    // A press held half a second without moving is a long touch (once).
    auto& since = context.memory().data<std::optional<double>>(r.id ^ 0x10C7u);
    // The start of the hold and the mark that it was already reported must both outlast the frame;
    // mixing in the item id keeps buttons apart.
    auto& fired = context.memory().data<bool>(r.id ^ 0x10C8u);
    if (r.pressed && !ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
      if (!since) since = context.input().time;
      // A press first seen at 10.0 seconds fires on the first frame at 10.5 or later, and the mark
      // stops it from firing again during the same hold.
      if (!fired && context.input().time - *since >= 0.5) {
        r.long_pressed = fired = true;
        r.clicked = false;
      }
      // A finger held still sends no input, so without these frames the half second could pass
      // unnoticed.
      context.request_repaint_after(std::chrono::milliseconds(100));
    } else {
      // Moving or letting go restarts the timer, but the mark is cleared only on release, so
      // moving after a long touch does not arm a second one.
      since.reset();
      if (!r.pressed && fired) {
        fired = false;
        r.clicked = false;  // the release that ends a long touch is no click
      }
    }
  }
  const float t = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered && b.enabled, 0.12f);
  if (ui::painter_visible()) {
    const float radius = std::min(b.size / 2, 10.0f);
    Rect rect = r.rect;
    const float k = r.pressed ? 0.95f : 1.0f;
    const Point c = ui::center(rect);
    // Shrinks around the centre while pressed, then takes 1 off each side: a button 40 wide is
    // painted 38 wide at rest and 36 when pressed.
    rect = {c.x - (c.x - rect.left) * k + 1, c.y - (c.y - rect.top) * k + 1, c.x + (rect.right - c.x) * k - 1,
            c.y + (rect.bottom - c.y) * k - 1};
    const Color accent = ui::palette(PaletteRow::Accent, theme);
    if (b.selected) {
      // Hovering raises the blur from 6 to 14 and the glow from 0.5 to 1.
      paint_selected(context, rect, radius, t, 6 + 8 * t, 0.5f * t + 0.5f);
    } else if (t > 0) {
      context.paint({toolkit::RectShape{rect, round_all(radius), scaled_color(accent, 0.14f * t), {}}});
      context.paint({toolkit::RectShape{rect, round_all(radius), {}, {1, scaled_color(accent, 0.55f * t)}}});
    }
    const Color icon = b.enabled ? swatch_color(theme, b.selected, r.hovered)
                                 : ui::palette(PaletteRow::FaintText, theme);
    // Derived from the button's size and not the shrunken rectangle, so the icon does not change
    // size during a press. A size of 24 gives 14; from 28 upwards it stays at 18.
    const float side = std::min(b.size - 10, 18.0f);
    const Point m = ui::center(rect);
    ui::paint_rail_icon(context, b.icon, {m.x - side / 2, m.y - side / 2, m.x + side / 2, m.y + side / 2}, icon,
                        0.9f * side);
  }
  ui::hand_cursor_if(r.hovered && b.enabled);
  // What the click changes shows in the next frame; ask for it.
  if (r.clicked || r.secondary_clicked || r.long_pressed) context.request_repaint();
  // Reached by disabled buttons too, so they can still explain themselves.
  chrome_tooltip(context, r, b.title, b.shortcut, b.body);
  return r;
}

// Hands back the very response it was given, by reference, so that object must outlive any use of
// the result.
const ui::Response& chrome_tooltip(toolkit::Context& context, const ui::Response& response, std::string_view title,
                                   std::string_view shortcut, std::string_view body) {
  if (!ui::hover_text_due(context, response)) return response;
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImFont* serif = context.family(std::string(ui::kSerif));
  // ImGui hides what follows the ## but uses it for the window's identity, which gives each
  // response its own tooltip window.
  const std::string name = "##chrome_tooltip" + std::to_string(response.id);
  const ui::TextLines head = ui::wrap_text(title, 13, 280, serif);
  const ui::TextLines text = ui::wrap_text(body, 12, 280, serif);
  // A gap of 8 before the key cap plus the cap's padding of 10: a shortcut 20 wide needs 38 beside
  // the title.
  const float cap = shortcut.empty() ? 0 : 8 + ui::text_extent(shortcut, 11).x + 10;
  const float head_height = std::max(head.extent.y, shortcut.empty() ? 0.0f : ui::text_extent(shortcut, 11).y + 4);
  // Measured before the window begins, because placing the popup needs its size. The body adds its
  // height and a gap of 4, but only when there is one.
  const toolkit::Point content{std::max(head.extent.x + cap, text.extent.x),
                               head_height + (body.empty() ? 0 : 4 + text.extent.y)};
  ui::place_hover_popup(response.rect, name, content);
  // NoInputs keeps the tooltip from taking the hover away from the control it belongs to.
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin(name.c_str(), nullptr, flags)) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(content.x, content.y));
    if (serif) ImGui::PushFont(serif);
    ui::paint_lines(context, head, {at.x, at.y}, 13, ui::palette(PaletteRow::StrongText, theme));
    if (!body.empty())
      ui::paint_lines(context, text, {at.x, at.y + head_height + 4}, 12, ui::palette(PaletteRow::MutedText, theme));
    if (serif) ImGui::PopFont();
    if (!shortcut.empty()) paint_key_cap(context, shortcut, {at.x + head.extent.x + 8, at.y}, theme);
  }
  // ImGui wants End after each Begin, even one that returned false.
  ImGui::End();
  return response;
}

void chrome_divider(toolkit::Context& context, float height) {
  // Id 0 is ImGui's value for an item without identity, so dividers need no names of their own.
  const ui::Response r = ui::add_widget_id(0, {7, height}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const Point c = ui::center(r.rect);
  // Leaves 5 free at each end; a height under 10 gives a line of no length and not a reversed one.
  const float h = std::max(height - 10, 0.0f);
  context.paint({toolkit::RectShape{
      {c.x - 0.5f, c.y - h / 2, c.x + 0.5f, c.y + h / 2}, {}, ui::palette(context, PaletteRow::Border), {}}});
}

GripResponse toolbar_grip(toolkit::Context& context, std::string_view name, float width, float height,
                          std::string_view hover_title, std::string_view hover_text) {
  GripResponse out;
  const ui::Response r = ui::add_widget(name, {width, height}, ui::Sense::Click);
  register_rect(context, name, r.rect);
  if (!r.visible) return out;
  const bool active = ImGui::IsItemActive();
  // Any motion while held is a drag; a press that does not move is none.
  const bool dragging = active && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0.01f);
  // Remembers that this hold has moved, which tells the end of a drag from the release of a still
  // press.
  auto& was_dragging = context.memory().data<bool>(r.id ^ 0x6D1Fu);
  if (dragging) {
    const ImVec2 d = ImGui::GetIO().MouseDelta;
    // Covers this frame's motion only, so a caller has to add the deltas up. Once a drag has
    // begun, a frame without motion still reports a delta, of zero.
    out.drag_delta = Point{d.x, d.y};
  }
  // Must be read before the next line updates the flag. On release the flag still holds the last
  // frame's answer, and clearing it then means the stop is reported once.
  out.drag_stopped = was_dragging && !active;
  was_dragging = active && (dragging || was_dragging);
  out.double_clicked = r.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  if (out.drag_delta || out.drag_stopped || out.double_clicked) context.request_repaint();
  const core::AppTheme theme = ui::effective_app_theme(context);
  const float t = std::clamp(ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered || active, 0.12f), 0.0f,
                             1.0f);
  if (ui::painter_visible()) {
    const Color dot = ui::mix_opaque(ui::palette(PaletteRow::MutedText, theme), ui::palette(PaletteRow::Accent, theme),
                                     t);
    const Point c = ui::center(r.rect);
    // Two rows of three dots, 5 apart both ways, whose radius grows from 1.4 to 1.7 on hover.
    for (float y : {c.y - 2.5f, c.y + 2.5f})
      for (float x : {c.x - 5, c.x, c.x + 5}) context.paint({toolkit::CircleShape{{x, y}, 1.4f + 0.3f * t, dot, {}}});
  }
  // The open hand over the grip, the closed one while it is held; ImGui's
  // own cursor says "hand" for what reads it.
  if (active || r.hovered) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    toolkit::set_pointer_shape(context, active ? toolkit::PointerShape::Grabbing : toolkit::PointerShape::Grab);
  }
  chrome_tooltip(context, r, hover_title, {}, hover_text);
  return out;
}

}  // namespace tolvarine::client::chrome
