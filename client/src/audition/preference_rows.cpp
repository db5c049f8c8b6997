/*
 * Shows two settings of the passage audition in the preferences: the switch for the tool itself
 * and the choice of note names. Each is applied only after a click, the switch here and the names
 * through set_note_format.
 */
#include "tolvarine/client/audition/preference_rows.hpp"

#include <imgui.h>

#include <optional>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/passage_audition_page.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/preference_row.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::audition {

void preferences_row(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext&) {
  auto& config = state.history.config;
  // The row works on this copy, so nothing reaches config or the file without a click.
  bool audition = config.enable_experimental_audition;
  if (ui::preference_row(context, audition, "Passage Audition (Experimental)").clicked) {
    config.enable_experimental_audition = audition;
    // Switched off, the tool is put down.
    if (!audition && app::record_of<records::ToolState>(state).active_tool == records::kPassageAuditionTool)
      app::record_of<records::ToolState>(state).active_tool = 0;
    // If saving fails, the switch keeps its new value in memory and the status text gives the
    // reason.
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "Could not save the settings: " + saved.error());
  }
  // The note names the audition shows.
  ui::space(4);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 6));
  (void)ui::text_label(context, "Note names", 12.5f, ui::palette(context, ui::PaletteRow::BodyText));
  const bool solfege = config.audition_note_format == core::NoteNameFormat::Solfege;
  std::optional<core::NoteNameFormat> names;
  ImGui::SameLine();
  if (ui::choice_chip(context, "ABCD", !solfege).clicked) names = core::NoteNameFormat::Scientific;
  ImGui::SameLine();
  if (ui::choice_chip(context, "Do Re Mi", solfege).clicked) names = core::NoteNameFormat::Solfege;
  ImGui::PopStyleVar();
  // Runs after the style is popped, and also when the format already in use is clicked again: that
  // saves nothing but still renames the notes of a loaded passage.
  if (names) audition::set_note_format(state, *names);
}

}  // namespace tolvarine::client::audition
