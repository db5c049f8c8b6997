/*
 * Draws small tool buttons whose icons are lists of shapes, and remembers where each was laid out
 * in the current frame. repair_tool_button picks colours by theme and state, lays out the widget,
 * stores its rectangle and paints; pitch_arrow_button sends step_arrow_icon down the same path as
 * its painter. The tooltip text names the widget and is also the key for the stored rectangle, so
 * two buttons with the same text would overwrite each other's entry.
 */
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <numbers>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::chrome {

namespace {

using toolkit::Color;
using toolkit::rgb;
using toolkit::Shape;

struct KeptRect {
  int frame = -1;
  toolkit::Rect rect;
};

unsigned button_rect_id(std::string_view label) {
  // The seed keeps these keys apart from ids hashed from the same label elsewhere.
  return ImHashStr(label.data(), label.size(), ImHashStr("bar_fixer_button"));
}

// Idle then active colours, in the themes' order.
struct ThemeButtonColors {
  RepairButtonColors idle, active;
};
// Rows are picked by ui::theme_index, so adding or reordering themes means changing this table as
// well.
constexpr std::array<ThemeButtonColors, 5> kColors{{
    {{rgb(20, 17, 16), rgb(90, 74, 56), rgb(150, 142, 132)}, {rgb(210, 160, 92), rgb(232, 182, 101), rgb(38, 26, 14)}},
    {{rgb(255, 255, 255), rgb(210, 210, 215), rgb(88, 88, 93)},
     {rgb(86, 86, 90), rgb(118, 118, 124), rgb(255, 255, 255)}},
    {{rgb(250, 245, 237), rgb(216, 200, 176), rgb(99, 85, 70)},
     {rgb(148, 85, 23), rgb(186, 119, 40), rgb(255, 255, 255)}},
    {{rgb(250, 245, 237), rgb(216, 200, 176), rgb(99, 85, 70)},
     {rgb(148, 85, 23), rgb(186, 119, 40), rgb(255, 255, 255)}},
    {{rgb(248, 251, 255), rgb(204, 218, 234), rgb(74, 94, 118)},
     {rgb(28, 105, 196), rgb(45, 130, 230), rgb(255, 255, 255)}},
}};

constexpr toolkit::Point kButtonSize{28, 22};
constexpr float kRounding = 11;
constexpr float kHoverDarkening = 0.12f;
constexpr float kHoverSeconds = 0.12f;

Shape line(base::Point a, base::Point b, Color color) { return {toolkit::LineShape{a, b, {1.6f, color}}}; }

Shape filled_ellipse(base::Point centre, float rx, float ry, Color color) {
  constexpr int kPoints = 24;
  toolkit::PathShape path;
  path.closed = true;
  path.fill = color;
  for (int i = 0; i < kPoints; ++i) {
    // Steps of 15 degrees; the path is closed, so the first point is not repeated at the end.
    const double a = 2 * std::numbers::pi * i / kPoints;
    path.points.push_back(
        {centre.x + rx * static_cast<float>(std::cos(a)), centre.y + ry * static_cast<float>(std::sin(a))});
  }
  return {std::move(path)};
}

}  // namespace

void remember_button_rect(toolkit::Context& context, std::string_view label, toolkit::Rect rect) {
  context.memory().data<KeptRect>(button_rect_id(label)) = {ImGui::GetFrameCount(), rect};
}

std::optional<toolkit::Rect> remembered_button_rect(toolkit::Context& context, std::string_view label) {
  const KeptRect* kept = context.memory().find<KeptRect>(button_rect_id(label));
  // Old entries are ignored and not erased: a button has no rectangle until it is laid out in this
  // frame, even if it had one in the last.
  if (kept == nullptr || kept->frame != ImGui::GetFrameCount()) return std::nullopt;
  return kept->rect;
}

RepairButtonColors repair_button_colors(std::optional<core::AppTheme> theme, bool active) {
  const ThemeButtonColors& set = kColors[ui::theme_index(theme.value_or(core::AppTheme::SonataGold))];
  return active ? set.active : set.idle;
}

ui::Response repair_tool_button(toolkit::Context& context, std::string_view tooltip, bool active,
                                const IconPainter& icon) {
  const RepairButtonColors colors = repair_button_colors(ui::current_app_theme(context), active);
  const ui::Response r = ui::add_widget(tooltip, kButtonSize, ui::Sense::Click);
  remember_button_rect(context, tooltip, r.rect);
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, kHoverSeconds);
  if (r.visible && ui::painter_visible()) {
    // A full hover multiplies the fill by 0.88, alpha included.
    const Color fill = ui::faded(chrome::scaled_color(colors.fill, 1 - kHoverDarkening * hover));
    context.paint({toolkit::RectShape{
        r.rect, {kRounding, kRounding, kRounding, kRounding}, fill, {1, ui::faded(colors.outline)}}});
    // A button 22 high leaves a square of 16, centred, for the icon.
    const float side = r.rect.height() - 6;
    const base::Point c = ui::center(r.rect);
    const toolkit::Rect square{c.x - side / 2, c.y - side / 2, c.x + side / 2, c.y + side / 2};
    // An empty painter is allowed and gives a button without an icon.
    if (icon)
      for (Shape& s : icon(square, ui::faded(colors.icon))) context.paint(std::move(s));
  }
  ui::hand_cursor_if(r.hovered);
  ui::hover_text(context, r, tooltip);
  return r;
}

std::vector<Shape> step_arrow_icon(toolkit::Rect rect, Color color, bool up, bool octave) {
  const float w = rect.width(), h = rect.height();
  const float c = (rect.top + rect.bottom) / 2;
  // Heights measured from the centre towards the tip.
  const float toward = up ? -1.0f : 1.0f;
  // Screen y grows downwards, hence the minus for up. In a square of 16 from the top at 0, a
  // distance of 6.72 lands at 1.28 for up and 14.72 for down.
  auto y = [&](float from_centre) { return c + toward * from_centre; };
  const float x = rect.left + 0.32f * w;
  std::vector<Shape> out;
  out.push_back(line({x, y(-0.42f * h)}, {x, y(0.42f * h)}, color));
  // Both strokes go from the tip back and sideways by the same 0.2 of the height, so they slant at
  // 45 degrees.
  auto head = [&](float tip) {
    out.push_back(line({x, y(tip)}, {x - 0.2f * h, y(tip - 0.2f * h)}, color));
    out.push_back(line({x, y(tip)}, {x + 0.2f * h, y(tip - 0.2f * h)}, color));
  };
  head(0.42f * h);
  // The second tip lies 0.22 of the height behind the first, so the two heads run parallel with a
  // gap.
  if (octave) head(0.42f * h - 1.1f * 0.2f * h);
  // Its height goes through y as well, so the ellipse changes sides with the arrow's direction.
  out.push_back(filled_ellipse({rect.left + 0.76f * w, y(0.22f * h)}, 0.17f * w, 0.12f * h, color));
  return out;
}

ui::Response pitch_arrow_button(toolkit::Context& context, std::string_view label, bool enabled, bool up, bool octave) {
  // Called for enabled buttons too, so that EndDisabled below always has its partner.
  ImGui::BeginDisabled(!enabled);
  // Capturing by reference works because the painter is run inside this call and not kept.
  const ui::Response r = repair_tool_button(context, label, false, [&](toolkit::Rect square, Color color) {
    return step_arrow_icon(square, color, up, octave);
  });
  ImGui::EndDisabled();
  return r;
}

}  // namespace tolvarine::client::chrome
