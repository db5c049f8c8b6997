/*
 * Shows how the selected note reads and lets the user type another pitch for it. The caller owns
 * the text buffer, which must outlive the frame because the field edits it in place. Text is
 * handed back as typed, on Enter or on the button, with no check that it names a pitch.
 */
#include "tolvarine/client/bar_fixer/notes_tab/pitch_entry.hpp"

#include <imgui.h>

#include "tolvarine/client/bar_fixer/notes_tab/note_icons.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

constexpr char kField[] = "Correct pitch";
constexpr char kUse[] = "Use this pitch";
constexpr char kFieldTip[] =
    "Write the pitch this note should be, such as B5, Bb5 or C#4. It goes to that line and plays that.";

// An empty string counts as blank too, since the search finds nothing in it.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::optional<std::string> pitch_entry(toolkit::Context& context, const std::optional<std::string>& note_label,
                                       const std::optional<std::string>& length_text, std::string& buffer) {
  // Without a label nothing is drawn and the buffer keeps its text.
  if (!note_label) return std::nullopt;
  const core::AppTheme theme = ui::effective_app_theme(context);
  std::string line = "Reads as " + *note_label;
  if (length_text) line += ", " + *length_text;
  ui::text_label(context, line, 12, ui::palette(ui::PaletteRow::MutedText, theme));
  const ui::Response field = ui::centered_row(context, kField, 64, 22, nullptr, 12, buffer, 6,
                                              ui::compact_text_field_style(theme));
  chrome::remember_button_rect(context, kField, field.rect);
  ui::hover_text(context, field, kFieldTip);
  // Losing focus alone isn't enough, since a click elsewhere does that too; Enter must be pressed
  // in the same frame.
  const bool entered = field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter);
  ImGui::SameLine();
  // Stored in a variable first so that the button is drawn even when Enter has already settled the
  // result.
  const bool used = chrome::repair_tool_button(context, kUse, false, tick_icon).clicked;
  if ((entered || used) && !blank(buffer)) return buffer;
  return std::nullopt;
}

}  // namespace tolvarine::client::bar_fixer
