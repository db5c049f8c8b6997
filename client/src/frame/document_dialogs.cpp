/*
 * Opens a score whose path is waiting in the document record, and asks first when that would leave
 * a collaborative room. With no waiting path the prompt does nothing, with a document that is not
 * a room's it opens the path at once, and otherwise each call draws a centred window until one of
 * its two buttons is clicked. The waiting path is the whole state of the question, so clearing it
 * closes the window.
 */
#include "tolvarine/client/frame/document_dialogs.hpp"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client::frame {
using app::AppState;
namespace fs = std::filesystem;

namespace {

constexpr float kBodyWidth = 380;

// A new score of its own: its marks start without the room's undo steps.
void open_waiting_path(AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  // A moved-from optional still holds a value, so the reset is needed too; without it the prompt
  // would find a path again on its next call. Both come before the open, which works from the
  // local path.
  fs::path path = std::move(*document.pending_open_path);
  document.pending_open_path.reset();
  app::open_document(state, context, path);
  if (app::is_local(document)) document.markup_undo->clear();
}

}  // namespace

std::string open_score_display_name(const fs::path& path) {
  // A path that ends in a slash has no file name, so it is shown whole: "a/b.pdf" gives "b.pdf",
  // "a/" gives "a/".
  return base::utf8_lossy((path.has_filename() ? path.filename() : path).string());
}

std::string open_score_prompt_text(const std::string& name) {
  return "Opening \u201c" + name +
         "\u201d will leave this collaborative room. Your markings in the room are already saved with it.";
}

OpenScoreChoice open_score_prompt_body(toolkit::Context& context, const std::string& name) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kBodyWidth);
  ImGui::TextUnformatted(open_score_prompt_text(name).c_str());
  ImGui::PopTextWrapPos();
  // Besides making the gap, the full width keeps the auto-sized window from shrinking around a
  // short text.
  ImGui::Dummy(ImVec2(kBodyWidth, 12));
  OpenScoreChoice choice;
  const ui::ButtonStyle leave{row(ui::PaletteRow::Accent), row(ui::PaletteRow::OnAccentText),
                              row(ui::PaletteRow::Accent), 14, false};
  const ui::ButtonStyle stay{row(ui::PaletteRow::Panel), row(ui::PaletteRow::BodyText), row(ui::PaletteRow::Border), 14,
                             false};
  choice.open = ui::TextButton{kLeaveRoomAndOpen, leave, 8, {0, 32}}.show(context).clicked;
  ImGui::SameLine();
  choice.stay = ui::TextButton{kStayInRoom, stay, 8, {0, 32}}.show(context).clicked;
  return choice;
}

void open_score_prompt(AppState& state, toolkit::Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!d.pending_open_path) return;
  if (!app::is_room(d)) return open_waiting_path(state, context);
  context.make_current();
  const base::Rect screen = context.input().screen;
  ImGui::SetNextWindowPos(ImVec2((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  OpenScoreChoice choice;
  if (ImGui::Begin(kOpenScorePromptId, nullptr,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                       ImGuiWindowFlags_NoSavedSettings))
    choice = open_score_prompt_body(context, open_score_display_name(*d.pending_open_path));
  ImGui::End();
  // Acted on after End, so that the window is finished before the document changes.
  if (choice.open) return open_waiting_path(state, context);
  if (choice.stay) d.pending_open_path.reset();
}

}  // namespace tolvarine::client::frame
