#include "tolvarine/client/frame/windows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/client/ui/widgets/frames.hpp"

namespace tolvarine::client::frame {
using toolkit::Color;

std::vector<WindowRow>& window_rows() {
  static std::vector<WindowRow> rows = [] {
    std::vector<WindowRow> out;
    const auto& registered = registry::registry().windows();
    for (std::string_view name : kWindowOrder)
      for (const auto& row : registered)
        if (row.name == name) out.push_back(row);
    return out;
  }();
  return rows;
}

void windows_and_modals(app::AppState& state, toolkit::Context& context) {
  for (const auto& row : window_rows()) row.run(state, context);
}

void show_shield(toolkit::Context& context, const std::string& id) {
  context.make_current();
  const base::Rect screen = context.input().screen;
  ImGui::SetNextWindowPos(ImVec2(screen.left, screen.top));
  ImGui::SetNextWindowSize(ImVec2(screen.width(), screen.height()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  ImGui::Begin(id.c_str(), nullptr, flags);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  context.paint({toolkit::RectShape{screen, {}, kShieldColor, {}}});
  // Takes the clicks and drags of the whole screen.
  ImGui::InvisibleButton("##shield", ImVec2(std::max(screen.width(), 1.0f), std::max(screen.height(), 1.0f)));
  ImGui::End();
  ImGui::PopStyleVar(3);
}

ModalFrameStyle modal_frame_style(core::AppTheme theme) {
  struct Row {
    Color fill, stroke;
  };
  static constexpr Row rows[] = {
      {{25, 23, 21, 245}, {110, 89, 24, 60}},    // DarkRosewood
      {{253, 253, 253, 250}, {41, 41, 43, 60}},  // IvoryWhite
      {{248, 243, 235, 250}, {75, 40, 7, 60}},   // SonataGold
      {{248, 243, 234, 250}, {75, 40, 7, 60}},   // Spruce
      {{246, 249, 253, 250}, {9, 51, 101, 60}},  // Nocturn
  };
  auto index = static_cast<std::size_t>(theme);
  if (index >= std::size(rows)) index = static_cast<std::size_t>(core::AppTheme::SonataGold);
  bool dark = theme == core::AppTheme::DarkRosewood;
  ModalFrameStyle style;
  style.shadow_blur = dark ? 24 : 20;
  style.shadow = {0, 0, 0, static_cast<std::uint8_t>(dark ? 150 : 50)};
  style.fill = rows[index].fill;
  style.stroke = rows[index].stroke;
  return style;
}

namespace {

void paint_frame_shadow(toolkit::Context& context, const ModalFrameStyle& style) {
  ui::paint_window_shadow(context, {style.shadow_offset, style.shadow_blur, 0, style.shadow}, style.rounding);
}

// The window in the frame at `at`; a fixed size when given, else it fits
// its content.
bool begin_window_in_frame(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                           bool tool_window, float default_width, std::optional<base::Point> fixed_size) {
  auto color = [](Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); };
  // The frame's fill is its colour with the alpha taken out: the page and
  // the windows behind never show through a window.
  auto opaque = [](Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1); };
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y), ImGuiCond_Always, ImVec2(pivot.x, pivot.y));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  // The window fits its content in every frame (a dialog that moves on to
  // a taller phase grows with it); a width given stays, and the screen's
  // height is the most it takes.
  if (fixed_size) ImGui::SetNextWindowSize(ImVec2(fixed_size->x, fixed_size->y), ImGuiCond_Always);
  else flags |= ImGuiWindowFlags_AlwaysAutoResize;
  if (default_width > 0 && !fixed_size)
    ImGui::SetNextWindowSizeConstraints(ImVec2(default_width, 0),
                                        ImVec2(default_width, std::max(ImGui::GetIO().DisplaySize.y, 1.0f)));
  if (tool_window) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.margin_x, style.margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.stroke_width);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, opaque(style.fill));
  ImGui::PushStyleColor(ImGuiCol_Border, color(style.stroke));
  bool open = ImGui::Begin(id.c_str(), nullptr, flags);
  if (!tool_window) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
  // These windows are begun without their context at hand: the one whose
  // ImGui context is current paints (it is never a const object).
  if (open)
    if (const toolkit::Context* context = toolkit::Context::current())
      paint_frame_shadow(const_cast<toolkit::Context&>(*context), style);
  return open;
}

}  // namespace

bool begin_framed_window(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                         bool tool_window, float default_width) {
  return begin_window_in_frame(id, style, at, pivot, tool_window, default_width, std::nullopt);
}

bool begin_fixed_window(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                        base::Point size) {
  return begin_window_in_frame(id, style, at, pivot, false, 0, size);
}

bool begin_modal(toolkit::Context& context, const std::string& id, core::AppTheme theme, float default_width) {
  context.make_current();
  const base::Rect screen = context.input().screen;
  return begin_framed_window(id, modal_frame_style(theme),
                             {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2}, {0.5f, 0.5f}, false,
                             default_width);
}

void ask_frame_while_fitting() {
  // A window that fits its content takes the size of what this frame laid
  // out only in the next frame: while that differs, the next frame is asked
  // for. A dialog that moved on to a taller view is not left cut short, nor
  // moved to its new place (it stands by its centre or its foot) under the
  // pointer's first press, until some input comes.
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (!window || window->SkipItems || !(window->Flags & ImGuiWindowFlags_AlwaysAutoResize)) return;
  const ImVec2 start = window->DC.CursorStartPos;
  const float width = std::floor(std::max(window->DC.CursorMaxPos.x, window->DC.IdealMaxPos.x) - start.x);
  const float height = std::floor(std::max(window->DC.CursorMaxPos.y, window->DC.IdealMaxPos.y) - start.y);
  if (std::abs(width - window->ContentSizeIdeal.x) < 1 && std::abs(height - window->ContentSizeIdeal.y) < 1) return;
  if (const toolkit::Context* context = toolkit::Context::current()) context->request_repaint();
}

void end_modal() {
  ask_frame_while_fitting();
  ImGui::End();
}

}  // namespace tolvarine::client::frame
