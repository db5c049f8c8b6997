/*
 * Draws the settings pages for text and voice notes, with one page for the tool and one for a
 * selected item of each kind. The tool page for text edits the remembered style in place, while
 * the page for a selected text edits a copy and stores it once a control reports a change. Such an
 * edit also goes into the remembered style, so the two text pages keep showing the same colour and
 * size.
 */
#include "tolvarine/client/chrome/tool_settings/pages/text.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"

namespace tolvarine::client::chrome {

void text_tool_settings_page(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  PageRow row;
  (void)colour_choice_row(context, row, t.text_color);
  row.space(6);
  row.next();
  (void)tool_slider_row(context, "Font Size", t.text_size, 8, 72);
  row.hint(context, "ℹ Click anywhere on canvas to insert text");
}

void voice_note_tool_settings_page(toolkit::Context& context) {
  hint_label(context, "ℹ Click on the canvas to start recording a voice note");
}

void selected_text_settings_page(app::AppState& state, toolkit::Context& context, core::TextData text, bool& changed) {
  PageRow row;
  bool edited = colour_choice_row(context, row, text.color);
  row.space(6);
  row.next();
  // `|=` and not `||`, so the slider is still drawn in the frame in which the colour row reports
  // an edit.
  edited |= tool_slider_row(context, "Font Size", text.size, 8, 72);
  if (!edited) return;
  auto& t = app::record_of<records::ToolState>(state).remembered;
  t.text_color = text.color;
  t.text_size = text.size;
  tools::store_placed_record(state, text);
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::Text);
  // Raised here and not cleared on the early return, as another control may have set it in the
  // same frame.
  changed = true;
}

void selected_voice_note_page(app::AppState& state, toolkit::Context& context, const core::AudioData& note) {
  PageRow row;
  row.next();
  ui::ButtonStyle style = ui::small_button_style(ui::effective_app_theme(context));
  style.font_size = 12;
  // The click passes the note's id to the row registered under kVoiceNoteRow, so this page needs
  // no knowledge of how a note is played.
  if (ui::themed_text_button("\u25B6 Play Voice Note", style).show(context).clicked)
    (void)registry::registry().run_settings_row(kVoiceNoteRow, state, context, {note.id});
  row.space(2);
  row.next();
  hint_label(context, "\u24D8 Drag on canvas to reposition");
}

}  // namespace tolvarine::client::chrome
