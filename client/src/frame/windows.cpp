#include "tolvarine/client/frame/windows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/app/page_additions/page_additions.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_menu.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/frame/about_window.hpp"
#include "tolvarine/client/frame/audio_notes/audio_windows.hpp"
#include "tolvarine/client/frame/comments_panel.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/frame/page_additions/add_pages_window.hpp"
#include "tolvarine/client/frame/page_additions/blank_pages_modal.hpp"
#include "tolvarine/client/frame/part_map/editor_window.hpp"
#include "tolvarine/client/frame/pdf_export.hpp"
#include "tolvarine/client/frame/pdf_search/search.hpp"
#include "tolvarine/client/frame/score_export.hpp"
#include "tolvarine/client/frame/transpose_window.hpp"
#include "tolvarine/client/screens/export/crop_dialog.hpp"

namespace tolvarine::client::frame {
using toolkit::Color;

std::vector<WindowRow>& window_rows() {
  static std::vector<WindowRow> rows = {
      {kAddPagesWindowId, add_pages_window},
      {kBlankModalId, app::run_blank_page_modal},
      {screens::kCropModalId, crop_modal},
      {kScoreMapEditorId, part_map_window},
      {kScoreExportDialogId, score_export_window},
      {kOpenScorePromptId, open_score_prompt},
      // The bar fixer's inspector, hidden under its blocking dialogs.
      {bar_fixer::kBarFixerPanelId, bar_fixer::bar_fixer_panel_window},
      {bar_fixer::kBarMenuId, bar_fixer::bar_menu_window},
      {kAboutWindowId, about_window},
      {kCommentsPanelId, comments_panel},
      {kPdfSearchWindowId, pdf_search_window},
      {kTransposeWindowId, transpose_window},
      {screens::kExportPdfDialogId, pdf_export_window},
      {kAudioRecordingWindowId, audio_recording_window},
      {kAudioPlayerWindowId, audio_player_window},
  };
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

bool begin_framed_window(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                         bool tool_window, float default_width) {
  auto color = [](Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); };
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y), ImGuiCond_Always, ImVec2(pivot.x, pivot.y));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  if (default_width > 0) ImGui::SetNextWindowSize(ImVec2(default_width, 0), ImGuiCond_Appearing);
  else flags |= ImGuiWindowFlags_AlwaysAutoResize;
  if (tool_window) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.margin_x, style.margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.stroke_width);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, color(style.fill));
  ImGui::PushStyleColor(ImGuiCol_Border, color(style.stroke));
  bool open = ImGui::Begin(id.c_str(), nullptr, flags);
  if (!tool_window) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
  return open;
}

bool begin_modal(toolkit::Context& context, const std::string& id, core::AppTheme theme, float default_width) {
  context.make_current();
  const base::Rect screen = context.input().screen;
  return begin_framed_window(id, modal_frame_style(theme),
                             {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2}, {0.5f, 0.5f}, false,
                             default_width);
}

void end_modal() { ImGui::End(); }

}  // namespace tolvarine::client::frame
